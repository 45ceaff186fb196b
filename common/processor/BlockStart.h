#pragma once

#include "dsp/BlockPeak.h"
#include "dsp/MeterSlots.h"
#include "dsp/UnusableSamples.h"
#include "processor/BypassLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The start of every module's processed block, before the parameters are read: a sample that no
// audio holds (not finite, or absurdly large: see UnusableSamples.h) becomes silence before
// anything reads the input, output channels beyond the inputs are cleared (none under the bus
// rule), the input peak, measured before any processing, is raised into its meter slot, and the
// input is fed to the bypass delay line, so that a bypass switched on later plays the input of
// now, never what the line held from an earlier bypass.
inline void startBlock (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                        std::atomic<float>& inputPeakSlot, BypassLine& bypassLine) noexcept
{
    const int inputChannels = processor.getTotalNumInputChannels();
    silenceUnusableSamples (buffer, inputChannels);

    const int outputChannels = juce::jmin (processor.getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int ch = inputChannels; ch < outputChannels; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    raiseMeter (inputPeakSlot, blockPeak (buffer, inputChannels));
    bypassLine.push (buffer);
}
