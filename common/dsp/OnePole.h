#pragma once

#include <cmath>

// Envelope, gain-reduction and running-mean followers are all one-poles. Their factors are taken
// in double once per block and applied in single precision, one step per sample.

// Per-sample factor of a one-pole with time constant `seconds`.
inline float onePoleCoefficient (double seconds, double rate) noexcept
{
    return (float) std::exp (-1.0 / (seconds * rate));
}

// One step of a follower towards v, with the attack factor while v is above the held value.
inline float follow (float held, float v, float attack, float release) noexcept
{
    const float c = v > held ? attack : release;
    return (held - v) * c + v;
}

// One step of a one-pole that moves the same way in both directions (running means).
inline float smoothTowards (float held, float v, float c) noexcept
{
    return (held - v) * c + v;
}

// An attack and release pair of one-pole factors.
struct AttackRelease
{
    AttackRelease() = default;

    AttackRelease (double attackSeconds, double releaseSeconds, double rate) noexcept
        : attack (onePoleCoefficient (attackSeconds, rate)),
          release (onePoleCoefficient (releaseSeconds, rate))
    {
    }

    float follow (float held, float v) const noexcept { return ::follow (held, v, attack, release); }

    float attack = 0.0f;
    float release = 0.0f;
};
