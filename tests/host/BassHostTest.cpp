/*
 * Loads the bass VST3 bundle in a host and checks what a host sees. That covers its class info,
 * name and editor, and the bus rule. It also covers the parameter table in host order, latency per
 * rate and oversampling choice, and latency reported after an oversampling change in playback. The
 * output ceiling and finite output at many block sizes, bypass timing, and a long soak of a loud
 * program at two rates complete the checks. BassHost points the shared program-module fixture at
 * the bass bundle, and parameter looks a parameter up by its host name.
 */
#include "MusicLikeNoise.h"
#include "ProgramModuleHost.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
const juce::String bassBundle = BRAXOBASS_BUNDLE;

// Host order, exactly as a host lists them.
const host::ParameterRow bassParameters[] {
    { "Amp Type", "", "CLEAN", "CLEAN", "CRUNCH", "FUZZ" },
    { "Amp Gain", "", "30%", "0%", "50%", "100%" },
    host::amountRow ("Amp Mix"),
    { "Hi Cut", "Hz", "OFF", "1.00 kHz", "6.00 kHz", "OFF" },
    { "Lo Cut", "Hz", "OFF", "OFF", "60 Hz", "300 Hz" },
    host::decibelRow ("Low"),
    { "Low Freq", "Hz", "100 Hz", "40 Hz", "100 Hz", "250 Hz" },
    host::amountRow ("Low Comp"),
    host::decibelRow ("Low Mid"),
    { "Low Mid Freq", "Hz", "400 Hz", "150 Hz", "400 Hz", "1.20 kHz" },
    host::amountRow ("Low Mid Comp"),
    host::decibelRow ("Mid"),
    { "Mid Tone", "Hz", "1.00 kHz", "400 Hz", "1.10 kHz", "3.00 kHz" },
    host::switchRow ("Bright"),
    host::amountRow ("Compress"),
    host::amountRow ("Enhance"),
    host::amountRow ("Saturate"),
    { "Saturate Mode", "", "SMOOTH", "SMOOTH", "WARM", "HARD" },
    host::outputRow,
    host::limitRow,
    host::oversamplingRow,
};

// Hands the bass bundle to the shared fixture, whose tests then run on that plugin.
class BassHost : public host::ProgramModuleHost
{
protected:
    BassHost() : ProgramModuleHost (bassBundle) {}
};

TEST (BassModule, ClassInfo)
{
    host::expectModuleIdentity (bassBundle, { "BRAXO BASS", "1.1.0", "Fx|Distortion|Dynamics|EQ", "Lumenfold BRAXO BASS.vst3" });
}

TEST_F (BassHost, NameAndEditor)
{
    host::expectHostedBasics (*plugin, "BRAXO BASS");
}

TEST_F (BassHost, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    host::expectBusRule (*plugin);
}

TEST_F (BassHost, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    host::expectParameterTable (*plugin, bassParameters, (int) std::size (bassParameters));
}

TEST_F (BassHost, MidToneDefaultSitsBelowItsSkewCentre)
{
    auto& midTone = parameter ("Mid Tone");
    // The default's normalised value must sit between 0.45 and 0.5, just below the middle of the
    // skewed range.
    EXPECT_LT (midTone.getDefaultValue(), 0.5f);
    EXPECT_GT (midTone.getDefaultValue(), 0.45f);
}

// Latency = limiter lookahead (1.5 ms) + the two half-band IIR oversamplers (amp and saturator).
TEST_F (BassHost, LatencyForEveryRateAndOversamplingChoice)
{
    // Rows give latency in samples for choices 0 to 3. At 44.1 kHz choice 0 is the lookahead
    // alone: 1.5 ms × 44100 = 66.15, so 66 samples. Choice 1 adds 8, and choices 2 and 3 add 12 at
    // every rate shown, so those two share one figure. At 48 kHz, 1.5 ms is exactly 72.
    host::expectLatencyTable (*plugin, parameter ("Oversampling"),
                              { { 44100.0, { 66, 74, 78, 78 } },
                                { 48000.0, { 72, 80, 84, 84 } },
                                { 96000.0, { 144, 152, 156, 156 } } });
}

TEST_F (BassHost, OversamplingChangeDuringPlaybackReportsNewLatency)
{
    auto& oversampling = parameter ("Oversampling");
    // Prepared at 44.1 kHz the module starts at 78 samples, the figure of choices 2 and 3.
    EXPECT_EQ (host::prepareAndReadLatency (*plugin, 44100.0, 256, 78), 78);

    host::setParameter (oversampling, host::choiceValue (0, 4));
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    // The change is taken in this block, and the new latency of 66 must then appear without
    // another prepare.
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() == 66; }));
}

TEST_F (BassHost, LoudNoiseNeverPassesTheCeilingAtAnyBlockSize)
{
    // Block sizes run from a single sample to 4096, including the odd size 7.
    expectCeilingAtEveryBlockSize ({ 1, 7, 64, 512, 4096 }, {});
}

TEST_F (BassHost, ProcessesEveryBlockSizeWithoutNaN)
{
    for (const int blockSize : { 1, 7, 512, 4096 })
    {
        // Prepared for 4096, the largest block used, so every block size here stays within what
        // was announced.
        plugin->prepareToPlay (48000.0, 4096);
        juce::Random random (blockSize);
        bool finite = true;
        // Input is noise within ±0.8, and any non-finite sample on either channel clears the flag
        // for the whole run.
        host::run (*plugin, 48000.0, blockSize, 0.5,
                   [&] (int, juce::int64) { return random.nextFloat() * 1.6f - 0.8f; },
                   [&] (const juce::AudioBuffer<float>& b) {
                       for (int ch = 0; ch < b.getNumChannels(); ++ch)
                           for (int i = 0; i < b.getNumSamples(); ++i)
                               finite = finite && std::isfinite (b.getSample (ch, i));
                   });
        EXPECT_TRUE (finite) << "block size " << blockSize;
    }
}
// The host's bypass passes the input on exactly as late as the processed signal would arrive.
TEST_F (BassHost, BypassDelaysByTheReportedLatency)
{
    for (const int choice : { 0, 2, 3 })
    {
        host::setParameter (parameter ("Oversampling"), host::choiceValue (choice, 4));
        const int latency = plugin->getLatencySamples();
        // Re-preparing makes the new choice take effect: 66 samples without oversampling, 78 with
        // it.
        host::prepareAndReadLatency (*plugin, 44100.0, 512, choice == 0 ? 66 : 78);
        ASSERT_EQ (plugin->getLatencySamples(), choice == 0 ? 66 : 78) << "was " << latency;
        host::setParameter (parameter ("Bypass"), 1.0f);

        int arrival = -1, ones = 0;
        juce::int64 offset = 0;
        // A single impulse at sample 10, played in blocks of 100; with choice 0 at 44.1 kHz it
        // must arrive at 10 + 66 = 76.
        host::run (*plugin, 44100.0, 100, 0.05, [] (int, juce::int64 i) { return i == 10 ? 1.0f : 0.0f; },
                   [&] (const juce::AudioBuffer<float>& b) {
                       for (int ch = 0; ch < b.getNumChannels(); ++ch)
                           for (int i = 0; i < b.getNumSamples(); ++i)
                               if (b.getSample (ch, i) != 0.0f)
                               {
                                   ++ones;
                                   arrival = (int) (offset + i);
                               }
                       offset += b.getNumSamples();
                   });
        EXPECT_EQ (arrival, 10 + plugin->getLatencySamples()) << "choice " << choice;
        // Exactly two non-zero samples means one impulse per channel with nothing smeared around
        // it.
        EXPECT_EQ (ones, 2) << "one clean impulse per channel";
        std::cout << "bypass impulse at " << arrival - 10 << " samples, latency " << plugin->getLatencySamples() << std::endl;
        // Bypass is switched off again so the next choice starts processed.
        host::setParameter (parameter ("Bypass"), 0.0f);
    }
}

// Every stage engaged ("Metal Grind", limiter driven) on 10 s of music-like noise, at every
// block size: nothing above the ceiling, nothing that is not a finite normal number, and after the
// loud part a stretch of silence that must not leave subnormal values in the output.
struct SoakCase
{
    double rate;
    int blockSize;
};

class BassSoak : public BassHost, public testing::WithParamInterface<SoakCase> {};

TEST_P (BassSoak, MetalGrindStaysUnderTheCeiling)
{
    const auto [rate, blockSize] = GetParam();
    const auto names = host::programNames (*plugin);
    const int metalGrind = names.indexOf ("Metal Grind");
    ASSERT_GE (metalGrind, 0);
    plugin->setCurrentProgram (metalGrind);
    // Output goes to its top normalised value so the limiter is driven hard.
    host::setParameter (parameter ("Output"), 1.0f);

    // The announced block size is at least 512, even for blocks of 1 or 7.
    plugin->prepareToPlay (rate, juce::jmax (blockSize, 512));
    MusicLikeNoise noise (rate, 2.0f);
    const auto loudSamples = (juce::int64) (10.0 * rate);
    float worst = 0.0f;
    bool finite = true, subnormal = false;
    juce::int64 position = 0;

    // After the loud part the input turns silent, the stretch where subnormal output would show.
    host::run (*plugin, rate, blockSize, 12.0,
               [&] (int ch, juce::int64 i) { return i < loudSamples ? noise.next (ch) : 0.0f; },
               [&] (const juce::AudioBuffer<float>& b) {
                   for (int ch = 0; ch < b.getNumChannels(); ++ch)
                       for (int i = 0; i < b.getNumSamples(); ++i)
                       {
                           const float v = b.getSample (ch, i);
                           finite = finite && std::isfinite (v);
                           subnormal = subnormal || std::fpclassify (v) == FP_SUBNORMAL;
                           worst = juce::jmax (worst, std::abs (v));
                       }
                   position += b.getNumSamples();
               });

    EXPECT_TRUE (finite);
    EXPECT_FALSE (subnormal);
    // 0.966 is about -0.3 dBFS, since 20 log10 (0.966) ≈ -0.30.
    EXPECT_LE (worst, 0.966f);
    EXPECT_GT (worst, 0.8f); // really driven into the limiter
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlockSizes, BassSoak,
                          testing::Values (SoakCase { 44100.0, 1 }, SoakCase { 44100.0, 7 }, SoakCase { 44100.0, 64 },
                                           SoakCase { 44100.0, 512 }, SoakCase { 44100.0, 4096 },
                                           SoakCase { 96000.0, 1 }, SoakCase { 96000.0, 7 }, SoakCase { 96000.0, 64 },
                                           SoakCase { 96000.0, 512 }, SoakCase { 96000.0, 4096 }),
                          [] (const auto& info) {
                              // Each case is named by its rate and block size, such as
                              // 44100Hz_block7.
                              return std::to_string ((int) info.param.rate) + "Hz_block" + std::to_string (info.param.blockSize);
                          });
} // namespace
