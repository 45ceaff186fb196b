#include "dsp/EqShapes.h"
#include "dsp/SplitBandDeEsser.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

using namespace measure;

namespace
{
constexpr double rate = 48000.0;
constexpr SplitBandDeEsser::Voicing voicing { 0.0005, 0.050, 10.0f, 0.6f, 0.8f, 12.0f };

SplitBandDeEsser makeDeEsser()
{
    SplitBandDeEsser d { voicing };
    d.prepare (rate);
    EqShapes::setButterworthHighPass (d.band, 5500.0f);
    return d;
}

// Runs the channels through in runs of 16 samples, as a chain does.
template <int numChannels>
void runAs (SplitBandDeEsser& d, std::vector<std::vector<float>>& x, float amount)
{
    for (size_t start = 0; start < x[0].size(); start += 16)
    {
        if (start % 512 == 0)
            d.beginBlock (amount, rate);
        const int length = (int) std::min<size_t> (16, x[0].size() - start);
        float run[numChannels][16];
        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (x[(size_t) ch].begin() + (long) start, length, run[ch]);
        d.processRun (run, length);
        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (run[ch], length, x[(size_t) ch].begin() + (long) start);
    }
}

void run (SplitBandDeEsser& d, std::vector<std::vector<float>>& x, float amount)
{
    if (x.size() == 2)
        runAs<2> (d, x, amount);
    else
        runAs<1> (d, x, amount);
}

std::vector<float> mix (std::vector<float> a, const std::vector<float>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
    return a;
}

// The louder channel drives both: a channel whose own band is far below its own signal is still
// cut when the other channel is sibilant, by the same factor at the band's frequencies.
TEST (SplitBandDeEsser, StereoDetectorsAreLinked)
{
    const int n = (int) rate / 2;
    const auto sibilant = sine (n, 8000.0, rate, 0.5f);
    const auto quietSibilance = sine (n, 8000.0, rate, 0.05f);
    const auto body = mix (sine (n, 300.0, rate, 0.9f), quietSibilance);

    auto linked = makeDeEsser();
    std::vector<std::vector<float>> stereo { sibilant, body };
    run (linked, stereo, 1.0f);

    auto alone = makeDeEsser();
    std::vector<std::vector<float>> mono { body };
    run (alone, mono, 1.0f);

    const int start = n / 2, length = n / 2;
    const double cutLeft = toDb (toneAmplitude (stereo[0].data(), start, length, 8000.0, rate) / 0.5);
    const double cutRight = toDb (toneAmplitude (stereo[1].data(), start, length, 8000.0, rate) / 0.05);
    const double cutAlone = toDb (toneAmplitude (mono[0].data(), start, length, 8000.0, rate) / 0.05);
    std::cout << "[ measured ] 8 kHz: sibilant channel " << cutLeft << " dB, other channel " << cutRight
              << " dB, other channel alone " << cutAlone << " dB\n";

    EXPECT_GT (linked.grDb, 3.0f);
    EXPECT_LT (cutLeft, -1.0);
    EXPECT_NEAR (cutRight, cutLeft, 0.05);
    EXPECT_NEAR (cutAlone, 0.0, 0.01);
    EXPECT_LT (alone.grDb, 1.0e-3f);
}

// Switched off, the reduction is 0 at once and the audio passes untouched, while the envelopes
// keep their values for when it comes back.
TEST (SplitBandDeEsser, OffPassesAudioAndKeepsTheEnvelopes)
{
    const int n = (int) rate / 4;
    auto d = makeDeEsser();
    std::vector<std::vector<float>> x { sine (n, 9000.0, rate, 0.5f) };
    run (d, x, 0.8f);
    ASSERT_GT (d.grDb, 5.0f);
    const float bandEnv = d.bandEnv[0], fullEnv = d.fullEnv[0];

    std::vector<std::vector<float>> y { sine (n, 9000.0, rate, 0.5f) };
    const auto input = y[0];
    run (d, y, 0.0f);
    EXPECT_EQ (y[0], input);
    EXPECT_EQ (d.grDb, 0.0f);
    EXPECT_EQ (d.bandEnv[0], bandEnv);
    EXPECT_EQ (d.fullEnv[0], fullEnv);
}
} // namespace
