#pragma once

#include "params/OversamplingParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

namespace bbass
{
// The parameter ids in host order; the processor's pointer table follows this order.
inline constexpr std::array<const char*, 21> parameterIds {
    "ampType", "input", "ampMix", "hiCut", "loCut", "low", "lowFreq", "lowComp", "lowMid", "lowMidFreq",
    "lowMidComp", "mid", "midTone", "bright", "compress", "enhance", "saturate", "satMode", "output", "limit",
    "oversampling"
};

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

const juce::StringArray& ampTypeChoices();
const juce::StringArray& satModeChoices();
using ::oversamplingChoices;
} // namespace bbass
