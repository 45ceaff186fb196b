#include "dsp/CutFilters.h"
#include "dsp/Limiter.h"
#include "dsp/OversamplerBank.h"
#include "dsp/Saturator.h"

#include <benchmark/benchmark.h>

// The shared blocks of the bass chain, one host block of 512 stereo samples per iteration.
namespace
{
constexpr int blockSize = 512;

juce::AudioBuffer<float> noiseBlock (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (3);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    return buffer;
}

void setSamplesProcessed (benchmark::State& state, int samplesPerIteration)
{
    state.SetItemsProcessed ((int64_t) state.iterations() * samplesPerIteration);
}

// Both cuts in; arg 1 keeps both cutoffs gliding so the coefficients are recomputed every 16 samples.
void cutFilters (benchmark::State& state)
{
    const bool gliding = state.range (0) != 0;
    CutFilters filters;
    filters.prepare (44100.0);
    auto buffer = noiseBlock (2, blockSize);
    int block = 0;
    for (auto _ : state)
    {
        const bool up = gliding && (++block & 1) != 0;
        filters.process (buffer, up ? 120.0f : 80.0f, up ? 9000.0f : 11000.0f);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    setSamplesProcessed (state, blockSize);
}
BENCHMARK (cutFilters)->Arg (0)->Arg (1);

// Arg: the host rate, which sets the length of the ring scanned per sample.
void limiter (benchmark::State& state)
{
    Limiter lim;
    lim.prepare ((double) state.range (0), 2);
    auto buffer = noiseBlock (2, blockSize);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (lim.process (buffer, 6.0f, 12.0f));
        buffer.applyGain (4.0f);
    }
    setSamplesProcessed (state, blockSize);
}
BENCHMARK (limiter)->Arg (44100)->Arg (192000);

// Args: mode and flavour (0 bass, 2 guitars), at 4X, with the amount steady.
void saturator (benchmark::State& state)
{
    Saturator sat (state.range (1) == 0 ? SaturatorFlavour::bass : SaturatorFlavour::guitars);
    sat.prepare (4 * 44100.0);
    auto buffer = noiseBlock (2, 4 * blockSize);
    juce::dsp::AudioBlock<float> block (buffer);
    for (auto _ : state)
    {
        sat.process (block, 0.5f, (int) state.range (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    setSamplesProcessed (state, 4 * blockSize);
}
BENCHMARK (saturator)->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 2, 2 });
// Up and down again around an empty stage, 512 stereo samples at 48 kHz; arg 0 JUCE's oversampler,
// 1 the bank (which runs the same half-band IIR filters on PolyphaseOversampler). Arg 2: factor index.
void oversampling (benchmark::State& state)
{
    const int index = (int) state.range (1);
    using JuceOversampler = juce::dsp::Oversampling<float>;
    JuceOversampler juceOversampler (2, (size_t) index, JuceOversampler::filterHalfBandPolyphaseIIR, true, true);
    juceOversampler.initProcessing (blockSize);
    OversamplerBank bank;
    bank.prepare (2, blockSize, JuceOversampler::filterHalfBandPolyphaseIIR);

    auto buffer = noiseBlock (2, blockSize);
    juce::dsp::AudioBlock<float> block (buffer);
    for (auto _ : state)
    {
        if (state.range (0) == 0)
        {
            auto up = juceOversampler.processSamplesUp (block);
            benchmark::DoNotOptimize (up.getChannelPointer (0));
            juceOversampler.processSamplesDown (block);
        }
        else
        {
            bank.process (index, block, [] (juce::dsp::AudioBlock<float>& up) { benchmark::DoNotOptimize (up.getChannelPointer (0)); });
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    setSamplesProcessed (state, blockSize);
}
BENCHMARK (oversampling)->ArgNames ({ "bank", "factorIndex" })->ArgsProduct ({ { 0, 1 }, { 1, 2, 3 } });
} // namespace
