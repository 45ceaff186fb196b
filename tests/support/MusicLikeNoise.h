#pragma once

#include <juce_core/juce_core.h>
#include <cmath>

// Noise shaped roughly like a mix: low-heavy (one-pole pink-ish) with a slow swell, so
// compressors and limiters keep moving the way they do on real material. Deterministic.
struct MusicLikeNoise
{
    explicit MusicLikeNoise (double sampleRate, float level = 1.0f, juce::int64 seed = 42)
        : rate (sampleRate), gain (level), random (seed) {}

    // One frame; the channels differ a little, as a stereo mix does.
    float next (int channel)
    {
        if (channel == 0)
        {
            const float white = random.nextFloat() * 2.0f - 1.0f;
            side = random.nextFloat() * 2.0f - 1.0f;
            pink = 0.97f * pink + 0.03f * white * 4.0f;
            phase += 2.0 * juce::MathConstants<double>::pi * 2.0 / rate;
            frame = (0.25f + 0.2f * (float) std::sin (phase)) * (pink + 0.3f * white);
        }
        return gain * (frame + (channel == 0 ? 0.05f : -0.05f) * side);
    }

    double rate;
    float gain;
    juce::Random random;
    float pink = 0.0f, side = 0.0f, frame = 0.0f;
    double phase = 0.0;
};
