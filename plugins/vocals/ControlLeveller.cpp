/*
 * Resets the Control leveller's state and, once per block, derives its detector, timing,
 * threshold, ratio and knee-bottom power from the amount, resetting instead while the amount is
 * off.
 */
#include "ControlLeveller.h"
#include <cmath>

namespace bvox
{
void ControlLeveller::reset() noexcept
{
    level = 0.0f;
    grDb = 0.0f;
    makeUp.reset();
}

void ControlLeveller::beginBlock (float control, double sampleRate) noexcept
{
    on = control > onAbove;
    if (! on)
    {
        reset();
        return;
    }

    detector = onePoleCoefficient (detectorSeconds, sampleRate);
    grTimes = AttackRelease (attackSeconds, releaseSeconds, sampleRate);
    makeUpTimes = MakeUpGain::Coefficients (sampleRate);
    // For control 0.5: threshold -19 dB, ratio 2.75, and the knee bottom at -24 dB, a power of
    // about 0.004.
    threshold = -10.0f - 18.0f * control;
    slope = slopeFromRatio (2.0f + 1.5f * control);
    kneeBottomPower = std::pow (10.0f, 0.1f * (threshold - 0.5f * kneeDb));
}
} // namespace bvox
