#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// An on/off parameter whose value is exactly 0 or 1, whatever a host writes. JUCE 7's boolean
// parameter keeps the raw value (0.254 reads as off but stays 0.254), and a state restore skips
// a parameter whose on/off reading does not change, so a host that wrote such a value would read
// it back after restoring a state that holds 0 or 1.
class SwitchParameter : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

    float getValue() const override { return get() ? 1.0f : 0.0f; }
};
