#pragma once

#include "params/OversamplingParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

namespace bgtr
{
// The parameter ids in host order; the processor's raw-value table follows this order.
inline constexpr std::array<const char*, 18> parameterIds {
    "input", "hiCut", "loCut", "low", "lowFreq", "lowShelf", "mid", "midTone", "high", "highPres",
    "deHarsh", "chug", "compress", "saturate", "satMode", "output", "limit", "oversampling"
};

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

const juce::StringArray& satModeChoices();
using ::oversamplingChoices;
} // namespace bgtr
