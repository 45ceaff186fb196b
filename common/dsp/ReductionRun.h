#pragma once

#include "Decibels.h"
#include "Lanes.h"
#include "MakeUpGain.h"
#include "OnePole.h"

// Passes over a run of samples that the compressors and band reducers share. They work on arrays
// the length of a run so that the logarithms and exponentials, which do not depend on one
// another, overlap in passes of their own instead of queueing behind the followers.

// Follows the target reductions in dB with the reduction's one-pole, replacing each target by the
// reduction reached; returns the largest.
template <int maxRun>
float followReductions (float (&reduction)[maxRun], int length, const AttackRelease& times, float& grDb) noexcept
{
    float largest = 0.0f;
    for (int i = 0; i < length; ++i)
    {
        grDb = times.follow (grDb, reduction[i]);
        reduction[i] = grDb;
        largest = grDb > largest ? grDb : largest;
    }
    return largest;
}

// Reductions in dB to linear gains, in place.
template <int maxRun>
void gainsFromReductions (float (&reduction)[maxRun], int length) noexcept
{
    static_assert (maxRun % 4 == 0, "runs are worked four samples at a time");
    gainFromReductionRun (reduction, length);
}

// One sample's total gain: the reduction's gain g times the make-up, which first follows the
// power entering the gain and the power after it.
inline float makeUpStep (MakeUpGain& makeUp, float g, float power, float maxMakeUp, const MakeUpGain::Coefficients& c) noexcept
{
    makeUp.update (power, power * (g * g), maxMakeUp, c);
    return g * makeUp.gain;
}

// Multiplies every channel by each sample's gain and by the make-up, which follows the powers
// before and after the gain. `power` holds each sample's power entering the gain and is left
// with the power coming out, make-up included.
template <int numChannels, int maxRun>
void applyWithMakeUp (float (&x)[numChannels][maxRun], const float (&gain)[maxRun], float (&power)[maxRun], int length,
                      MakeUpGain& makeUp, float maxMakeUp, const MakeUpGain::Coefficients& c) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const float total = makeUpStep (makeUp, gain[i], power[i], maxMakeUp, c);
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch][i] *= total;
        power[i] *= total * total;
    }
}

// The last passes of a split-band reducer: the reduction follows its targets, and each sample's
// band share is taken down by the previous sample's reduction (a linked detector is complete only
// once every channel of a sample has been seen). `gain` carries the gain of the last reduction
// from one run to the next. Returns the run's largest reduction.
template <int numChannels, int maxRun>
float applyBandReduction (float (&x)[numChannels][maxRun], const float (&band)[numChannels][maxRun],
                          float (&target)[maxRun], int length, const AttackRelease& times, float& grDb,
                          float& gain) noexcept
{
    const float largest = followReductions (target, length, times, grDb);
    gainsFromReductions (target, length);

    for (int i = 0; i < length; ++i)
    {
        const float g = i > 0 ? target[i - 1] : gain;
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch][i] += (g - 1.0f) * band[ch][i];
    }

    if (length > 0)
        gain = target[length - 1];
    return largest;
}

// How a split-band reducer's target follows its detector: above `onset` (a level), the target is
// (the level in dB + offsetDb) x slope, within 0 .. maxDb; at or below it, 0.
struct BandLaw
{
    float onset, offsetDb, slope, maxDb;
};

// A split-band reducer's run from its detector levels (`levelDb` holds them on entry, their dB
// after; `level` a copy): the targets by the law, then applyBandReduction.
template <int numChannels, int maxRun>
float reduceBandByLaw (float (&x)[numChannels][maxRun], const float (&band)[numChannels][maxRun],
                       const float (&level)[maxRun], float (&levelDb)[maxRun], int length, const BandLaw& law,
                       const AttackRelease& times, float& grDb, float& gain) noexcept
{
    dbFromLevelRun (levelDb, length);
    float target[maxRun];
    for (int i = 0; i < length; ++i)
    {
        const float r = (levelDb[i] + law.offsetDb) * law.slope;
        target[i] = level[i] > law.onset ? (r < 0.0f ? 0.0f : (r < law.maxDb ? r : law.maxDb)) : 0.0f;
    }
    return applyBandReduction (x, band, target, length, times, grDb, gain);
}

// One run of a split-band reducer's detection on its own (its frames from the run itself, then the
// reduction, then its state back), in place; returns the run's largest reduction.
template <typename Detection, int numChannels, int maxRun>
float detectAndReduceRun (Detection&& detection, float (&x)[numChannels][maxRun], int length) noexcept
{
    const float* in[2] = { x[0], x[numChannels - 1] };
    for (int i = 0; i < length; ++i)
        detection.frame (i, framePair<numChannels> (in, i));
    const float largest = detection.reduceRun (x, length);
    detection.store();
    return largest;
}
