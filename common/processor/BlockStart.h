#pragma once

#include "dsp/BlockPeak.h"
#include "dsp/MeterSlots.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The start of every module's block, before the parameters are read: output channels beyond the
// inputs are cleared (none under the bus rule), and the input peak, measured before any
// processing, is raised into its meter slot.
inline void startBlock (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                        std::atomic<float>& inputPeakSlot) noexcept
{
    const int inputChannels = processor.getTotalNumInputChannels();
    const int outputChannels = juce::jmin (processor.getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int ch = inputChannels; ch < outputChannels; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    raiseMeter (inputPeakSlot, blockPeak (buffer, inputChannels));
}
