// Whole modules as a host runs them: 48 kHz stereo in 512-sample blocks of music-like noise.
// The figure that matters is the realtime factor: seconds of audio processed per CPU second.
// Peers (Debian's x42 LV2 EQ, compressor and limiter in series) run in the same process so the
// ratio between ours and theirs does not depend on the machine.

#include "MusicLikeNoise.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Chain
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format, const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifier);
    if (types.isEmpty())
        return nullptr;
    juce::String error;
    return format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);
}

void setByName (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            p->setValueNotifyingHost (normalised);
}

void fill (juce::AudioBuffer<float>& buffer, MusicLikeNoise& noise)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, i, noise.next (ch));
}

void runChain (benchmark::State& state, Chain& chain)
{
    for (auto& p : chain.plugins)
        if (p == nullptr)
        {
            state.SkipWithError ("plug-in not available");
            return;
        }

    for (auto& p : chain.plugins)
    {
        p->enableAllBuses();
        p->prepareToPlay (sampleRate, blockSize);
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    MusicLikeNoise noise (sampleRate);
    std::vector<juce::AudioBuffer<float>> inputs (64, juce::AudioBuffer<float> (2, blockSize));
    for (auto& b : inputs)
        fill (b, noise);

    size_t next = 0;
    for (auto _ : state)
    {
        buffer.makeCopyOf (inputs[next++ % inputs.size()], true);
        for (auto& p : chain.plugins)
            p->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["x_realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);

    for (auto& p : chain.plugins)
        p->releaseResources();
}

int selectProgram (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        if (plugin.getProgramName (i) == name)
        {
            plugin.setCurrentProgram (i);
            return i;
        }
    return -1;
}

void ourModule (benchmark::State& state, const char* bundle, const char* program)
{
    juce::VST3PluginFormat format;
    Chain chain;
    chain.plugins.push_back (loadPlugin (format, bundle));
    if (auto* plugin = chain.plugins.front().get())
    {
        if (program != nullptr && selectProgram (*plugin, program) < 0)
        {
            state.SkipWithError ("program not found");
            return;
        }
        setByName (*plugin, "Oversampling", (float) state.range (0) / 3.0f);
    }
    runChain (state, chain);
}

void peers (benchmark::State& state)
{
    juce::LV2PluginFormat format;
    Chain chain;
    for (const char* uri : { "http://gareus.org/oss/lv2/fil4#stereo", "http://gareus.org/oss/lv2/darc#stereo",
                             "http://gareus.org/oss/lv2/dpl#stereo" })
        chain.plugins.push_back (loadPlugin (format, uri));

    // Every section engaged, as ours are: filters in, bands boosted, compressor at ratio 0.5,
    // limiter driven 12 dB into its ceiling.
    if (auto* eq = chain.plugins[0].get())
        for (const char* name : { "Highpass", "Lowpass" })
            setByName (*eq, name, 1.0f);
    if (auto* eq = chain.plugins[0].get())
        for (const char* name : { "Lowshelf Gain", "Gain 1", "Gain 2", "Gain 3", "Gain 4", "Highshelf Gain" })
            setByName (*eq, name, 0.6f);
    if (auto* comp = chain.plugins[1].get())
        setByName (*comp, "Ratio", 0.5f);
    if (auto* limiter = chain.plugins[2].get())
        setByName (*limiter, "Input Gain", 0.55f);

    runChain (state, chain);
}

void oversamplingArgs (benchmark::internal::Benchmark* b)
{
    b->ArgName ("oversampling")->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK (peers)->Name ("peers/x42 fil4+darc+dpl")->Unit (benchmark::kMicrosecond);

#ifdef BRAXOBASS_BUNDLE
BENCHMARK_CAPTURE (ourModule, bass_metal_grind, BRAXOBASS_BUNDLE, "Metal Grind")->Apply (oversamplingArgs);
#endif
#ifdef BRAXOVOCALS_BUNDLE
BENCHMARK_CAPTURE (ourModule, vocals_rock_scream, BRAXOVOCALS_BUNDLE, "Rock Scream")->Apply (oversamplingArgs);
#endif
#ifdef BRAXOGUITARS_BUNDLE
BENCHMARK_CAPTURE (ourModule, guitars_djent_chug, BRAXOGUITARS_BUNDLE, "Djent Chug")->Apply (oversamplingArgs);
#endif
#ifdef BRAXODRUMS_BUNDLE
BENCHMARK_CAPTURE (ourModule, drums, BRAXODRUMS_BUNDLE, nullptr)->Apply (oversamplingArgs);
#endif

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
