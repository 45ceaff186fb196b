#pragma once

#include "MeterBallistics.h"
#include "dsp/ChainMeters.h"

#include <array>

namespace lf3d
{
// What a chain panel (bass, vocals, guitars) shows of its processor's meter slots between two
// refreshes: the level columns, and the shown value of each decibel slot (0 at construction).
// The chain's third gain reduction is the main one: the GR column and the hero knob show it;
// each panel sends the others to its LED strips.
struct ChainMeterDisplay
{
    MeterBallistics levels;
    std::array<float, 3> chainGr {};   // shown, in slot order (chainGr0 .. chainGr2)
    float limiterGr = 0.0f;

    // One refresh's takes: the input, the right and the left output, the main gain reduction,
    // the other two in slot order, then the limiter.
    void take (ChainMeterSlots& slots) noexcept;

    // The columns' lit counts and the hero's readout (each repainted only when it changed).
    void show (Meters3D& meters, HeroKnob3D& hero) const;

    float mainGr() const noexcept { return chainGr[2]; }
};
} // namespace lf3d
