#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstring>

// A NaN or an infinity that arrives from upstream (a glitching plug-in before this one) would stay
// in every recursive filter, smoother and envelope follower of a chain for good; read as silence,
// it costs one sample. Finite samples are never touched, so clean audio comes out as it always did.

// 1 for NaN and both infinities, whose exponent bits are all set, 0 otherwise. Tested on the
// bits, so a build that assumes finite maths cannot optimise the test away.
inline std::uint32_t isNonFinite (float sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u ? 1u : 0u;
}

// Nearly every block holds none: one pass that only looks (an integer reduction, which the
// compiler vectorises) finds that out, and only a block that holds one is written.
inline void silenceNonFinite (float* samples, int numSamples) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < numSamples; ++i)
        found |= isNonFinite (samples[i]);

    if (found == 0)
        return;

    for (int i = 0; i < numSamples; ++i)
        if (isNonFinite (samples[i]) != 0)
            samples[i] = 0.0f;
}

// The first `numChannels` channels; a buffer flagged clear holds zeros and is left alone.
inline void silenceNonFinite (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    if (buffer.hasBeenCleared())
        return;

    for (int ch = 0; ch < juce::jmin (numChannels, buffer.getNumChannels()); ++ch)
        silenceNonFinite (buffer.getWritePointer (ch), buffer.getNumSamples());
}
