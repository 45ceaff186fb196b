#pragma once

#include <cmath>

// Level conversions for the per-sample detectors and gain reductions. They use exp and log,
// which are markedly cheaper per sample than pow and log10 and agree with them to a few ulps.

// Linear gain of a level in dB: 10^(dB/20).
inline float gainFromDb (float db) noexcept
{
    return std::exp (db * 0.11512925464970229f); // ln 10 / 20
}

// Level in dB of a linear amplitude, floored at 1e-9 (-180 dB).
inline float dbFromLevel (float level) noexcept
{
    return 8.6858896380650365f * std::log (level > 1.0e-9f ? level : 1.0e-9f); // 20 / ln 10
}

// Level in dB of a power (a mean square), floored at 1e-18: the same as dbFromLevel of its root.
inline float dbFromPower (float power) noexcept
{
    return 4.3429448190325182f * std::log (power > 1.0e-18f ? power : 1.0e-18f); // 10 / ln 10
}
