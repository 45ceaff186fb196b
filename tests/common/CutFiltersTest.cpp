#include "dsp/CutFilters.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
using Complex = std::complex<double>;
constexpr double pi = 3.141592653589793;

// The analogue 4th-order prototypes, two sections each, mapped by the prewarped bilinear
// transform: digital frequency f sits at w = tan (pi f / rate) / tan (pi fc / rate).
Complex section (double w, double k, bool highPass)
{
    const Complex s (0.0, w);
    return (highPass ? s * s : Complex (1.0)) / (s * s + k * s + 1.0);
}

double prototypeDb (double f, double rate, float loCut, float hiCut)
{
    Complex h (1.0);
    const double t = std::tan (pi * f / rate);
    if (loCut > CutFilters::lowCutOffBelow)
    {
        const double w = t / std::tan (pi * SvfStage::limitFrequency (loCut, rate) / rate);
        h *= section (w, CutFilters::k1, true) * section (w, CutFilters::k2, true);
    }
    if (hiCut < CutFilters::highCutOffAbove)
    {
        const double w = t / std::tan (pi * SvfStage::limitFrequency (hiCut, rate) / rate);
        h *= section (w, CutFilters::k1, false) * section (w, CutFilters::k2, false);
    }
    return 20.0 * std::log10 (std::abs (h));
}

std::vector<float> impulseResponse (double rate, float loCut, float hiCut, int length)
{
    CutFilters filters;
    filters.prepare (rate);
    juce::AudioBuffer<float> buffer (1, length);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);

    for (int start = 0; start < length; start += 512)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 1, start, juce::jmin (512, length - start));
        filters.process (block, loCut, hiCut);
    }
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + length };
}

double measuredDb (const std::vector<float>& ir, double f, double rate)
{
    // Rotating phasor, re-anchored now and then so its rounding cannot drift.
    const double w = 2.0 * pi * f / rate;
    const Complex rotation = std::polar (1.0, -w);
    Complex sum, phasor (1.0);
    for (size_t n = 0; n < ir.size(); ++n)
    {
        if ((n & 4095) == 0)
            phasor = std::polar (1.0, -w * (double) n);
        sum += (double) ir[n] * phasor;
        phasor *= rotation;
    }
    return 20.0 * std::log10 (std::abs (sum));
}

struct ResponseCase
{
    double rate;
    float loCut, hiCut;
};

void PrintTo (const ResponseCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, low cut " << c.loCut << ", high cut " << c.hiCut;
}

class CutFilterResponse : public testing::TestWithParam<ResponseCase> {};

double worstErrorDb = 0.0, worstErrorAbove40Db = 0.0;

// Down to -80 dB the filter must sit on the prototype; below that float rounding may show, but
// the response must stay down there.
TEST_P (CutFilterResponse, FollowsTheFourthOrderPrototype)
{
    const auto c = GetParam();
    const auto ir = impulseResponse (c.rate, c.loCut, c.hiCut, (int) (0.5 * c.rate));

    std::vector<double> frequencies;
    for (int i = 0; i <= 60; ++i)
        frequencies.push_back (10.0 * std::pow (0.45 * c.rate / 10.0, i / 60.0));
    frequencies.push_back (c.loCut);
    frequencies.push_back (c.hiCut);

    double worst = 0.0, worstAbove40 = 0.0;
    for (const auto f : frequencies)
    {
        if (f > 0.45 * c.rate)
            continue;
        const double expected = prototypeDb (f, c.rate, c.loCut, c.hiCut);
        const double measured = measuredDb (ir, f, c.rate);
        if (expected >= -80.0)
        {
            EXPECT_NEAR (measured, expected, 0.1) << "at " << f << " Hz";
            worst = std::max (worst, std::abs (measured - expected));
            if (expected >= -40.0)
                worstAbove40 = std::max (worstAbove40, std::abs (measured - expected));
        }
        else
        {
            EXPECT_LT (measured, -79.9) << "at " << f << " Hz";
        }
    }
    worstErrorDb = std::max (worstErrorDb, worst);
    worstErrorAbove40Db = std::max (worstErrorAbove40Db, worstAbove40);
    std::cout << "[ measured ] worst error " << worst << " dB, " << worstAbove40 << " dB where above -40 dB"
              << " (all cases so far: " << worstErrorDb << " dB, " << worstErrorAbove40Db << " dB)\n";
}

std::vector<ResponseCase> responseCases()
{
    std::vector<ResponseCase> cases;
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const float lo : { 30.0f, 100.0f, 1000.0f, 8000.0f })
            cases.push_back ({ rate, lo, 20000.0f });
        for (const float hi : { 200.0f, 1000.0f, 10000.0f, 19000.0f })
            cases.push_back ({ rate, 20.0f, hi });
    }
    cases.push_back ({ 48000.0, 80.0f, 12000.0f });
    cases.push_back ({ 44100.0, 1000.0f, 1200.0f });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Cutoffs, CutFilterResponse, testing::ValuesIn (responseCases()));

struct PassCase
{
    float loCut, hiCut;
};

class CutFiltersSwitchedOut : public testing::TestWithParam<PassCase> {};

// At the ends of their ranges both cuts are out and every channel passes bit for bit, whatever
// the block sizes.
TEST_P (CutFiltersSwitchedOut, PassAudioBitExact)
{
    const auto c = GetParam();
    CutFilters filters;
    filters.prepare (48000.0);

    juce::AudioBuffer<float> input (3, 3000);
    fillNoise (input, 1.0f);
    juce::AudioBuffer<float> buffer (input);

    int start = 0;
    for (const int size : { 0, 1, 15, 16, 17, 100, 512, 2339 })
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 3, start, size);
        filters.process (block, c.loCut, c.hiCut);
        start += size;
    }
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_TRUE (sameSamples (buffer, input, ch)) << "channel " << ch;
}

INSTANTIATE_TEST_SUITE_P (RangeEnds, CutFiltersSwitchedOut,
                          testing::Values (PassCase { 20.0f, 20000.0f }, PassCase { 20.5f, 19999.0f },
                                           PassCase { 10.0f, 25000.0f }));

struct ClampCase
{
    double rate;
    float loCut, hiCut;            // what is asked for
    float clampedLo, clampedHi;    // what must be filtered at
};

class CutFilterClamp : public testing::TestWithParam<ClampCase> {};

TEST_P (CutFilterClamp, FiltersAtTheLimitedFrequency)
{
    const auto c = GetParam();
    juce::AudioBuffer<float> input (2, 4096);
    fillNoise (input, 0.5f);
    juce::AudioBuffer<float> asked (input), limited (input);

    CutFilters a, b;
    a.prepare (c.rate);
    b.prepare (c.rate);
    a.process (asked, c.loCut, c.hiCut);
    b.process (limited, c.clampedLo, c.clampedHi);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_TRUE (sameSamples (asked, limited, ch));
        EXPECT_FALSE (sameSamples (asked, input, ch)) << "the filter did not run";
    }
}

INSTANTIATE_TEST_SUITE_P (Limits, CutFilterClamp, testing::Values (
    ClampCase { 22050.0, 20.0f, 15000.0f, 20.0f, 9922.5f },
    ClampCase { 22050.0, 15000.0f, 20000.0f, 9922.5f, 20000.0f },
    ClampCase { 44100.0, 20.0f, 5.0f, 20.0f, 10.0f },
    ClampCase { 44100.0, 20.0f, 0.5f, 20.0f, 10.0f }));

// Only the first two channels are filtered, each with its own state.
TEST (CutFilters, FilterTwoChannelsAndLeaveTheRest)
{
    juce::AudioBuffer<float> input (3, 2048);
    fillNoise (input, 0.5f);
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample (1, i, input.getSample (0, i));

    juce::AudioBuffer<float> buffer (input);
    CutFilters filters;
    filters.prepare (44100.0);
    filters.process (buffer, 300.0f, 3000.0f);

    EXPECT_FALSE (sameSamples (buffer, input, 0));
    EXPECT_TRUE (sameSamples (buffer, input, 2));
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;

    juce::AudioBuffer<float> mono (1, 2048);
    mono.copyFrom (0, 0, input, 0, 0, 2048);
    CutFilters monoFilters;
    monoFilters.prepare (44100.0);
    monoFilters.process (mono, 300.0f, 3000.0f);
    EXPECT_TRUE (sameSamples (mono, buffer, 0));
}

// A cut that is switched out keeps its state as it was and carries on from there when switched
// in again; prepare clears it, and the first block after prepare takes its own cutoffs at once.
TEST (CutFilters, FreezeASwitchedOutCutAndSnapAfterPrepare)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> noise (2, 8192);
    fillNoise (noise, 0.5f);

    CutFilters filters;
    filters.prepare (rate);
    filters.process (noise, 20.0f, 500.0f);
    filters.process (noise, 20.0f, 20000.0f);   // glides up and switches out within 30 ms

    const auto frozen = filters.hiCut2;
    ASSERT_NE (frozen.ic2[0], 0.0f);
    juce::AudioBuffer<float> more (2, 4096);
    fillNoise (more, 0.5f, 99);
    juce::AudioBuffer<float> copy (more);
    filters.process (more, 20.0f, 20000.0f);
    EXPECT_TRUE (sameSamples (more, copy, 0));
    EXPECT_EQ (filters.hiCut2.ic1[0], frozen.ic1[0]);
    EXPECT_EQ (filters.hiCut2.ic2[1], frozen.ic2[1]);

    juce::AudioBuffer<float> fresh (more), reused (more);
    CutFilters freshFilters;
    freshFilters.prepare (rate);
    freshFilters.process (fresh, 250.0f, 2000.0f);
    filters.prepare (rate);
    filters.process (reused, 250.0f, 2000.0f);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_TRUE (sameSamples (reused, fresh, ch));
}

// A move of the low cut glides geometrically over 30 ms in 16-sample steps, and the cut
// switches in with the first sub-block whose end frequency passes 20.5 Hz.
TEST (CutFilters, GlideGeometricallyInSixteenSampleSteps)
{
    constexpr double rate = 44100.0;
    constexpr int rampLength = 1323;
    CutFilters filters;
    filters.prepare (rate);

    juce::AudioBuffer<float> input (2, 4096);
    fillNoise (input, 0.5f);
    juce::AudioBuffer<float> buffer (input);

    juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 2, 0, 64);
    filters.process (first, 20.0f, 20000.0f);

    const double ratio = std::pow (100.0 / 20.0, 1.0 / rampLength);
    int done = 0;
    for (int start = 64; start < 64 + 1400; start += 16)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, 16);
        filters.process (block, 100.0f, 20000.0f);
        done += 16;
        const double expected = done >= rampLength ? 100.0 : 20.0 * std::pow (ratio, done);
        ASSERT_NEAR (filters.loCutHz.getCurrentValue(), expected, expected * 1.0e-5) << "after " << done;
    }

    // 20 x 5^(16/1323) = 20.39 Hz: the first sub-block of the glide still passes untouched.
    for (int i = 64; i < 80; ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i)) << i;
    EXPECT_NE (buffer.getSample (0, 95), input.getSample (0, 95));

    // A block of 100 samples advances the glide in sub-blocks of 16 and then 4.
    filters.process (buffer, 1000.0f, 20000.0f);
    juce::AudioBuffer<float> hundred (buffer.getArrayOfWritePointers(), 2, 0, 100);
    const double from = filters.loCutHz.getCurrentValue();
    filters.process (hundred, 500.0f, 20000.0f);
    const double expected = from * std::pow (500.0 / from, 100.0 / rampLength);
    EXPECT_NEAR (filters.loCutHz.getCurrentValue(), expected, expected * 1.0e-5);
}

// The glide is heard: a 1 kHz tone under a low cut moving from 30 Hz to 3 kHz fades along the
// response of the geometric glide, not at once and not along a linear one.
TEST (CutFilters, ToneFollowsTheGeometricGlide)
{
    constexpr double rate = 48000.0, tone = 1000.0;
    constexpr int start = 4800, period = 48;
    const int n = start + 2400;
    juce::AudioBuffer<float> buffer (1, n);
    for (int i = 0; i < n; ++i)
        buffer.setSample (0, i, (float) std::sin (2.0 * pi * tone * i / rate));

    CutFilters filters;
    filters.prepare (rate);
    juce::AudioBuffer<float> before (buffer.getArrayOfWritePointers(), 1, 0, start);
    juce::AudioBuffer<float> after (buffer.getArrayOfWritePointers(), 1, start, n - start);
    filters.process (before, 30.0f, 20000.0f);
    filters.process (after, 3000.0f, 20000.0f);

    for (const int ms : { 5, 10, 15, 20, 40 })
    {
        const int centre = start + ms * 48;
        const double cutoff = 30.0 * std::pow (100.0, juce::jmin (ms, 30) / 30.0);
        const double expected = prototypeDb (tone, rate, (float) cutoff, 20000.0f);
        const double level = 20.0 * std::log10 (std::sqrt (2.0) * buffer.getRMSLevel (0, centre - period / 2, period));
        EXPECT_NEAR (level, expected, 1.5) << ms << " ms into the glide, cut at " << cutoff << " Hz";
    }
}
} // namespace
