/*
 * Resets the compressor's followers, or, while the section is on, sets its per-block factors,
 * threshold and slope from the amount.
 */
#include "PeakCompressor.h"

void PeakCompressor::reset() noexcept
{
    levelDb = resetLevelDb;
    grDb = 0.0f;
    makeUp.reset();
}

void PeakCompressor::beginBlock (float amount, double sampleRate) noexcept
{
    on = amount > onAbove;
    if (! on)
    {
        reset();
        return;
    }

    detector = AttackRelease (detectorAttackSeconds, detectorReleaseSeconds, sampleRate);
    grTimes = AttackRelease (grAttack, grRelease, sampleRate);
    makeUpTimes = MakeUpGain::Coefficients (sampleRate);
    // Amount 0.5 gives a -15 dB threshold and a ratio of 4.
    threshold = -30.0f * amount;
    slope = slopeFromRatio (4.0f * amount + 2.0f);
}
