/*
 * Builds the make-up follower's per-sample factors and returns it to unity gain.
 */
#include "MakeUpGain.h"

MakeUpGain::Coefficients::Coefficients (double rate) noexcept
    : mean (onePoleCoefficient (meanSeconds, rate)),
      gain (onePoleCoefficient (gainSeconds, rate))
{
}

void MakeUpGain::reset() noexcept
{
    inPower = 0.0f;
    outPower = 0.0f;
    gain = 1.0f;
}
