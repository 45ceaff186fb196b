#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>
#include <limits>

// Retargets a ramp unless the new target is within float rounding of the current one. JUCE's own
// setTargetValue restarts a full-length ramp on any change, even one of a single ulp, which a
// parameter that merely round-trips through its normalised value would otherwise trigger.
template <typename Smoothed>
void setSmoothedTarget (Smoothed& smoothed, float newTarget) noexcept
{
    const float target = smoothed.getTargetValue();
    if (std::isfinite (newTarget) && std::isfinite (target))
    {
        const float diff = std::abs (newTarget - target);
        if (diff <= std::numeric_limits<float>::min()
            || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (newTarget), std::abs (target)))
            return;
    }

    smoothed.setTargetValue (newTarget);
}
