/*
 * Times the EQ and dynamics section at 48 kHz on stereo blocks of 512 under eight loads.
 * settingsFor builds each block's settings from the load and a running block index, and each
 * iteration restores the same input before processing.
 */
#include "EqDynamics.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
enum Load { neutral, eqOnly, everything, everythingGliding, lowOnly, lowMidOnly, enhanceOnly, compOnly };

bbass::BassSettings settingsFor (int load, int block)
{
    bbass::BassSettings s;
    if (load == neutral)
        return s;

    s.low = 4.0f;
    s.lowMid = -3.0f;
    s.mid = 2.5f;
    s.bright = true;
    // Loads from everything upward switch on all four dynamics sections. The block below then
    // keeps only the section a single-section load names: lowOnly (4) ends with lowComp 0.5 and
    // the other three at 0.
    if (load >= everything)
    {
        s.lowComp = 0.5f;
        s.lowMidComp = 0.4f;
        s.compress = 0.6f;
        s.enhance = 0.5f;
    }
    if (load >= lowOnly)
    {
        s.lowComp = load == lowOnly ? 0.5f : 0.0f;
        s.lowMidComp = load == lowMidOnly ? 0.4f : 0.0f;
        s.enhance = load == enhanceOnly ? 0.5f : 0.0f;
        s.compress = load == compOnly ? 0.6f : 0.0f;
    }
    // Only odd blocks move the targets, so everythingGliding alternates between two settings and
    // never settles: block 0 keeps the default frequencies, block 1 asks for 140 Hz, and so on.
    if (load == everythingGliding && block % 2 == 1)
    {
        // Targets change every block, so coefficients are recomputed in every sub-block.
        s.lowFreq = 140.0f;
        s.lowMidFreq = 700.0f;
        s.midTone = 1800.0f;
        s.low = 6.0f;
    }
    return s;
}
} // namespace

// The EQ and dynamics section at 48 kHz on stereo blocks of 512.
static void eqDynamics (benchmark::State& state)
{
    constexpr int blockSize = 512;
    bbass::EqDynamics eq;
    eq.prepare (48000.0);
    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const float x = 0.4f * std::sin (0.0072f * (float) i);
        source.setSample (0, i, x);
        source.setSample (1, i, 0.8f * x);
    }
    int block = 0;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        benchmark::DoNotOptimize (eq.process (buffer, settingsFor ((int) state.range (0), block++)));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (eqDynamics)->DenseRange (0, 7)->ArgName ("load");
