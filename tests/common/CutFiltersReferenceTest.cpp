/*
 * Checks CutFilters against a literal reimplementation, sample by sample. Both are fed the same
 * seeded noise in blocks of each case's size for about one second at its rate. One pair of cutoffs
 * is used for the first half and another pair afterwards, so the second half runs through a glide.
 * The largest difference must stay within 1e-5 of the largest literal output sample, a bound
 * relative to the signal's level.
 */
#include "dsp/CutFilters.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

namespace
{
// The cut filters written out literally: four trapezoidal state-variable stages stepped one
// sample and one channel at a time, coefficients reloaded at the end of each 16-sample sub-block
// while a cutoff glides. What the fast version must reproduce.
struct LiteralCutFilters
{
    struct Stage
    {
        // m0, m1 and m2 mix input, band-pass and low-pass into the output: high-pass gives x -
        // k*bp - lp, low-pass gives lp alone.
        float a1 = 0, a2 = 0, a3 = 0, m0 = 1, m1 = 0, m2 = 0;
        float ic1[2] {}, ic2[2] {};

        void set (double rate, float f, float k, bool highPass)
        {
            // The cutoff is held between 10 Hz and 0.45 of the rate; at 22050 Hz, 15000 Hz becomes
            // 9922.5 Hz.
            const float limited = f < 10.0f ? 10.0f : std::min (f, (float) (0.45 * rate));
            const float g = (float) std::tan (3.141592653589793 * limited / rate);
            a1 = 1.0f / ((g + k) * g + 1.0f);
            a2 = a1 * g;
            a3 = a2 * g;
            m0 = highPass ? 1.0f : 0.0f;
            m1 = highPass ? -k : 0.0f;
            m2 = highPass ? -1.0f : 1.0f;
        }

        float step (float x, int c)
        {
            // Trapezoidal integrators: each state becomes twice the new output minus its old
            // value, kept separately for channels 0 and 1.
            const float d = x - ic2[c];
            const float bp = a1 * ic1[c] + a2 * d;
            const float lp = ic2[c] + a2 * ic1[c] + a3 * d;
            ic1[c] = 2.0f * bp - ic1[c];
            ic2[c] = 2.0f * lp - ic2[c];
            return m0 * x + m1 * bp + m2 * lp;
        }
    };

    void prepare (double newRate)
    {
        rate = newRate;
        // Clears every stage's state, and restarts both smoothers on a 30 ms multiplicative ramp
        // at the new rate.
        lo1 = lo2 = hi1 = hi2 = Stage {};
        loHz.reset (rate, 0.03);
        hiHz.reset (rate, 0.03);
        firstBlock = true;
    }

    void update()
    {
        // The two stages of a cut share its cutoff and differ only in damping k.
        lo1.set (rate, loHz.getCurrentValue(), 1.8477458f, true);
        lo2.set (rate, loHz.getCurrentValue(), 0.76534516f, true);
        hi1.set (rate, hiHz.getCurrentValue(), 1.8477458f, false);
        hi2.set (rate, hiHz.getCurrentValue(), 0.76534516f, false);
    }

    void process (juce::AudioBuffer<float>& buffer, float loCut, float hiCut)
    {
        // The first block after prepare takes its cutoffs at once instead of gliding from 20 Hz
        // and 20 kHz.
        if (firstBlock)
        {
            loHz.setCurrentAndTargetValue (loCut);
            hiHz.setCurrentAndTargetValue (hiCut);
            firstBlock = false;
            update();
        }
        loHz.setTargetValue (loCut);
        hiHz.setTargetValue (hiCut);

        const int n = buffer.getNumSamples();
        // Only two channels are filtered, because the stage states hold two entries; any further
        // channels pass unchanged.
        const int channels = std::min (buffer.getNumChannels(), 2);
        // Sub-blocks of 16 samples; a block of 100 runs as six of 16 and one of 4. Coefficients
        // are reloaded only while a cutoff glides, at the frequency reached by the sub-block's
        // end.
        for (int o = 0; o < n; o += 16)
        {
            const int len = std::min (16, n - o);
            if (loHz.isSmoothing() || hiHz.isSmoothing())
            {
                loHz.skip (len);
                hiHz.skip (len);
                update();
            }
            // At the range ends a cut is out: its stages are not stepped, so their state stays
            // frozen until it switches back in.
            const bool lowOn = loHz.getCurrentValue() > 20.5f;
            const bool highOn = hiHz.getCurrentValue() < 19999.0f;
            for (int c = 0; c < channels; ++c)
                for (int i = o; i < o + len; ++i)
                {
                    float x = buffer.getSample (c, i);
                    if (lowOn)
                        x = lo2.step (lo1.step (x, c), c);
                    if (highOn)
                        x = hi2.step (hi1.step (x, c), c);
                    buffer.setSample (c, i, x);
                }
        }
    }

    double rate = 44100.0;
    Stage lo1, lo2, hi1, hi2;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> loHz { 20.0f }, hiHz { 20000.0f };
    bool firstBlock = true;
};

struct Case
{
    double rate;
    int channels;
    int blockSize;
    float loCut, hiCut;           // for the first half second
    float laterLoCut, laterHiCut; // then, gliding
};

void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << c.channels << " ch, blocks of " << c.blockSize << ", cuts " << c.loCut << "/" << c.hiCut
        << " then " << c.laterLoCut << "/" << c.laterHiCut << " Hz";
}

class CutFiltersAgainstLiteral : public testing::TestWithParam<Case> {};

TEST_P (CutFiltersAgainstLiteral, SameSamples)
{
    const auto& c = GetParam();
    CutFilters fast;
    LiteralCutFilters literal;
    fast.prepare (c.rate);
    literal.prepare (c.rate);

    juce::Random random (11);
    // Every block is a full blockSize, so the last one may run past total; 96000 Hz in blocks of 7
    // processes 96005 samples.
    const int total = (int) c.rate;
    float worst = 0.0f, largest = 0.0f;
    for (int start = 0; start < total; start += c.blockSize)
    {
        juce::AudioBuffer<float> a (c.channels, c.blockSize);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
                a.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
        juce::AudioBuffer<float> b (a);

        const bool later = start >= total / 2;
        fast.process (a, later ? c.laterLoCut : c.loCut, later ? c.laterHiCut : c.hiCut);
        literal.process (b, later ? c.laterLoCut : c.loCut, later ? c.laterHiCut : c.hiCut);

        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.blockSize; ++i)
            {
                worst = std::max (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
                largest = std::max (largest, std::abs (b.getSample (ch, i)));
            }
    }
    // Relative tolerance, so quiet output after heavy filtering is judged against the loudest
    // literal sample.
    EXPECT_LE (worst, 1.0e-5f * largest);
}

INSTANTIATE_TEST_SUITE_P (Settings, CutFiltersAgainstLiteral, testing::Values (
    Case { 44100.0, 2, 512, 80.0f, 12000.0f, 80.0f, 12000.0f },   // both cuts steady
    Case { 48000.0, 2, 100, 20.0f, 20000.0f, 300.0f, 3000.0f },   // both switched in by a glide
    Case { 96000.0, 1, 7, 150.0f, 19999.0f, 20.0f, 8000.0f },     // mono, low cut gliding out
    Case { 22050.0, 2, 4096, 5.0f, 15000.0f, 1000.0f, 22000.0f }, // limits: 10 Hz and 0.45 of the rate
    Case { 44100.0, 2, 1, 40.0f, 18000.0f, 45.0f, 17000.0f }));   // one sample per block
} // namespace
