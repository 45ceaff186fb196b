/*
 * Helpers that turn the values taken from meter slots into what the meters show on each refresh.
 * Levels fall linearly in dB through fallingLevel, gain reductions decay geometrically through
 * decayingValue, and both are mapped to column fractions and lit segment counts.
 * MeterBallistics::takeLevels steps the two shown levels first; show then pushes the counts into
 * Meters3D and the gain reduction into the hero knob.
 */
#include "MeterBallistics.h"
#include "HeroKnob3D.h"
#include "Meters3D.h"
#include "dsp/MeterSlots.h"

#include <algorithm>
#include <cmath>

namespace lf3d
{
namespace
{
    float clampFraction (float fraction) noexcept
    {
        return fraction < 0.0f ? 0.0f : std::min (1.0f, fraction);
    }
} // namespace

float peakToDb (float peak) noexcept
{
    // For example, a peak of 0.5 gives about -6.02 dB, and a peak of 1e-6 gives -120 dB, which is
    // raised to the floor of -100.
    if (peak > 0.0f)
        return std::max (20.0f * std::log10 (peak), MeterBallistics::floorDb);

    return MeterBallistics::floorDb;
}

float fallingLevel (float shownDb, float peak) noexcept
{
    // For example, with -10 dB shown and a new peak at -20 dB, the meter shows -11.2; a peak at -5
    // dB shows at once.
    return std::max (shownDb - MeterBallistics::peakFallDb, peakToDb (peak));
}

float decayingValue (float shown, float taken) noexcept
{
    // With 10 shown and nothing new taken, successive refreshes show 8.2 and then 6.72.
    return std::max (shown * MeterBallistics::decayFactor, taken);
}

void takeDecaying (float& shown, std::atomic<float>& slot) noexcept
{
    shown = decayingValue (shown, takeMeter (slot));
}

float levelFraction (float db) noexcept
{
    // -48 dB maps to 0, 0 dB maps to 1, and -12 dB maps to 0.75.
    return clampFraction ((db + MeterBallistics::levelRangeDb) / MeterBallistics::levelRangeDb);
}

float gainReductionFraction (float db) noexcept
{
    return clampFraction (db / MeterBallistics::gainReductionFullScaleDb);
}

int litSegments (float fraction, int count) noexcept
{
    // Fractions at or below 0.001, and NaN, light no segments.
    if (count <= 0 || ! (fraction > 0.001f))
        return 0;

    // Segment i lights once the fraction reaches i / (count - 1). With 5 segments and a fraction
    // of 0.6, the thresholds are 0, 0.25, 0.5, 0.75 and 1, so 3 segments light. The divisor is
    // held at 1 when count is 1.
    const auto top = (float) std::max (count - 1, 1);
    int lit = 0;

    for (int i = 0; i < count; ++i)
        if (fraction + 0.0001f >= (float) i / top)
            ++lit;

    return lit;
}

bool showGainReduction (HeroKnob3D& hero, float shownDb)
{
    // Because the test is negated, a NaN never causes a write or a repaint.
    if (! (std::abs (shownDb - hero.gainReductionDb) > MeterBallistics::heroRepaintThresholdDb))
        return false;

    hero.gainReductionDb = shownDb;
    hero.repaint();
    return true;
}

void MeterBallistics::takeLevels (std::atomic<float>& inputPeak,
                                  std::atomic<float>& outputPeakRight,
                                  std::atomic<float>& outputPeakLeft) noexcept
{
    inputDb = fallingLevel (inputDb, takeMeter (inputPeak));

    const auto right = takeMeter (outputPeakRight);
    const auto left = takeMeter (outputPeakLeft);
    // The output column follows the louder of the two output channels.
    outputDb = fallingLevel (outputDb, std::max (right, left));
}

void MeterBallistics::show (Meters3D& meters, HeroKnob3D& hero, float mainGainReductionDb) const
{
    // The counts are in the order in, gr, out, which matches the Column enum and the order of
    // setLit's array.
    meters.setLit ({ litSegments (levelFraction (inputDb), meters.columnSize (Meters3D::inColumn)),
                     litSegments (gainReductionFraction (mainGainReductionDb), meters.columnSize (Meters3D::grColumn)),
                     litSegments (levelFraction (outputDb), meters.columnSize (Meters3D::outColumn)) });
    showGainReduction (hero, mainGainReductionDb);
}
} // namespace lf3d
