#pragma once

#include <atomic>

namespace lf3d
{
class Meters3D;
class HeroKnob3D;

// What the panel's meters show between two refreshes. Peaks fall at a fixed rate in dB and gain
// reductions decay geometrically, so short events stay readable at the 33 ms refresh rate;
// a louder or deeper value always shows at once. All arithmetic is single precision.
//
// Each panel keeps one of these for the level columns and, next to it, one float per decibel
// slot of its processor (named like the slot, 0 at construction), stepped with takeDecaying.
struct MeterBallistics
{
    static constexpr float floorDb = -100.0f;
    static constexpr float peakFallDb = 1.2f;
    static constexpr float decayFactor = 0.82f;
    static constexpr float levelRangeDb = 48.0f;
    static constexpr float gainReductionFullScaleDb = 20.0f;
    static constexpr float heroRepaintThresholdDb = 0.05f;
    static constexpr float stripFullScaleDb = 12.0f;

    float inputDb = floorDb;
    float outputDb = floorDb;

    // Takes the input slot, then the right and the left output slot, and lets the shown levels
    // fall towards them.
    void takeLevels (std::atomic<float>& inputPeak,
                     std::atomic<float>& outputPeakRight,
                     std::atomic<float>& outputPeakLeft) noexcept;

    // The three columns' lit counts (the meter repaints only when one changed) and the hero
    // knob's readout (repainted only beyond the threshold) for the shown main gain reduction.
    void show (Meters3D& meters, HeroKnob3D& hero, float mainGainReductionDb) const;
};

// Level of a linear peak in dB, never below the floor; 0, negative and NaN give the floor.
float peakToDb (float peak) noexcept;

// One refresh of a shown level: the larger of the fallen level and the new peak's level.
float fallingLevel (float shownDb, float peak) noexcept;

// One refresh of a shown gain reduction or clip amount: the larger of the decayed value and
// the newly taken one.
float decayingValue (float shown, float taken) noexcept;

// Takes a decibel slot and steps its shown value.
void takeDecaying (float& shown, std::atomic<float>& slot) noexcept;

// Column fractions, clamped to 0..1: the level columns span the 48 dB below full scale, the
// gain-reduction column 20 dB.
float levelFraction (float db) noexcept;
float gainReductionFraction (float db) noexcept;

// Lit segments (0..count) of a column showing a fraction of its range.
int litSegments (float fraction, int count) noexcept;

// Writes a shown gain reduction into the hero knob and repaints it, only when it moved by more
// than the threshold; true when it did.
bool showGainReduction (HeroKnob3D& hero, float shownDb);
} // namespace lf3d
