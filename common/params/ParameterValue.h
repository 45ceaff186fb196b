#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A real (unnormalised) value for the parameter with this id, as a preset or starting point
// lists it.
struct ParameterValue
{
    const char* id;
    float value;
};

// Sets one parameter as a complete host gesture (begin, set with host notification, end), so a
// host records it like a knob move even when the value does not change. The value is snapped to
// the parameter's own range first; an id the parameter state does not have is skipped.
void applyParameterValue (juce::AudioProcessorValueTreeState& parameters, const ParameterValue& value);

// One gesture per value, in the order given.
template <typename Values>
void applyParameterValues (juce::AudioProcessorValueTreeState& parameters, const Values& values)
{
    for (const auto& value : values)
        applyParameterValue (parameters, value);
}
