#pragma once

#include <cmath>

// One second-order trapezoidal state-variable filter stage for up to two channels. Its output is a
// weighted mix of the input, the band output and the low output, so one stage serves as high-pass,
// low-pass, bell, shelf or band-pass depending only on m0, m1 and m2. State and coefficients are
// single precision; only the tangent is taken in double so high cutoffs stay accurate.
struct SvfStage
{
    double sampleRate = 44100.0;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float m0 = 1.0f, m1 = 0.0f, m2 = 0.0f;
    float ic1[2] = { 0.0f, 0.0f };
    float ic2[2] = { 0.0f, 0.0f };

    // Cutoff limited to 10 Hz .. 0.45 x rate, so the tangent never nears its pole.
    static float limitFrequency (float frequency, double rate) noexcept
    {
        if (frequency < 10.0f)
            return 10.0f;
        const auto top = (float) (0.45 * rate);
        return frequency < top ? frequency : top;
    }

    // Loads a1..a3 for a cutoff in Hz and a damping k = 1/Q; the mix is left as it is.
    void setCoefficients (float frequency, float k) noexcept
    {
        const auto f = limitFrequency (frequency, sampleRate);
        const auto g = (float) std::tan (3.141592653589793 * (double) f / sampleRate);
        a1 = 1.0f / ((g + k) * g + 1.0f);
        a2 = a1 * g;
        a3 = a2 * g;
    }

    void setMix (float input, float band, float low) noexcept
    {
        m0 = input;
        m1 = band;
        m2 = low;
    }

    // High-pass mix for damping k: x - k bp - lp.
    void setHighPassMix (float k) noexcept { setMix (1.0f, -k, -1.0f); }
    void setLowPassMix() noexcept         { setMix (0.0f, 0.0f, 1.0f); }

    void reset() noexcept
    {
        ic1[0] = ic1[1] = 0.0f;
        ic2[0] = ic2[1] = 0.0f;
    }

    // One sample of channel c (0 or 1).
    float step (float x, int c) noexcept
    {
        const float d = x - ic2[c];
        const float bp = a1 * ic1[c] + a2 * d;
        const float lp = ic2[c] + a2 * ic1[c] + a3 * d;
        ic1[c] = 2.0f * bp - ic1[c];
        ic2[c] = 2.0f * lp - ic2[c];
        return m0 * x + m1 * bp + m2 * lp;
    }
};
