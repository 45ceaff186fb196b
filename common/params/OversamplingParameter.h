#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

// Every module offers the same oversampling choices, index i meaning a factor of 2^i.
const juce::StringArray& oversamplingChoices();

// The "Oversampling" choice parameter, starting on 4X.
std::unique_ptr<juce::AudioParameterChoice> makeOversamplingParameter();
