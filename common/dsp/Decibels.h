#pragma once

#include "VectorMath.h"
#include <cmath>

// Level conversions for the per-sample detectors and gain reductions. They use exp and log,
// which are markedly cheaper per sample than pow and log10 and agree with them to a few ulps.
// Single values and runs go through the same four-lane functions (VectorMath.h), so a detector
// gives the same result whether it works a sample at a time or a run at a time.

// Linear gain of a level in dB: 10^(dB/20).
inline float gainFromDb (float db) noexcept
{
    return expOne (db * 0.11512925464970229f); // ln 10 / 20
}

// Level in dB of a linear amplitude, floored at 1e-9 (-180 dB).
inline float dbFromLevel (float level) noexcept
{
    return 8.6858896380650365f * logOne (level > 1.0e-9f ? level : 1.0e-9f); // 20 / ln 10
}

// Level in dB of a power (a mean square), floored at 1e-18: the same as dbFromLevel of its root.
inline float dbFromPower (float power) noexcept
{
    return 4.3429448190325182f * logOne (power > 1.0e-18f ? power : 1.0e-18f); // 10 / ln 10
}

// scale x log (max (x, floor)) over a run, in place, four lanes at a time (VectorMath.h: the
// array reaches to the next multiple of four).
inline void scaledLogRun (float* x, int n, float floor, float scale) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = x[i] > floor ? x[i] : floor;
    logRun (x, n);
    for (int i = 0; i < n; ++i)
        x[i] *= scale;
}

// dbFromLevel over a run, in place.
inline void dbFromLevelRun (float* x, int n) noexcept { scaledLogRun (x, n, 1.0e-9f, 8.6858896380650365f); }

// dbFromPower over a run, in place.
inline void dbFromPowerRun (float* x, int n) noexcept { scaledLogRun (x, n, 1.0e-18f, 4.3429448190325182f); }

// Gains of reductions in dB over a run, in place: gainFromDb (-x) of each, four lanes at a time.
inline void gainFromReductionRun (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = -x[i] * 0.11512925464970229f;
    expRun (x, n);
}
