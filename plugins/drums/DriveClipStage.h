#pragma once

#include <juce_dsp/juce_dsp.h>

namespace braxo
{
// The oversampled drive and soft clipper. The drive is a biased tanh shaper blended in with the
// drive amount (the bias makes the curve asymmetric; subtracting tanh of it keeps silence at zero);
// the clipper adds up to 18 dB into a soft knee whose output approaches 0.966.
struct DriveClipStage
{
    static constexpr float kneeStart = 0.6762f;
    static constexpr float kneeWidth = 0.2898f;

    // Samples worked per pass; a multiple of four.
    static constexpr int runLength = 64;

    // Gives both ramps 30 ms at the rate the stage now runs at and makes the next block snap to
    // its values instead of gliding from old ones.
    void rearm (double stageRate) noexcept;

    // Processes every channel in place; returns the block's largest clip amount in dB.
    float process (juce::dsp::AudioBlock<float>& block, float drive, float clip) noexcept;

    juce::SmoothedValue<float> driveRamp;
    juce::SmoothedValue<float> clipRamp;
    bool started = false;
};
} // namespace braxo
