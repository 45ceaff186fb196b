#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

// The last gain stage every module shows the same way: "Output" from -24 to +12 dB in 0.1 dB
// steps, at 0 dB.
std::unique_ptr<juce::AudioParameterFloat> makeOutputParameter();

// The drive into the output limiter, 0 to +12 dB in 0.1 dB steps, at 0 dB; never shown negative.
std::unique_ptr<juce::AudioParameterFloat> makeLimitParameter();
