#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

// Two forms: one copies a range the caller reuses for several parameters, the other takes over a
// range built for this parameter alone.
inline std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::ParameterID& id,
                                                                      const char* name,
                                                                      const juce::NormalisableRange<float>& range,
                                                                      float defaultValue,
                                                                      const juce::AudioParameterFloatAttributes& attributes)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue, attributes);
}

inline std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::ParameterID& id,
                                                                      const char* name,
                                                                      juce::NormalisableRange<float>&& range,
                                                                      float defaultValue,
                                                                      const juce::AudioParameterFloatAttributes& attributes)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, std::move (range), defaultValue, attributes);
}

// A frequency range whose skew puts `centre` at the middle of the knob.
inline juce::NormalisableRange<float> frequencyRange (float start, float end, float centre)
{
    juce::NormalisableRange<float> range (start, end, 1.0f);
    range.setSkewForCentre (centre);
    return range;
}
