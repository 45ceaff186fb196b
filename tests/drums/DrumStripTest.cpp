#include "DrumStartingPoint.h"
#include "DrumStrip.h"
#include "DrumTestSupport.h"
#include "ScalarDrumStrip.h"
#include "SignalAnalysis.h"
#include "../common/TestSignals.h"

#include <gtest/gtest.h>

using braxo::DrumSettings;
using braxo::DrumStrip;
using drumtest::runSignal;
using measure::pi;
using measure::toDb;

namespace
{
double responseDb (const std::vector<float>& impulseResponse, double frequency, double rate)
{
    return toDb (std::abs (measure::responseAt (impulseResponse, frequency, rate)));
}

std::vector<float> impulseResponse (const DrumSettings& settings, double rate, int length)
{
    DrumStrip strip;
    strip.prepare (rate, 2);
    return runSignal (2, length, 512, [] (int i) { return i == 0 ? 1.0f : 0.0f; },
                      [&] (juce::AudioBuffer<float>& b) { strip.process (b, settings); });
}

// Runs a constant level through the strip for `seconds`, in blocks of 256.
void runDc (DrumStrip& strip, const DrumSettings& settings, float level, double seconds, double rate)
{
    runSignal (2, (int) std::lround (seconds * rate), 256, [=] (int) { return level; },
               [&] (juce::AudioBuffer<float>& b) { strip.process (b, settings); });
}

// Runs exactly `numSamples` of a constant level in one block.
void runDcSamples (DrumStrip& strip, const DrumSettings& settings, float level, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), level, numSamples);
    strip.process (buffer, settings);
}

// A one-pole follower's time constant from two of its distances to the value it settles on,
// `samples` apart.
double timeConstantMs (double before, double after, int samples, double rate)
{
    return 1000.0 * (double) samples / rate / std::log (before / after);
}
} // namespace

TEST (DrumStrip, EverythingOffPassesAudioUnchangedAndPhaseInvertsExactly)
{
    for (const bool phase : { false, true })
    {
        DrumSettings settings;
        settings.phase = phase;
        DrumStrip strip;
        strip.prepare (48000.0, 2);

        juce::AudioBuffer<float> input (2, 4000);
        fillNoise (input, 0.9f);
        auto output = input;
        const float gr = strip.process (output, settings);

        EXPECT_EQ (gr, 0.0f);
        const float sign = phase ? -1.0f : 1.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (c, i), sign * input.getSample (c, i)) << "phase " << phase;
    }
}

TEST (DrumStrip, ChannelsBeyondTheSecondPassUntouched)
{
    DrumSettings settings;
    settings.lowCut = 200.0f;
    settings.mid = 6.0f;
    settings.tight = 1.0f;
    settings.smooth = 1.0f;
    settings.comp = 1.0f;
    settings.phase = true;

    DrumStrip strip;
    strip.prepare (48000.0, 4);
    juce::AudioBuffer<float> input (4, 2048);
    fillNoise (input, 0.8f);
    auto output = input;
    strip.process (output, settings);

    EXPECT_FALSE (sameSamples (input, output, 0));
    EXPECT_FALSE (sameSamples (input, output, 1));
    EXPECT_TRUE (sameSamples (input, output, 2));
    EXPECT_TRUE (sameSamples (input, output, 3));
}

// Each cut is two trapezoidal sections with the Butterworth Q pair; the switch-off points sit
// at the ends of the knobs' ranges.
TEST (DrumStrip, CutsFollowTheFourthOrderButterworthPrototype)
{
    struct Case { float lowCut, highCut; bool lowOn, highOn; };
    const Case cases[] {
        { 20.0f, 22000.0f, false, false },
        { 20.5f, 21999.0f, false, false },
        { 21.0f, 22000.0f, true, false },
        { 120.0f, 22000.0f, true, false },
        { 20.0f, 21998.0f, false, true },
        { 20.0f, 4000.0f, false, true },
        { 300.0f, 8000.0f, true, true },
    };
    const measure::Prototype prototype { 48000.0 };
    const double rate = prototype.rate;

    for (const auto& c : cases)
    {
        DrumSettings settings;
        settings.lowCut = c.lowCut;
        settings.highCut = c.highCut;
        const auto ir = impulseResponse (settings, rate, 65536);

        if (! c.lowOn && ! c.highOn)
        {
            EXPECT_EQ (ir[0], 1.0f);
            EXPECT_EQ (*std::max_element (ir.begin() + 1, ir.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }), 0.0f);
            continue;
        }

        for (const double f : { 15.0, 30.0, 60.0, 120.0, 250.0, 1000.0, 4000.0, 8000.0, 12000.0, 20000.0 })
        {
            std::complex<double> expected = 1.0;
            if (c.lowOn)
                expected *= prototype.highPass (f, c.lowCut, 0.5412) * prototype.highPass (f, c.lowCut, 1.3066);
            if (c.highOn)
                expected *= prototype.lowPass (f, c.highCut, 0.5412) * prototype.lowPass (f, c.highCut, 1.3066);
            const double want = toDb (std::abs (expected));
            if (want < -80.0)
                continue; // below what a float impulse response resolves
            EXPECT_NEAR (responseDb (ir, f, rate), want, 0.02) << c.lowCut << " / " << c.highCut << " Hz at " << f;
        }
    }
}

TEST (DrumStrip, MidBellFollowsItsPrototypeAndSwitchesOffAtZero)
{
    struct Case { float gainDb, frequency; };
    const Case cases[] { { 6.0f, 1000.0f }, { -12.0f, 150.0f }, { 12.0f, 8000.0f }, { -3.0f, 400.0f }, { 0.01f, 1000.0f } };
    const measure::Prototype prototype { 44100.0 };
    const double rate = prototype.rate;

    for (const auto& c : cases)
    {
        DrumSettings settings;
        settings.mid = c.gainDb;
        settings.midFreq = c.frequency;
        const auto ir = impulseResponse (settings, rate, 32768);

        const bool on = std::abs (c.gainDb) > 0.01f;
        for (const double f : { 50.0, 0.5 * c.frequency, (double) c.frequency, 1.5 * c.frequency, 15000.0 })
        {
            const auto h = prototype.bell (f, c.frequency, 0.9, c.gainDb);
            EXPECT_NEAR (responseDb (ir, f, rate), on ? toDb (std::abs (h)) : 0.0, 0.02)
                << c.gainDb << " dB at " << c.frequency << " Hz, measured at " << f;
        }
        if (on)
            EXPECT_NEAR (responseDb (ir, c.frequency, rate), c.gainDb, 0.02);
    }
}

// The drum choice acts only here: tail release and, in the normal mode, the compressor's attack
// and release. Each is measured as the time constant of the follower it drives.
TEST (DrumStrip, TimeConstantsPerDrumType)
{
    struct Case { int drum; bool slam; double tailRelease, attack, release; };
    const Case cases[] {
        { 0, false, 260, 15, 120 }, { 1, false, 140, 8, 100 }, { 2, false, 100, 5, 80 },
        { 3, false, 320, 12, 150 }, { 4, false, 70, 3, 60 },   { 5, false, 180, 10, 140 },
        { 6, false, 220, 5, 90 },   { 7, false, 180, 20, 150 }, { 8, false, 180, 20, 150 },
        { -1, false, 180, 20, 150 }, { 0, true, 260, 0.3, 45 }, { 4, true, 70, 0.3, 45 },
    };
    const double rate = 192000.0;
    const auto samples = [rate] (double ms) { return (int) std::lround (ms * 0.001 * rate); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "drum " << c.drum << (c.slam ? " slam" : ""));

        // Tail: the slow envelope after a full-scale level falls to silence.
        {
            DrumSettings settings;
            settings.drum = c.drum;
            settings.tight = 1.0f;
            settings.tightFreq = 400.0f;
            DrumStrip strip;
            strip.prepare (rate, 2);
            runDc (strip, settings, 1.0f, 1.0, rate);
            runDcSamples (strip, settings, 0.0f, samples (20.0));
            const double slowBefore = strip.tailSlowEnv[0], fastBefore = strip.tailFastEnv[0];
            runDcSamples (strip, settings, 0.0f, samples (c.tailRelease));
            EXPECT_NEAR (timeConstantMs (slowBefore, strip.tailSlowEnv[0], samples (c.tailRelease), rate),
                         c.tailRelease, 0.005 * c.tailRelease);
            EXPECT_NEAR (timeConstantMs (fastBefore, strip.tailFastEnv[0], samples (c.tailRelease), rate), 25.0, 0.2);
        }

        // Compressor: full scale against the threshold at Comp 1, then silence.
        DrumSettings settings;
        settings.drum = c.drum;
        settings.comp = 1.0f;
        settings.slam = c.slam;
        const double target = c.slam ? 0.95 * 40.0 : (1.0 - 1.0 / 6.0) * 30.0;

        DrumStrip strip;
        strip.prepare (rate, 2);
        runDcSamples (strip, settings, 1.0f, samples (1.5)); // the 0.1 ms level attack has settled
        const double before = target - strip.compGr;
        runDcSamples (strip, settings, 1.0f, samples (c.attack));
        EXPECT_NEAR (timeConstantMs (before, target - strip.compGr, samples (c.attack), rate), c.attack, 0.005 * c.attack);

        runDc (strip, settings, 1.0f, 1.0, rate);
        EXPECT_NEAR (strip.compGr, target, 0.01); // a float follower settles within a few ulps / (1 - c)
        runDcSamples (strip, settings, 0.0f, samples (30.0)); // level below the knee: target 0
        const double grBefore = strip.compGr;
        runDcSamples (strip, settings, 0.0f, samples (c.release));
        EXPECT_NEAR (timeConstantMs (grBefore, strip.compGr, samples (c.release), rate), c.release, 0.005 * c.release);
    }
}

// A low band that falls away faster than its slow envelope is pulled down by
// (fast / slow)^(2.5 x Tail), never below -24 x Tail dB; once the level holds still both envelopes
// meet and the band passes unchanged.
TEST (DrumStrip, TailShaperFollowsTheEnvelopeRatioAndItsFloor)
{
    const double rate = 48000.0;
    for (const float tail : { 1.0f, 0.5f })
    {
        // A band edge far above the step's own ringing, so the step reaches the envelopes at once.
        DrumSettings settings;
        settings.tight = tail;
        settings.tightFreq = 4000.0f;
        const double step = 0.1;
        const double stepAt = 1.0;

        DrumStrip strip;
        strip.prepare (rate, 2);
        const auto out = runSignal (2, (int) (3.0 * rate), 512, [=] (int i) { return i < (int) (stepAt * rate) ? 1.0f : (float) step; },
                                    [&] (juce::AudioBuffer<float>& b) { strip.process (b, settings); });

        EXPECT_NEAR (out[(size_t) (0.9 * rate)], 1.0f, 1.0e-4) << "a steady level passes unchanged";

        const double floor = std::pow (10.0, -24.0 * tail / 20.0);
        for (const double ms : { 10.0, 20.0, 50.0, 200.0, 600.0, 1000.0, 1900.0 })
        {
            const double t = ms * 0.001;
            const double fast = step + (1.0 - step) * std::exp (-t / 0.025);
            const double slow = step + (1.0 - step) * std::exp (-t / 0.260);
            const double expected = std::max (std::pow (fast / slow, 2.5 * tail), floor);
            const double measured = out[(size_t) std::lround ((stepAt + t) * rate)] / step;
            EXPECT_NEAR (measured, expected, 0.03 * expected) << "Tail " << tail << " at " << ms << " ms";
            EXPECT_GE (measured, floor * 0.999);
        }
    }
}

// Static curve of the tame stage on a steady tone well above its frequency: the band is scaled
// by the base (-6 dB x Tame) and, above the threshold, compressed by the Tame exponent. The
// output is the rest of the signal plus the scaled band: |1 - (1 - g) H|.
TEST (DrumStrip, TameCutsTheHighBandAndCompressesItAboveItsThreshold)
{
    const double rate = 192000.0, tone = 12000.0, tameHz = 2000.0;
    const int period = (int) (rate / tone);
    const auto h = measure::Prototype { rate }.highPass (tone, tameHz, 0.7071);

    for (const float tame : { 1.0f, 0.5f })
    {
        const double base = std::pow (10.0, -6.0 * tame / 20.0);
        const double threshold = std::pow (10.0, ((1.0 - tame) * 12.0 - 30.0) / 20.0);
        const double exponent = 1.0 - 1.0 / (5.0 * tame + 1.0);

        for (const double levelDb : { -50.0, -30.0, -20.0, -10.0, 0.0 })
        {
            DrumSettings settings;
            settings.smooth = tame;
            settings.smoothFreq = (float) tameHz;
            const double amplitude = std::pow (10.0, levelDb / 20.0);
            DrumStrip strip;
            strip.prepare (rate, 2);
            const int length = (int) (0.5 * rate);
            const auto out = runSignal (2, length, 512,
                                        [=] (int i) { return (float) (amplitude * std::sin (2.0 * pi * tone * i / rate)); },
                                        [&] (juce::AudioBuffer<float>& b) { strip.process (b, settings); });

            const double envelope = amplitude * std::abs (h);
            const double g = envelope > threshold ? std::pow (threshold / envelope, exponent) * base : base;
            const double expectedDb = toDb (std::abs (1.0 - (1.0 - g) * h));
            const double measuredDb = toDb (measure::rms (out.data(), length - 100 * period, 100 * period) * std::sqrt (2.0) / amplitude);
            const double tolerance = envelope > threshold ? 0.4 : 0.02;
            EXPECT_NEAR (measuredDb, expectedDb, tolerance) << "Tame " << tame << " at " << levelDb << " dBFS";
            EXPECT_LE (measuredDb, toDb (std::abs (1.0 - (1.0 - base) * h)) + 0.02) << "never less than the base cut";
        }
    }
}

// Static gain reduction on steady levels, and the make-up that brings the power back (at most 40x).
TEST (DrumStrip, CompressorCurveAndMakeUp)
{
    struct Case { float comp; bool slam; float levelDb; double reductionDb; };
    const Case cases[] {
        { 0.5f, false, -30.0f, 0.0 },
        { 0.5f, false, -17.0f, 0.75 * 1.0 / 12.0 },
        { 0.5f, false, -15.0f, 0.75 * 9.0 / 12.0 },
        { 0.5f, false, -6.0f, 0.75 * 9.0 },
        { 1.0f, false, 0.0f, 25.0 },
        { 0.001f, true, 0.0f, 0.95 * 6.034 },
        { 1.0f, true, 0.0f, 0.95 * 40.0 },
        { 1.0f, true, -39.0f, 0.95 * 2.5 * 2.5 / 6.0 },
        { 0.0005f, false, 0.0f, 0.0 },
        { 0.0f, true, 0.0f, 0.0 },
    };
    const double rate = 48000.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "comp " << c.comp << (c.slam ? " slam" : "") << " at " << c.levelDb << " dB");
        DrumSettings settings;
        settings.comp = c.comp;
        settings.slam = c.slam;
        const float level = std::pow (10.0f, c.levelDb / 20.0f);

        DrumStrip strip;
        strip.prepare (rate, 2);
        runDc (strip, settings, level, 5.0, rate);

        juce::AudioBuffer<float> buffer (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), level, 256);
        const float result = strip.process (buffer, settings);

        EXPECT_NEAR (strip.compGr, c.reductionDb, 2.0e-3);
        EXPECT_NEAR (result, c.reductionDb, 2.0e-3);
        const double makeUp = std::min (40.0, std::pow (10.0, c.reductionDb / 20.0));
        EXPECT_NEAR (strip.makeUp.gain, makeUp, 3.0e-3 * makeUp);
        EXPECT_NEAR (buffer.getSample (1, 255) / level, makeUp * std::pow (10.0, -c.reductionDb / 20.0), 3.0e-3);
    }
}

TEST (DrumStrip, CompressorOffOrPreparedStartsFromRest)
{
    DrumSettings settings;
    settings.comp = 1.0f;
    DrumStrip strip;
    strip.prepare (48000.0, 2);
    runDc (strip, settings, 0.5f, 1.0, 48000.0);
    ASSERT_GT (strip.compGr, 10.0f);
    ASSERT_GT (strip.makeUp.gain, 2.0f);

    // Comp back at its switch-off point: the very next samples pass as they are.
    settings.comp = 0.0005f;
    juce::AudioBuffer<float> buffer (2, 64);
    fillNoise (buffer, 0.5f);
    const auto input = buffer;
    EXPECT_EQ (strip.process (buffer, settings), 0.0f);
    EXPECT_TRUE (sameSamples (input, buffer, 0));
    EXPECT_EQ (strip.makeUp.gain, 1.0f);

    settings.comp = 1.0f;
    runDc (strip, settings, 0.5f, 1.0, 48000.0);
    strip.prepare (44100.0, 2);
    EXPECT_EQ (strip.compLevelDb, -120.0f);
    EXPECT_EQ (strip.compGr, 0.0f);
    EXPECT_EQ (strip.makeUp.gain, 1.0f);
    EXPECT_EQ (strip.makeUp.inPower, 0.0f);
    EXPECT_EQ (strip.tailSlowEnv[0], 0.0f);
}

// Frequencies glide over 30 ms once running: a jump of the low cut moves the response step by
// step, never all at once, and has arrived after the ramp.
TEST (DrumStrip, FilterFrequenciesGlideAfterTheFirstBlock)
{
    const double rate = 48000.0;
    DrumSettings settings;
    settings.lowCut = 30.0f;
    DrumStrip strip;
    strip.prepare (rate, 2);
    runDc (strip, settings, 0.0f, 0.01, rate);
    EXPECT_FLOAT_EQ (strip.lowCutHz.getCurrentValue(), 30.0f) << "first block snaps";

    settings.lowCut = 300.0f;
    std::vector<float> seen;
    for (int block = 0; block < 100; ++block)
    {
        runDcSamples (strip, settings, 0.0f, 16);
        seen.push_back (strip.lowCutHz.getCurrentValue());
    }
    const int rampSteps = (int) std::floor (0.03 * rate);
    for (size_t i = 1; i < seen.size(); ++i)
    {
        EXPECT_GE (seen[i], seen[i - 1]);
        EXPECT_LT (seen[i] / seen[i - 1], 1.1f) << "no jump at step " << i;
    }
    EXPECT_LT (seen[(size_t) (rampSteps / 16) - 2], 300.0f);
    EXPECT_FLOAT_EQ (seen.back(), 300.0f);
}

// The strip works in runs, both channels in one register, with its powers, logarithms and
// exponentials taken several at a time; it must still give what the algorithm gives one sample at a
// time (here in double precision), on every drum's starting point, with the polarity and the
// compressor mode each way, on stereo material whose channels differ (the detectors are linked).
TEST (DrumStrip, MatchesTheSampleBySampleAlgorithm)
{
    const double rate = 48000.0;
    const int length = 48000;
    juce::Random random (99);
    std::vector<double> input[2];
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
        {
            const int since = (i + 7000 * c) % 12000;
            const double hit = 0.8 * std::exp (-since / 2500.0) * std::sin (2.0 * pi * (55.0 + 20.0 * c) * since / rate);
            input[c].push_back (0.3 * (2.0 * random.nextFloat() - 1.0) + hit);
        }

    for (int drum = 0; drum < 8; ++drum)
    {
        for (const bool variant : { false, true })
        {
            const auto p = braxo::drumStartingPoints ((unsigned int) drum);
            DrumSettings settings;
            settings.drum = drum;
            settings.lowCut = p.lowCut;
            settings.highCut = p.highCut;
            settings.mid = p.mid;
            settings.midFreq = p.midFreq;
            settings.tight = variant ? 1.0f : p.tight;
            settings.tightFreq = p.tightFreq;
            settings.smooth = variant ? 1.0f : p.smooth;
            settings.smoothFreq = p.smoothFreq;
            settings.comp = p.comp;
            settings.slam = p.slam != variant;
            settings.phase = variant;
            SCOPED_TRACE (testing::Message() << "drum " << drum << (variant ? ", full tail and tame, slam switched, phase" : ""));

            const auto times = DrumStrip::timesFor (drum);
            std::vector<double> expected[2] = { input[0], input[1] };
            drumtest::ScalarDrumStrip (settings, rate, times.tailRelease, times.compAttack, times.compRelease).process (expected);

            DrumStrip strip;
            strip.prepare (rate, 2);
            juce::AudioBuffer<float> buffer (2, 512);
            double largest = 0.0;
            for (int start = 0; start < length; start += 512)
            {
                const int n = juce::jmin (512, length - start);
                buffer.setSize (2, n, false, false, true);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < n; ++i)
                        buffer.setSample (c, i, (float) input[c][(size_t) (start + i)]);
                strip.process (buffer, settings);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < n; ++i)
                        largest = std::max (largest, std::abs (buffer.getSample (c, i) - expected[c][(size_t) (start + i)]));
            }
            EXPECT_LT (largest, 5.0e-4); // float sections and followers against double, -66 dB
            std::cout << "drum " << drum << (variant ? " variant" : "") << ": largest difference " << largest << "\n";
        }
    }
}
