#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstring>

// A NaN or an infinity that arrives from upstream (a glitching plug-in before this one) would stay
// in every recursive filter, smoother and envelope follower of a chain for good, and so would the
// huge finite samples an unstable filter upstream sends on its way there: squared in a detector,
// they overflow too. Read as silence, either costs one sample. Every sample below 2^32 in
// magnitude (about 190 dB over full scale, far beyond any audio) is left exactly as it is.

// 1 for NaN, both infinities and any magnitude of 2^32 or more, 0 otherwise. Tested on the bits,
// so a build that assumes finite maths cannot optimise the test away: with the sign bit masked
// off, the bits of a float grow with its magnitude, and NaN and infinity sit above every number.
inline std::uint32_t isUnusableSample (float sample) noexcept
{
    constexpr std::uint32_t twoToThe32 = 0x4f800000u;
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof bits);
    return (bits & 0x7fffffffu) >= twoToThe32 ? 1u : 0u;
}

// Nearly every block holds none: one pass that only looks (an integer reduction, which the
// compiler vectorises) finds that out, and only a block that holds one is written.
inline void silenceUnusableSamples (float* samples, int numSamples) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < numSamples; ++i)
        found |= isUnusableSample (samples[i]);

    if (found == 0)
        return;

    for (int i = 0; i < numSamples; ++i)
        if (isUnusableSample (samples[i]) != 0)
            samples[i] = 0.0f;
}

// The first `numChannels` channels; a buffer flagged clear holds zeros and is left alone.
inline void silenceUnusableSamples (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    if (buffer.hasBeenCleared())
        return;

    for (int ch = 0; ch < juce::jmin (numChannels, buffer.getNumChannels()); ++ch)
        silenceUnusableSamples (buffer.getWritePointer (ch), buffer.getNumSamples());
}
