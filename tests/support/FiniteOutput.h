#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <cmath>

// Prepares the processor (in-process or hosted) and runs `seconds` of full-scale noise through
// it in blocks of `blockSize`; false at the first output sample that is not finite.
inline bool outputStaysFinite (juce::AudioProcessor& processor, double sampleRate, int blockSize, double seconds)
{
    processor.prepareToPlay (sampleRate, blockSize);
    const int channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);

    for (int done = 0; done < (int) (seconds * sampleRate); done += blockSize)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;
    }
    return true;
}
