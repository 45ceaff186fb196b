/*
 * Selects the Push compressor's threshold, ratio and timing by mode and sets its per-block
 * constants. While off it resets all state, so it restarts from a -120 dB detector and a unity
 * level match.
 */
#include "PushCompressor.h"
#include <algorithm>

namespace bvox
{
PushCompressor::Character PushCompressor::character (int pushMode) noexcept
{
    switch (pushMode)
    {
        case 1:  return { -26.0f, 6.0f, 0.010, 0.100 };  // PUNCH
        case 2:  return { -30.0f, 20.0f, 0.0005, 0.050 }; // AGGRO
        default: return { -24.0f, 4.0f, 0.020, 0.300 };  // SMOOTH
    }
}

void PushCompressor::reset() noexcept
{
    levelDb = resetLevelDb;
    grDb = 0.0f;
    makeUp.reset();
    mixPower = 0.0f;
    levelMatch = 1.0f;
}

void PushCompressor::beginBlock (bool isOn, int pushMode, double sampleRate) noexcept
{
    on = isOn;
    if (! on)
    {
        reset();
        return;
    }

    const auto c = character (pushMode);
    detector = AttackRelease (detectorAttackSeconds, detectorReleaseSeconds, sampleRate);
    // Clamping keeps a zero or negative time from reaching AttackRelease; all three characters are
    // already above 10 microseconds.
    grTimes = AttackRelease (std::max (c.attackSeconds, shortestTimeSeconds),
                             std::max (c.releaseSeconds, shortestTimeSeconds), sampleRate);
    makeUpTimes = MakeUpGain::Coefficients (sampleRate);
    threshold = c.thresholdDb;
    slope = slopeFromRatio (c.ratio);
}
} // namespace bvox
