#pragma once

#include "dsp/BlockPeak.h"
#include "dsp/MeterSlots.h"
#include "dsp/NonFiniteSamples.h"
#include "processor/BypassLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The start of every module's processed block, before the parameters are read: a sample that is
// not finite becomes silence before anything reads the input, output channels beyond the inputs
// are cleared (none under the bus rule), the input peak, measured before any processing, is raised
// into its meter slot, and the input is fed to the bypass delay line, so that a bypass switched on
// later plays the input of now, never what the line held from an earlier bypass.
inline void startBlock (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                        std::atomic<float>& inputPeakSlot, BypassLine& bypassLine) noexcept
{
    const int inputChannels = processor.getTotalNumInputChannels();
    silenceNonFinite (buffer, inputChannels);

    const int outputChannels = juce::jmin (processor.getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int ch = inputChannels; ch < outputChannels; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    raiseMeter (inputPeakSlot, blockPeak (buffer, inputChannels));
    bypassLine.push (buffer);
}

// JUCE asks a processor to expect blocks longer than prepareToPlay announced, from hosts that get
// it wrong, while every oversampler and scratch buffer is sized for the announced maximum. Such a
// block is worked as consecutive pieces of at most that size, each exactly as if the host had sent
// it: `process (AudioBuffer&)` runs once per piece. False for a block that fits, and for any block
// before the first prepare (maxBlockSize 0), when nothing is sized yet and the stages pass the
// audio as their unprepared selves do; the caller processes those itself.
template <typename Process>
bool processInPieces (juce::AudioBuffer<float>& buffer, int maxBlockSize, Process&& process)
{
    const int numSamples = buffer.getNumSamples();
    if (maxBlockSize <= 0 || numSamples <= maxBlockSize)
        return false;

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (maxBlockSize, numSamples - start));
        process (piece);
    }
    return true;
}
