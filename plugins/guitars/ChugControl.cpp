/*
 * Sets up the chug control and refreshes its block constants. prepare clears the band filter, the
 * envelopes and the held reduction for a new sample rate. beginBlock turns the amount into a
 * threshold, a linear threshold level and a slope.
 */
#include "ChugControl.h"
#include "dsp/EqShapes.h"

namespace bgtr
{
void ChugControl::prepare (double sampleRate) noexcept
{
    band.sampleRate = sampleRate;
    band.reset();
    // The band is designed after the sample rate is stored, because its coefficients depend on
    // that rate.
    EqShapes::setButterworthLowPass (band, bandHz);
    env[0] = env[1] = 0.0f;
    grDb = 0.0f;
    gain = 1.0f;
}

void ChugControl::beginBlock (float chug, double sampleRate) noexcept
{
    on = chug > onAbove;
    envelopeTimes = AttackRelease (envelopeAttackSeconds, envelopeReleaseSeconds, sampleRate);
    grTimes = AttackRelease (attackSeconds, releaseSeconds, sampleRate);
    // For example, chug 0.5 gives a threshold of -16 dB (about 0.158 linear) and a slope of 0.625.
    threshold = -8.0f - 16.0f * chug;
    thresholdLevel = std::pow (10.0f, threshold / 20.0f);
    slope = 0.5f + 0.25f * chug;

    // Off, the reduction is held at 0; the envelopes keep their last values.
    if (! on)
        grDb = 0.0f;
    // The starting gain follows the reduction carried over from the last block; a held grDb of 3
    // gives about 0.708.
    gain = gainFromDb (-grDb);
}
} // namespace bgtr
