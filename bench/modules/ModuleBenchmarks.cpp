// Whole modules as a host runs them: 48 kHz stereo in 512-sample blocks of music-like noise.
// Peers (Debian's x42 LV2 EQ, compressor and limiter in series) run in the same process so the
// ratio between ours and theirs does not depend on the machine: the run ends with one table of
// each module's CPU time per block at every oversampling factor relative to the peers', from
// rounds that take every benchmark in a shuffled order (so a slow spell of a shared machine
// falls on all of them alike, not on one).

#include "MusicLikeNoise.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// This is the benchmark name of the x42 chain and also the key the reporter looks it up by, so the
// two must match exactly.
constexpr const char* peersName = "peers/x42 fil4+darc+dpl";

// Plug-ins are processed in series in vector order. A null entry is one that failed to load.
struct Chain
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
};

// Uses the first type the format finds for the identifier. It returns null when there is none, and
// also when creation fails; the error text is dropped.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format, const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifier);
    if (types.isEmpty())
        return nullptr;
    juce::String error;
    return format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);
}

// Sets every parameter whose name (up to 100 characters) equals `name`. If no name matches, the
// plug-in is left as it was and nothing is reported.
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

// Checks that every plug-in loaded before preparing any of them. It then prepares all of them,
// times the processing of pre-generated blocks through the whole chain, and releases them
// afterwards.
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
    // The 64 noise blocks are generated before the timed loop, so the cost of generating noise
    // stays out of the measurement.
    std::vector<juce::AudioBuffer<float>> inputs (64, juce::AudioBuffer<float> (2, blockSize));
    for (auto& b : inputs)
        fill (b, noise);

    size_t next = 0;
    for (auto _ : state)
    {
        // Processing is in place, so each iteration copies a fresh input. `next++ % 64` cycles
        // through blocks 0 to 63 and then starts again.
        buffer.makeCopyOf (inputs[next++ % inputs.size()], true);
        for (auto& p : chain.plugins)
            p->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    // kIsRate divides the counter by the run's time, which gives seconds of audio per second. For
    // example, 2000 iterations are 2000 × 512 / 48000 ≈ 21.3 s of audio.
    state.counters["x_realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);

    for (auto& p : chain.plugins)
        p->releaseResources();
}

// Selects the first program whose name matches exactly and returns its index, or -1 when none
// matches.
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

// If the bundle does not load, the preset and oversampling steps are skipped and runChain reports
// the failure.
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
        // Benchmark arguments 0 to 3 are normalised to 0, 1/3, 2/3 and 1.
        setByName (*plugin, "Oversampling", (float) state.range (0) / 3.0f);
    }
    runChain (state, chain);
}

// Loads the three x42 LV2 plug-ins by URI, in order: EQ, compressor, limiter.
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
    // Drives the limiter's input gain to 0.55 normalised.
    if (auto* limiter = chain.plugins[2].get())
        setByName (*limiter, "Input Gain", 0.55f);

    runChain (state, chain);
}

// Registers arguments 0 to 3 under the name "oversampling". The reporter's table depends on the
// keys "oversampling:0" to "oversampling:3" that this produces.
void oversamplingArgs (benchmark::internal::Benchmark* b)
{
    b->ArgName ("oversampling")->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK (peers)->Name (peersName)->Unit (benchmark::kMicrosecond);

#ifdef BRAXOBASS_BUNDLE
// The registered name is "ourModule/bass_metal_grind", and the table prints the part after the
// '/'. Each module is registered only when the build defines its bundle macro.
BENCHMARK_CAPTURE (ourModule, bass_metal_grind, BRAXOBASS_BUNDLE, "Metal Grind")->Apply (oversamplingArgs);
#endif
#ifdef BRAXOVOCALS_BUNDLE
BENCHMARK_CAPTURE (ourModule, vocals_rock_scream, BRAXOVOCALS_BUNDLE, "Rock Scream")->Apply (oversamplingArgs);
#endif
#ifdef BRAXOGUITARS_BUNDLE
BENCHMARK_CAPTURE (ourModule, guitars_djent_chug, BRAXOGUITARS_BUNDLE, "Djent Chug")->Apply (oversamplingArgs);
#endif
#ifdef BRAXODRUMS_BUNDLE
// With a null program, no program is selected and the plug-in keeps its current one.
BENCHMARK_CAPTURE (ourModule, drums, BRAXODRUMS_BUNDLE, nullptr)->Apply (oversamplingArgs);
#endif

namespace
{
// The usual console output, and the CPU time of every round kept for the table at the end.
class RatioTableReporter : public benchmark::ConsoleReporter
{
public:
    // Keeps only per-repetition runs without errors, skipping the mean, median and deviation
    // aggregates that repetitions add. Times are grouped by function name and then by argument
    // string. The peers have no arguments, so they land under a single empty-string key.
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                rounds[run.run_name.function_name][run.run_name.args].push_back (run.GetAdjustedCPUTime());
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // An entry in `rounds` exists only after a push_back, so a found entry holds at least one
        // time.
        const auto peers = rounds.find (peersName);
        if (peers == rounds.end() || peers->second.empty())
        {
            std::printf ("\nNo table: the x42 chain did not run.\n");
            return;
        }
        // Every ratio is divided by the median of the peers' rounds.
        const double reference = median (peers->second.begin()->second);

        std::printf ("\nCPU time per block relative to the x42 chain in this run (median of %d rounds;"
                     " in brackets the smallest and largest round)\n\n",
                     (int) peers->second.begin()->second.size());
        std::printf ("%-22s %-18s %-18s %-18s %-18s\n", "module", "1X", "2X", "4X", "8X");
        std::printf ("%-22s %-18s (%.1f us per block)\n", "x42 fil4+darc+dpl", "1.00", reference);
        // The map iterates module names in alphabetical order.
        for (const auto& [name, byFactor] : rounds)
        {
            if (name == peersName)
                continue;
            // If a name has no '/', find returns npos, and npos + 1 wraps to 0, so the whole name
            // is printed.
            std::printf ("%-22s", name.substr (name.find ('/') + 1).c_str());
            for (const char* factor : { "oversampling:0", "oversampling:1", "oversampling:2", "oversampling:3" })
            {
                // An oversampling factor with no successful rounds prints "-".
                const auto found = byFactor.find (factor);
                if (found == byFactor.end())
                {
                    std::printf (" %-18s", "-");
                    continue;
                }
                const auto& times = found->second;
                char cell[64];
                // For example, a median of 450 µs against a reference of 300 µs prints 1.50,
                // followed by the smallest and largest round on the same scale.
                std::snprintf (cell, sizeof (cell), "%.2f (%.2f-%.2f)", median (times) / reference,
                               *std::min_element (times.begin(), times.end()) / reference,
                               *std::max_element (times.begin(), times.end()) / reference);
                std::printf (" %-18s", cell);
            }
            std::printf ("\n");
        }
    }

private:
    // Takes its argument by value so that sorting leaves the stored rounds in order. For an even
    // count it averages the two middle values: {3, 1, 4, 2} sorts to 1 2 3 4 and gives 2.5.
    static double median (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }

    // CPU time per block of each round, by benchmark and argument.
    std::map<std::string, std::map<std::string, std::vector<double>>> rounds;
};
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // Three interleaved rounds unless the command line asks otherwise.
    std::vector<char*> args (argv, argv + argc);
    // These strings live until main returns, because `args` holds pointers into them.
    std::string repetitions = "--benchmark_repetitions=3", interleaved = "--benchmark_enable_random_interleaving=true";
    const auto given = [&] (const char* flag) {
        // `rfind(flag, 0) == 0` tests for a prefix, so a flag given with any value (for example
        // --benchmark_repetitions=5) counts as given. argv[0] is skipped.
        return std::any_of (args.begin() + 1, args.end(), [flag] (const char* a) { return std::string (a).rfind (flag, 0) == 0; });
    };
    if (! given ("--benchmark_repetitions"))
        args.push_back (repetitions.data());
    if (! given ("--benchmark_enable_random_interleaving"))
        args.push_back (interleaved.data());
    int count = (int) args.size();

    // Initialize removes the flags it recognises from args and updates count.
    benchmark::Initialize (&count, args.data());
    RatioTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
