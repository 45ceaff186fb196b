/*
 * Copies one refresh of a chain processor's meter slots into the display state and passes it on to
 * the meter columns and the hero knob.
 */
#include "ChainMeterDisplay.h"

namespace lf3d
{
void ChainMeterDisplay::take (ChainMeterSlots& slots) noexcept
{
    levels.takeLevels (slots[chainInputPeak], slots[chainOutputPeakRight], slots[chainOutputPeakLeft]);
    // The main gain reduction is taken before the other two, matching the order the header gives.
    takeDecaying (chainGr[2], slots[chainGr2]);
    takeDecaying (chainGr[0], slots[chainGr0]);
    takeDecaying (chainGr[1], slots[chainGr1]);
    takeDecaying (limiterGr, slots[chainLimiterGr]);
}

void ChainMeterDisplay::show (Meters3D& meters, HeroKnob3D& hero) const
{
    levels.show (meters, hero, mainGr());
}
} // namespace lf3d
