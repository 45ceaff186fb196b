#include "HostedModules.h"
#include "Vst3Checks.h"
#include "Vst3ModuleTest.h"
#include "Vst3ProcessData.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace
{
using host::HostedModule;
using namespace Steinberg;

constexpr double rate = 44100.0;
constexpr int blockSize = 512;

juce::AudioBuffer<float> filledWith (float value, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), value, numSamples);
    return audio;
}

// What a fresh instance's output must not keep: anything it writes differs from this.
constexpr float untouched = 0.25f;

// A bus count with no bus array behind it.
struct NullArrays
{
    const char* name;
    bool inputsNull, outputsNull;
};

const NullArrays nullArrays[] { { "InputsNull", true, false }, { "OutputsNull", false, true }, { "BothNull", true, true } };
void PrintTo (const NullArrays& arrays, std::ostream* os) { *os << arrays.name; }

class NullBusArrays : public host::Vst3ModuleTest<std::tuple<HostedModule, NullArrays>>
{
};

// Handled as no buses in that direction: a fresh instance makes silence of no input, and the
// next well-formed call works as ever.
TEST_P (NullBusArrays, AreNoBusesInThatDirection)
{
    const auto& arrays = std::get<1> (GetParam());
    hit.start (rate, blockSize);

    auto input = host::stereoMusicNoise (blockSize, rate);
    auto output = filledWith (untouched, blockSize);
    host::BusOver in (input), out (output);
    auto data = host::processData (blockSize, arrays.inputsNull ? nullptr : &in.bus, arrays.outputsNull ? nullptr : &out.bus);
    data.numInputs = 1;
    data.numOutputs = 1;
    EXPECT_EQ (host::resultName (hit.processor->process (data)), "kResultOk");
    if (! arrays.outputsNull)
        EXPECT_TRUE (host::bitIdentical (output, filledWith (0.0f, blockSize)));

    auto next = host::stereoMusicNoise (blockSize, rate);
    EXPECT_EQ (host::resultName (hit.process (next)), "kResultOk");
    EXPECT_TRUE (host::allFinite (next));
}

// The same arrays missing from a host's speaker arrangements, before processing starts: an
// argument error, and the instance then starts and plays as ever.
TEST_P (NullBusArrays, AreRefusedAsSpeakerArrangements)
{
    const auto& arrays = std::get<1> (GetParam());
    Vst::SpeakerArrangement stereo[] { Vst::SpeakerArr::kStereo };
    EXPECT_EQ (host::resultName (hit.processor->setBusArrangements (arrays.inputsNull ? nullptr : stereo, 1,
                                                                   arrays.outputsNull ? nullptr : stereo, 1)),
               "kInvalidArgument");

    hit.start (rate, blockSize);
    auto next = host::stereoMusicNoise (blockSize, rate);
    EXPECT_EQ (host::resultName (hit.process (next)), "kResultOk");
    EXPECT_TRUE (host::allFinite (next));
}

INSTANTIATE_TEST_SUITE_P (Modules, NullBusArrays,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (nullArrays)),
                          host::moduleAndCase<NullArrays>);

struct NegativeLength
{
    const char* name;
    int32 numSamples;
};

const NegativeLength negativeLengths[] { { "MinusOne", -1 }, { "MinusBlock", -blockSize }, { "IntMin", INT_MIN } };
void PrintTo (const NegativeLength& length, std::ostream* os) { *os << length.numSamples; }

class NegativeSampleCounts : public host::Vst3ModuleTest<std::tuple<HostedModule, NegativeLength>>
{
};

// Refused before anything is read or written: the buffers stay as they were and the instance
// goes on exactly as one that never got the call.
TEST_P (NegativeSampleCounts, AreRefusedAndTouchNothing)
{
    const auto& length = std::get<1> (GetParam());
    startBoth (rate, blockSize);

    const auto sent = host::stereoMusicNoise (blockSize, rate);
    auto input = sent;
    auto output = filledWith (untouched, blockSize);
    host::BusOver in (input), out (output);
    auto data = host::processData (length.numSamples, &in.bus, &out.bus);
    EXPECT_EQ (host::resultName (hit.processor->process (data)), "kInvalidArgument");
    EXPECT_TRUE (host::bitIdentical (input, sent)) << "input";
    EXPECT_TRUE (host::bitIdentical (output, filledWith (untouched, blockSize))) << "output";

    const auto audio = host::stereoMusicNoise (8 * blockSize, rate);
    EXPECT_TRUE (host::bitIdentical (hit.render (audio, blockSize), reference.render (audio, blockSize)));
}

INSTANTIATE_TEST_SUITE_P (Modules, NegativeSampleCounts,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (negativeLengths)),
                          host::moduleAndCase<NegativeLength>);

struct Setup
{
    const char* name;
    double sampleRate;
    int32 maxSamplesPerBlock;
};

const Setup badSetups[] { { "RateZero", 0.0, 512 },
                          { "RateNegative", -44100.0, 512 },
                          { "RateNaN", std::numeric_limits<double>::quiet_NaN(), 512 },
                          { "RateInf", std::numeric_limits<double>::infinity(), 512 },
                          { "MaxBlockZero", 44100.0, 0 },
                          { "MaxBlockNegative", 44100.0, -1 } };
void PrintTo (const Setup& setup, std::ostream* os) { *os << setup.name; }

// What was set up before the bad call: nothing (JUCE's client starts at 44.1 kHz and 1024), or a
// setup of the host's own.
struct EarlierSetup
{
    const char* name;
    bool byTheHost;
    double sampleRate;
    int32 maxSamplesPerBlock;
};

const EarlierSetup earlierSetups[] { { "FirstSetup", false, 44100.0, 1024 }, { "After48kHz", true, 48000.0, 256 } };
void PrintTo (const EarlierSetup& setup, std::ostream* os) { *os << setup.name; }

class BadSetups : public host::Vst3ModuleTest<std::tuple<HostedModule, Setup, EarlierSetup>>
{
};

// Refused, and the setup before it stays: the instance then plays exactly as one set up only
// with that.
TEST_P (BadSetups, AreRefusedAndTheEarlierSetupStays)
{
    const auto& bad = std::get<1> (GetParam());
    const auto& earlier = std::get<2> (GetParam());

    if (earlier.byTheHost)
        EXPECT_EQ (hit.setup (earlier.sampleRate, earlier.maxSamplesPerBlock), kResultOk);
    EXPECT_EQ (host::resultName (hit.setup (bad.sampleRate, bad.maxSamplesPerBlock)), "kInvalidArgument");
    hit.activate();
    reference.start (earlier.sampleRate, earlier.maxSamplesPerBlock);

    constexpr int calls = 256;
    const auto input = host::stereoMusicNoise (16 * calls, earlier.sampleRate);
    const auto output = hit.render (input, calls);
    EXPECT_TRUE (host::allFinite (output));
    EXPECT_TRUE (host::bitIdentical (output, reference.render (input, calls)));
}

INSTANTIATE_TEST_SUITE_P (Modules, BadSetups,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (badSetups),
                                            testing::ValuesIn (earlierSetups)),
                          [] (const auto& info) {
                              return std::string (std::get<0> (info.param).name) + "_" + std::get<1> (info.param).name + "_"
                                     + std::get<2> (info.param).name;
                          });

// A call longer than the block size announced in setupProcessing.
struct LongCall
{
    int announced, samples;
};
void PrintTo (const LongCall& call, std::ostream* os) { *os << call.samples << " announced " << call.announced; }

class LongerCallsThanAnnounced : public host::Vst3ModuleTest<std::tuple<HostedModule, LongCall>>
{
};

// Played as consecutive pieces of the announced size: bit-identical to a host that sends those
// pieces itself (and, under the sanitizers, no write past the client's buffers).
TEST_P (LongerCallsThanAnnounced, SoundAsCallsOfTheAnnouncedSize)
{
    const auto& call = std::get<1> (GetParam());
    startBoth (rate, call.announced);

    const auto input = host::stereoMusicNoise (3 * 16384, rate);
    EXPECT_TRUE (host::bitIdentical (hit.render (input, call.samples), reference.render (input, call.announced)));
}

INSTANTIATE_TEST_SUITE_P (Modules, LongerCallsThanAnnounced,
                          testing::Combine (testing::ValuesIn (host::hostedModules()),
                                            testing::Values (LongCall { 32, 128 }, LongCall { 32, 16384 }, LongCall { 64, 256 },
                                                             LongCall { 64, 16384 }, LongCall { 512, 2048 },
                                                             LongCall { 512, 16384 })),
                          [] (const auto& info) {
                              const auto& call = std::get<1> (info.param);
                              return std::string (std::get<0> (info.param).name) + "_Announced" + std::to_string (call.announced)
                                     + "_Calls" + std::to_string (call.samples);
                          });
} // namespace
