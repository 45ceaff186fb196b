#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Every module takes mono in to mono out or stereo in to stereo out, nothing else.
inline bool isBusesLayoutSupported (const juce::AudioProcessor::BusesLayout& layouts)
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}
