#pragma once

#include "params/OversamplingParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

namespace braxo
{
// The parameter ids in host order; the processor's pointer table follows this order.
inline constexpr std::array<const char*, 16> parameterIds {
    "drum", "lowCut", "highCut", "mid", "midFreq", "tight", "tightFreq", "smooth", "smoothFreq", "comp",
    "slam", "drive", "clip", "output", "oversampling", "phase"
};

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// The drum types in choice order; the panel's tabs and display use the same list.
const juce::StringArray& drumNames();
using ::oversamplingChoices;

// The drums' high cut reaches 22000 Hz, so it reads "OFF" only from 21999 Hz, where the strip
// switches the cut out.
juce::String highCutText (float hz, int maxLength = 0);
} // namespace braxo
