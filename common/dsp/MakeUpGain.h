#pragma once

#include "OnePole.h"
#include <cmath>

// One step of a gain that brings a signal of running mean square `power` to the running mean
// square `referencePower`: it follows sqrt (reference / power), limited to [lo, hi], with the
// factor c, and holds while the reference is at or below 1e-7 (silence or a pause), so a gap in
// the audio does not pump it towards a limit.
inline float followPowerRatio (float gain, float referencePower, float power, float lo, float hi, float c) noexcept
{
    if (referencePower <= 1.0e-7f)
        return gain;
    float t = std::sqrt (referencePower / (power + 1.0e-12f));
    t = t < lo ? lo : (t > hi ? hi : t);
    return smoothTowards (gain, t, c);
}

// Automatic make-up of a compressor: 400 ms mean squares before and after the gain reduction;
// the make-up follows the square root of their ratio with a 300 ms one-pole.
struct MakeUpGain
{
    static constexpr double meanSeconds = 0.4;
    static constexpr double gainSeconds = 0.3;

    struct Coefficients
    {
        explicit Coefficients (double rate) noexcept;

        float mean = 0.0f;
        float gain = 0.0f;
    };

    void reset() noexcept;

    // One sample: the mean square entering the gain reduction and the same after it.
    void update (float msIn, float msOut, float maxGain, const Coefficients& c) noexcept
    {
        inPower = smoothTowards (inPower, msIn, c.mean);
        outPower = smoothTowards (outPower, msOut, c.mean);
        gain = followPowerRatio (gain, inPower, outPower, 1.0f, maxGain, c.gain);
    }

    float inPower = 0.0f;
    float outPower = 0.0f;
    float gain = 1.0f;
};
