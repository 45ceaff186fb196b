#include "dsp/PeakCompressor.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

PeakCompressor makeCompressor()
{
    PeakCompressor c { 0.008, 0.120 };
    c.reset();
    return c;
}

// Feeds `seconds` of a stereo square wave of the given amplitude (its peak and its sum of squares
// are constant, so the detector settles exactly on the level); returns the last gain applied.
float drive (PeakCompressor& c, float amount, float amplitude, double seconds)
{
    float gain = 1.0f;
    const int n = (int) (seconds * rate);
    for (int i = 0; i < n; ++i)
    {
        if (i % blockSize == 0)
            c.beginBlock (amount, rate);
        if (c.on)
            gain = c.process (amplitude, 2.0f * amplitude * amplitude);
    }
    return gain;
}

struct CurveCase
{
    float amount;
    double levelDb;
};

void PrintTo (const CurveCase& c, std::ostream* os) { *os << "amount " << c.amount << ", level " << c.levelDb << " dB"; }

class PeakCompressorCurve : public testing::TestWithParam<CurveCase> {};

// Threshold -30 x amount dB, ratio 4 x amount + 2, a 6 dB quadratic knee around the threshold;
// the make-up then brings the settled level back to the input's, up to +32 dB (x 40).
TEST_P (PeakCompressorCurve, SettlesOnTheStaticCurveWithMakeUp)
{
    const auto c = GetParam();
    auto comp = makeCompressor();
    const auto amplitude = (float) std::pow (10.0, c.levelDb / 20.0);
    const float gain = drive (comp, c.amount, amplitude, 6.0);

    const double over = c.levelDb + 30.0 * c.amount;
    const double slope = 1.0 - 1.0 / (4.0 * c.amount + 2.0);
    const double expectedGr = over > 3.0 ? slope * over : over > -3.0 ? slope * (over + 3.0) * (over + 3.0) / 12.0 : 0.0;
    EXPECT_NEAR (comp.grDb, expectedGr, 1.0e-3);

    // The 400 ms means and the 300 ms make-up are single-precision one-poles, which come to rest
    // up to about 0.1 % short of their targets (0.01 dB).
    const double expectedMakeUpDb = std::min (expectedGr, 20.0 * std::log10 (40.0));
    EXPECT_NEAR (20.0 * std::log10 (gain), expectedMakeUpDb - expectedGr, 0.02);
    std::cout << "[ measured ] reduction " << comp.grDb << " dB, output " << 20.0 * std::log10 (gain) << " dB\n";
}

INSTANTIATE_TEST_SUITE_P (Levels, PeakCompressorCurve, testing::Values (
    CurveCase { 0.5f, -30.0 }, CurveCase { 0.5f, -18.5 }, CurveCase { 0.5f, -17.0 }, CurveCase { 0.5f, -15.0 },
    CurveCase { 0.5f, -13.0 }, CurveCase { 0.5f, -12.0 }, CurveCase { 0.5f, -5.0 }, CurveCase { 0.1f, 0.0 },
    CurveCase { 1.0f, -20.0 }, CurveCase { 1.0f, 6.0 }, CurveCase { 1.0f, 12.0 }));

// Once the input's mean square falls to 1e-7 the make-up holds, even though the quiet signal
// that follows would pull it back towards 1; switched off, everything returns to rest.
TEST (PeakCompressor, MakeUpHoldsOnSilenceAndResetsWhenOff)
{
    auto comp = makeCompressor();
    drive (comp, 1.0f, 0.5f, 4.0);
    const float loudMakeUp = comp.makeUp.gain;
    ASSERT_GT (loudMakeUp, 9.9f); // 20 dB of reduction

    float heldMakeUp = 0.0f;
    for (int i = 0; i < (int) (12.0 * rate); ++i)
    {
        if (i % blockSize == 0)
            comp.beginBlock (1.0f, rate);
        comp.process (1.0e-4f, 2.0e-8f);
        if (heldMakeUp == 0.0f && comp.makeUp.inPower <= 1.0e-7f)
            heldMakeUp = comp.makeUp.gain;
    }
    ASSERT_GT (heldMakeUp, 0.0f) << "the input power never reached the silence floor";
    EXPECT_EQ (comp.makeUp.gain, heldMakeUp);
    EXPECT_GT (heldMakeUp, 2.0f);
    EXPECT_LT (comp.grDb, 1.0e-6f);

    comp.beginBlock (0.0f, rate);
    EXPECT_FALSE (comp.on);
    EXPECT_EQ (comp.levelDb, -120.0f);
    EXPECT_EQ (comp.grDb, 0.0f);
    EXPECT_EQ (comp.makeUp.gain, 1.0f);
    EXPECT_EQ (comp.makeUp.inPower, 0.0f);
    EXPECT_EQ (comp.makeUp.outPower, 0.0f);
}
} // namespace
