#pragma once

#include "dsp/LatencyDelay.h"
#include "dsp/NonFiniteSamples.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The host's bypass. The host hears the input delayed by the reported latency, so a bypassed track
// stays in time; meanwhile the chain goes on processing a copy of the input and its result is
// dropped. When bypass is switched off again, the chain's delay lines and filters hold the audio
// of now, so processing resumes exactly where it would have been had it never stopped, never with
// audio they held from when bypass began.
class BypassLine
{
public:
    // Allocates: the delay for the largest latency the module can report, and the copy for the
    // host's largest block (a larger one is worked in pieces).
    void prepare (int numChannels, int maxLatency, int maxBlockSize)
    {
        delay.prepare (numChannels, maxLatency);
        copy.setSize (juce::jmax (1, numChannels), juce::jmax (1, maxBlockSize), false, true, true);
    }

    // Every processed block's input goes into the delay (see startBlock), so a bypass switched on
    // later plays the input of now; the chain's run on a bypassed block's copy is not an input.
    void push (const juce::AudioBuffer<float>& buffer) noexcept
    {
        if (! runningChain)
            delay.push (buffer);
    }

    // A bypassed block: `chain (AudioBuffer&)` processes the copy (an empty block too, as a
    // processed one would be), then the block becomes the input of `latency ()` samples before,
    // asked after the chain since the chain may change it.
    template <typename Chain, typename Latency>
    void process (juce::AudioBuffer<float>& buffer, Chain&& chain, Latency&& latency) noexcept
    {
        // Bypassed too, a sample that is not finite is silence: the line would hand it on, and
        // the chain behind it must not keep it.
        silenceNonFinite (buffer, buffer.getNumChannels());

        const int n = buffer.getNumSamples();
        const int channels = juce::jmin (buffer.getNumChannels(), copy.getNumChannels());
        const int piece = copy.getNumSamples();
        if (channels > 0 && piece > 0)
        {
            runningChain = true;
            int start = 0;
            do
            {
                const int length = juce::jmin (piece, n - start);
                juce::AudioBuffer<float> part (copy.getArrayOfWritePointers(), channels, length);
                for (int ch = 0; ch < channels; ++ch)
                    part.copyFrom (ch, 0, buffer, ch, start, length);
                chain (part);
                start += length;
            } while (start < n);
            runningChain = false;
        }
        delay.process (buffer, latency());
    }

private:
    LatencyDelay delay;
    juce::AudioBuffer<float> copy;
    bool runningChain = false;
};
