#include "AmpStage.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace measure;

namespace
{
constexpr double ampRate = 192000.0; // 4x oversampling at 48 kHz

// Runs the stage over per-channel signals in host-sized blocks.
void render (bbass::AmpStage& stage, std::vector<std::vector<float>>& channels, const bbass::BassSettings& settings,
             int blockSize = 2048)
{
    std::vector<float*> pointers;
    for (auto& c : channels)
        pointers.push_back (c.data());

    const int total = (int) channels[0].size();
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        juce::dsp::AudioBlock<float> block (pointers.data(), pointers.size(), (size_t) start, (size_t) n);
        stage.process (block, settings);
    }
}

bbass::BassSettings ampSettings (int type, float input, float mix)
{
    bbass::BassSettings s;
    s.ampType = type;
    s.input = input;
    s.ampMix = mix;
    return s;
}

struct Voicing
{
    const char* name;
    int type;
    double preHighPassHz, bellHz, bellDb, lowPassHz;
    float driveMin, driveMax;
    bool asymmetric;
};

const Voicing voicings[] = {
    { "CLEAN", 0, 25, 250, 0, 9000, 1, 4, false },
    { "WARM", 1, 30, 250, 2, 5000, 1, 8, true },
    { "CRUNCH", 2, 80, 700, 3, 4500, 2, 25, false },
    { "DISTORTION", 3, 180, 900, 4, 4000, 5, 80, false },
    { "FUZZ", 4, 60, 600, 2, 3000, 10, 150, true },
};

void PrintTo (const Voicing& v, std::ostream* os) { *os << v.name; }

// The wet path's linear part: Butterworth high-pass, bell of Q 0.8, 4th-order Butterworth low-pass.
double voicingFilter (const Voicing& v, double f)
{
    const Prototype p { ampRate };
    return std::abs (p.highPass (f, v.preHighPassHz, 0.7071) * p.bell (f, v.bellHz, 0.8, v.bellDb)
                     * p.lowPass (f, v.lowPassHz, 0.5412) * p.lowPass (f, v.lowPassHz, 1.3066));
}

class AmpVoicing : public testing::TestWithParam<Voicing>
{
};

// A quiet two-tone signal keeps every clipper in its linear region, so the ratio of the two
// tones at the output is the ratio of the voicing's filter response (the drive, the clipper's
// slope and the auto-gain scale both tones alike).
TEST_P (AmpVoicing, SmallSignalResponseFollowsTheVoicingFilters)
{
    const auto& v = GetParam();
    const double reference = 437.0;
    const int settle = (int) (0.2 * ampRate), window = (int) (0.5 * ampRate);
    double worst = 0.0;

    for (double f : { v.preHighPassHz, v.bellHz, v.lowPassHz, 1.6 * v.lowPassHz })
    {
        bbass::AmpStage stage;
        stage.prepare (ampRate);

        auto x = sine (settle + window, reference, ampRate, 5.0e-4f);
        const auto second = sine (settle + window, f, ampRate, 5.0e-4f);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += second[i];

        std::vector<std::vector<float>> channels { x, x };
        render (stage, channels, ampSettings (v.type, 0.0f, 1.0f));

        const double measured = toneAmplitude (channels[0].data(), settle, window, f, ampRate)
                                / toneAmplitude (channels[0].data(), settle, window, reference, ampRate);
        const double expected = voicingFilter (v, f) / voicingFilter (v, reference);
        EXPECT_NEAR (toDb (measured), toDb (expected), 0.05) << v.name << " at " << f << " Hz";
        worst = std::max (worst, std::abs (toDb (measured / expected)));
    }
    std::cout << "[ measured ] " << v.name << " worst response error " << worst << " dB\n";
}

TEST_P (AmpVoicing, GainKnobSpansTheVoicingDriveRange)
{
    const auto& v = GetParam();
    for (auto [input, drive] : { std::pair { 0.0f, v.driveMin }, std::pair { 1.0f, v.driveMax } })
    {
        bbass::AmpStage stage;
        stage.prepare (ampRate);
        std::vector<std::vector<float>> channels { std::vector<float> (64, 0.0f) };
        render (stage, channels, ampSettings (v.type, input, 1.0f));
        EXPECT_EQ (stage.driveRamp.getTargetValue(), drive) << v.name;
        EXPECT_EQ (stage.driveRamp.getCurrentValue(), drive) << v.name;
    }
}

// The auto-gain holds the wet signal (DC included) at the dry signal's RMS.
TEST_P (AmpVoicing, WetLevelMatchesTheDryLevel)
{
    const auto& v = GetParam();
    bbass::AmpStage stage;
    stage.prepare (ampRate);

    const int total = (int) (3.0 * ampRate), window = (int) (0.5 * ampRate);
    const auto x = sine (total, 437.0, ampRate, 0.2f);
    std::vector<std::vector<float>> channels { x, x };
    render (stage, channels, ampSettings (v.type, 0.5f, 1.0f));

    const double dry = rms (x.data(), total - window, window);
    std::cout << "[ measured ] " << v.name << " wet/dry level "
              << toDb (rms (channels[0].data(), total - window, window) / dry) << " dB\n";
    EXPECT_NEAR (toDb (rms (channels[0].data(), total - window, window) / dry), 0.0, 0.1) << v.name;
    EXPECT_NEAR (toDb (rms (channels[1].data(), total - window, window) / dry), 0.0, 0.1) << v.name;
}

TEST_P (AmpVoicing, OnlyAsymmetricCurvesMakeEvenHarmonics)
{
    const auto& v = GetParam();
    bbass::AmpStage stage;
    stage.prepare (ampRate);

    const int settle = (int) (0.5 * ampRate), window = (int) (0.5 * ampRate);
    std::vector<std::vector<float>> channels { sine (settle + window, 437.0, ampRate, 0.3f) };
    render (stage, channels, ampSettings (v.type, 0.5f, 1.0f));

    const double secondDb = toDb (toneAmplitude (channels[0].data(), settle, window, 874.0, ampRate)
                                  / toneAmplitude (channels[0].data(), settle, window, 437.0, ampRate));
    std::cout << "[ measured ] " << v.name << " second harmonic " << secondDb << " dB\n";
    if (v.asymmetric)
        EXPECT_GT (secondDb, -60.0) << v.name;
    else
        EXPECT_LT (secondDb, -90.0) << v.name;
}

INSTANTIATE_TEST_SUITE_P (Voicings, AmpVoicing, testing::ValuesIn (voicings),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (AmpStage, UnknownTypePlaysTheLastVoicing)
{
    const float x0 = 0.25f;
    std::vector<float> outputs;
    for (int type : { 4, 7, -1 })
    {
        bbass::AmpStage stage;
        stage.prepare (ampRate);
        std::vector<std::vector<float>> channels { sine (4096, 437.0, ampRate, x0) };
        render (stage, channels, ampSettings (type, 0.5f, 1.0f));
        outputs.push_back (channels[0].back());
    }
    EXPECT_EQ (outputs[0], outputs[1]);
    EXPECT_EQ (outputs[0], outputs[2]);
}

TEST (AmpStage, MixAtZeroLeavesBlockAndStateUntouched)
{
    bbass::AmpStage stage;
    stage.prepare (ampRate);

    const auto x = sine (8192, 437.0, ampRate, 0.5f);
    std::vector<std::vector<float>> channels { x, x };
    render (stage, channels, ampSettings (3, 1.0f, 0.0f));

    EXPECT_EQ (channels[0], x);
    EXPECT_EQ (channels[1], x);
    for (auto* f : { &stage.preHighPass, &stage.bell, &stage.lowPass1, &stage.lowPass2 })
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE (f->ic1[c] == 0.0f && f->ic2[c] == 0.0f);
    EXPECT_EQ (stage.inputPower, 1.0e-6f);
    EXPECT_EQ (stage.outputPower, 1.0e-6f);
    EXPECT_EQ (stage.autoGain, 1.0f);
}

// The mix only blends: wet and auto-gain do not depend on it. So a stage whose mix ramps up from
// 0 must differ from the dry signal by exactly a linear 30 ms ramp times what a stage snapped to
// full mix adds, sample for sample.
TEST (AmpStage, MixRampsLinearlyOverThirtyMilliseconds)
{
    const auto x = sine ((int) (0.05 * ampRate), 437.0, ampRate, 0.4f);

    bbass::AmpStage ramped, snapped;
    ramped.prepare (ampRate);
    snapped.prepare (ampRate);

    std::vector<std::vector<float>> silentBlock { std::vector<float> (256, 0.0f) };
    render (ramped, silentBlock, ampSettings (2, 0.5f, 0.0f)); // bypassed: no state moves

    std::vector<std::vector<float>> a { x }, b { x };
    render (ramped, a, ampSettings (2, 0.5f, 1.0f), (int) x.size());
    render (snapped, b, ampSettings (2, 0.5f, 1.0f), (int) x.size());

    juce::SmoothedValue<float> ramp;
    ramp.reset (ampRate, 0.03);
    ramp.setTargetValue (1.0f);
    float worst = 0.0f;
    for (int i = 0; i < (int) x.size(); ++i)
    {
        const float m = ramp.getNextValue();
        worst = std::max (worst, std::abs ((a[0][(size_t) i] - x[(size_t) i]) - m * (b[0][(size_t) i] - x[(size_t) i])));
    }
    EXPECT_LT (worst, 1.0e-5f);
}

// Hosts send blocks with no samples. An empty first block still sets where the ramps start (as
// the bypassed first block above does), and an empty block between two others changes nothing.
TEST (AmpStage, EmptyBlocksOnlySetWhereTheRampsStart)
{
    const auto x = sine (6000, 437.0, ampRate, 0.4f);
    const auto bypassed = ampSettings (2, 0.5f, 0.0f), playing = ampSettings (2, 0.5f, 1.0f);

    bbass::AmpStage reference;
    reference.prepare (ampRate);
    std::vector<std::vector<float>> silentBlock { std::vector<float> (256, 0.0f), std::vector<float> (256, 0.0f) };
    render (reference, silentBlock, bypassed);
    std::vector<std::vector<float>> expected { x, x };
    render (reference, expected, playing, 1000);

    bbass::AmpStage stage;
    stage.prepare (ampRate);
    std::vector<std::vector<float>> y { x, x };
    float* channels[] { y[0].data(), y[1].data() };
    juce::dsp::AudioBlock<float> empty (channels, 2, 0, 0);
    stage.process (empty, bypassed);
    for (size_t start = 0; start < x.size(); start += 1000)
    {
        juce::dsp::AudioBlock<float> block (channels, 2, start, 1000);
        stage.process (block, playing);
        stage.process (empty, playing); // the mix is still ramping here
    }
    EXPECT_EQ (y, expected);
}

TEST (AmpStage, SilenceIntoFuzzSettlesOnItsOffsetAtTheAutoGainFloor)
{
    bbass::AmpStage stage;
    stage.prepare (48000.0);
    std::vector<std::vector<float>> channels { std::vector<float> (96000, 0.0f), std::vector<float> (96000, 0.0f) };
    render (stage, channels, ampSettings (4, 0.5f, 1.0f), 512);

    // The curve gives -0.125 for silence; the auto-gain falls to its 0.02 floor.
    EXPECT_NEAR (channels[0].back(), -0.125f * 0.02f, 1.0e-6f);
    EXPECT_NEAR (stage.autoGain, 0.02f, 1.0e-6f);

    // With its target pinned at the floor the auto-gain is a one-pole of 0.999 per sample.
    stage.autoGain = 1.0f;
    std::vector<std::vector<float>> more { std::vector<float> (1000, 0.0f) };
    render (stage, more, ampSettings (4, 0.5f, 1.0f), 512);
    EXPECT_NEAR (more[0].back(), -0.125 * (0.02 + 0.98 * std::pow (0.999, 1000)), 1.0e-5);
}

TEST (AmpStage, SilenceAfterLoudInputReturnsTheAutoGainToUnity)
{
    bbass::AmpStage stage;
    stage.prepare (48000.0);
    std::vector<std::vector<float>> loud { sine (48000, 437.0, 48000.0, 0.9f) };
    render (stage, loud, ampSettings (3, 1.0f, 1.0f), 512);
    ASSERT_LT (stage.autoGain, 0.6f);

    std::vector<std::vector<float>> silence { std::vector<float> (10 * 48000, 0.0f) };
    render (stage, silence, ampSettings (3, 1.0f, 1.0f), 512);
    EXPECT_NEAR (stage.autoGain, 1.0f, 0.01f);
}

// An oversampling change re-prepares the stage; it must then act exactly like a new one.
TEST (AmpStage, RepreparedStageMatchesAFreshOne)
{
    const auto x = sine (20000, 437.0, 96000.0, 0.3f);

    bbass::AmpStage used;
    used.prepare (192000.0);
    std::vector<std::vector<float>> before { x, x };
    render (used, before, ampSettings (1, 0.9f, 0.7f));
    render (used, before, ampSettings (3, 0.1f, 0.2f)); // leaves ramps pending

    used.prepare (96000.0);
    bbass::AmpStage fresh;
    fresh.prepare (96000.0);

    std::vector<std::vector<float>> a { x, x }, b { x, x };
    render (used, a, ampSettings (4, 0.6f, 0.8f), 1000);
    render (fresh, b, ampSettings (4, 0.6f, 0.8f), 1000);
    EXPECT_EQ (a, b);
}

// The stage works through its block in runs; the block size must not change a single sample.
TEST (AmpStage, BlockSizeDoesNotChangeTheSound)
{
    const auto x = sine (5000, 437.0, ampRate, 0.4f);
    std::vector<std::vector<float>> reference { x, x };
    bbass::AmpStage stage;
    stage.prepare (ampRate);
    render (stage, reference, ampSettings (2, 0.7f, 0.9f), 4096);

    for (int blockSize : { 1, 63, 64, 65, 1000 })
    {
        std::vector<std::vector<float>> y { x, x };
        bbass::AmpStage other;
        other.prepare (ampRate);
        render (other, y, ampSettings (2, 0.7f, 0.9f), blockSize);
        EXPECT_EQ (y, reference) << blockSize;
    }
}

TEST (AmpStage, ProcessesAtMostTwoChannels)
{
    bbass::AmpStage stage;
    stage.prepare (ampRate);
    const auto x = sine (4096, 437.0, ampRate, 0.5f);
    std::vector<std::vector<float>> channels { x, x, x };
    render (stage, channels, ampSettings (3, 0.5f, 1.0f));

    EXPECT_NE (channels[0], x);
    EXPECT_EQ (channels[0], channels[1]);
    EXPECT_EQ (channels[2], x);
}
} // namespace
