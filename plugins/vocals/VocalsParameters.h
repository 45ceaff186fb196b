#pragma once

#include "params/OversamplingParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

namespace bvox
{
// The parameter ids in the order of the processor's raw-value table, which the settings snapshot
// follows ("hiCut" before "loCut"); the host lists them in creation order (createParameterLayout).
inline constexpr std::array<const char*, 19> parameterIds {
    "input", "hiCut", "loCut", "low", "lowFreq", "lowShelf", "mid", "midTone", "high", "highMode",
    "deEss", "control", "push", "pushMode", "saturate", "satMode", "output", "limit", "oversampling"
};

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

const juce::StringArray& highModeChoices();
const juce::StringArray& pushModeChoices();
const juce::StringArray& satModeChoices();
using ::oversamplingChoices;
} // namespace bvox
