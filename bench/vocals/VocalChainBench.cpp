#include "VocalChain.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
enum Load { neutral, eqOnly, everything, everythingGliding };

bvox::VocalsSettings settingsFor (int load, int block)
{
    bvox::VocalsSettings s;
    if (load == neutral)
        return s;

    s.input = 2.0f;
    s.low = -3.0f;
    s.mid = 2.5f;
    s.high = 4.0f;
    if (load >= everything)
    {
        s.deEss = 0.5f;
        s.control = 0.6f;
        s.push = 0.5f;
        s.pushMode = 1;
    }
    if (load == everythingGliding && block % 2 == 1)
    {
        // Targets change every block, so coefficients are recomputed in every sub-block.
        s.lowFreq = 260.0f;
        s.midTone = 1800.0f;
        s.high = 6.0f;
        s.input = 0.0f;
    }
    return s;
}
} // namespace

// The vocal chain at 48 kHz on stereo blocks of 512.
static void vocalChain (benchmark::State& state)
{
    constexpr int blockSize = 512;
    bvox::VocalChain chain;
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
BENCHMARK (vocalChain)->DenseRange (0, 3)->ArgName ("load");
