#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>

// Block benchmarks of a chain built on the three-band EQ (vocals, guitars): the same loads, the
// same signal and the same loop for each, so their figures compare.
namespace chainbench
{
// The benchmark's argument.
enum Load { neutral, eqOnly, everything, everythingGliding };

// The EQ part of a load: every band and the input gain moved off neutral; when gliding, the
// targets change every other block (LOW's frequency to `glidingLowFreq`), so coefficients are
// recomputed in every sub-block. The module's own sections are the caller's to add.
template <typename Settings>
Settings eqLoad (int load, int block, float glidingLowFreq)
{
    Settings s;
    if (load == neutral)
        return s;

    s.input = 2.0f;
    s.low = -3.0f;
    s.mid = 2.5f;
    s.high = 4.0f;
    if (load == everythingGliding && block % 2 == 1)
    {
        s.lowFreq = glidingLowFreq;
        s.midTone = 1800.0f;
        s.high = 6.0f;
        s.input = 0.0f;
    }
    return s;
}

// The chain at 48 kHz on stereo blocks of 512 of a running sine (the right channel 0.8 of the
// left), with the settings `settingsFor (load, block)` gives each block.
template <typename Chain, typename SettingsFor>
void processBlocks (benchmark::State& state, SettingsFor&& settingsFor)
{
    constexpr int blockSize = 512;
    Chain chain;
    chain.prepare (48000.0);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::ScopedNoDenormals noDenormals;
    int phase = 0, block = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i, ++phase)
        {
            const float x = 0.4f * std::sin (0.0072f * (float) (phase % 87266));
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, 0.8f * x);
        }
        benchmark::DoNotOptimize (chain.process (buffer, settingsFor ((int) state.range (0), block++)));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace chainbench
