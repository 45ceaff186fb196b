#pragma once

#include <juce_dsp/juce_dsp.h>

// Which plug-in's set of curves and drive the saturator uses.
enum class SaturatorFlavour { bass, vocals, guitars };

// Memoryless waveshaper near the end of a chain, run at the oversampled rate. The amount sets
// the drive and the wet share; each plug-in has three curves of its own, chosen by mode.
struct Saturator
{
    static constexpr float onThreshold = 0.0005f;
    static constexpr double smoothingSeconds = 0.03;

    explicit Saturator (SaturatorFlavour f) noexcept : flavour (f) {}

    void prepare (double rate);

    // Shapes every channel of the block in place. A mode outside 0..2 uses mode 0's curve.
    void process (juce::dsp::AudioBlock<float>& block, float amount, int mode) noexcept;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> amountRamp { 0.0f };
    bool firstBlock = true;
    const SaturatorFlavour flavour;
};
