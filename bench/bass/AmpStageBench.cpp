/*
 * Times the amp stage on stereo blocks of 2048 at 192 kHz, once for each amp type from 0 to 4;
 * each iteration refills both channels from one precomputed sine and then processes them in place.
 */
#include "AmpStage.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <vector>

// The amp stage as the processor runs it at 4x oversampling of 48 kHz: stereo blocks of 2048.
static void ampStageVoicing (benchmark::State& state)
{
    constexpr int blockSize = 2048;
    constexpr double rate = 192000.0;
    bbass::AmpStage stage;
    stage.prepare (rate);

    bbass::BassSettings settings;
    settings.ampType = (int) state.range (0);
    settings.input = 0.6f;
    settings.ampMix = 1.0f;

    std::vector<float> source (blockSize), left (blockSize), right (blockSize);
    for (int i = 0; i < blockSize; ++i)
        source[(size_t) i] = 0.5f * std::sin (0.0143f * (float) i);
    float* channels[] = { left.data(), right.data() };

    for (auto _ : state)
    {
        // The stage writes over its input, so each round restores the sine; without this the stage
        // would be fed its own previous output.
        std::copy (source.begin(), source.end(), left.begin());
        std::copy (source.begin(), source.end(), right.begin());
        juce::dsp::AudioBlock<float> block (channels, 2, blockSize);
        stage.process (block, settings);
        benchmark::DoNotOptimize (left.data());
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (ampStageVoicing)->DenseRange (0, 4)->ArgName ("ampType");
