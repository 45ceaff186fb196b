#pragma once

#include "BassSettings.h"
#include "dsp/SvfStage.h"
#include <juce_dsp/juce_dsp.h>

namespace bbass
{
// The amp simulation: high-pass, drive into a clipper, a voicing bell and a 4th-order low-pass,
// level-matched to the dry signal by a slow automatic gain and blended in by the mix. It runs at
// the oversampled rate on at most two channels.
struct AmpStage
{
    enum class Clipper { clean, warm, doubleTanh, fuzz };

    struct Voicing
    {
        float preHighPassHz;
        float driveMin, driveMax;
        Clipper clipper;
        float bellDb, bellHz;
        float lowPassHz;
    };

    // Any index outside 0..3 plays the last voicing.
    static const Voicing& voicing (int ampType) noexcept;

    void prepare (double oversampledRate);
    void process (juce::dsp::AudioBlock<float>& block, const BassSettings& settings);

    double sampleRate = 44100.0;
    SvfStage preHighPass, bell, lowPass1, lowPass2;
    juce::SmoothedValue<float> mixRamp, driveRamp;
    float inputPower = 1.0e-6f;
    float outputPower = 1.0e-6f;
    float autoGain = 1.0f;
    int currentType = -1;
    bool firstBlock = true;

private:
    void loadVoicing (const Voicing&) noexcept;

    // ClipRun (float* samples, int count) shapes a run of samples in place.
    template <typename ClipRun>
    void render (juce::dsp::AudioBlock<float>& block, int channels, ClipRun clip) noexcept;

    template <int Channels, typename ClipRun>
    void render (juce::dsp::AudioBlock<float>& block, ClipRun clip) noexcept;
};
} // namespace bbass
