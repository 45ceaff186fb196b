/*
 * Checks each EqShapes setting against its analogue prototype. Every case loads an SvfStage at one
 * sample rate and records 65536 samples of its impulse response. It then compares that response's
 * complex value with the Prototype formula at 81 log-spaced frequencies. Each case pairs a loader
 * lambda with the prototype call it should match, so one test body serves bells, shelves,
 * band-pass and Butterworth filters, and INSTANTIATE_TEST_SUITE_P supplies the table.
 */
#include "dsp/EqShapes.h"
#include "SignalAnalysis.h"

#include <functional>
#include <gtest/gtest.h>

using namespace measure;

namespace
{
// One row of the table; name and rate also label the case in gtest output through PrintTo.
struct ShapeCase
{
    const char* name;
    double rate;
    // Sets the stage's coefficients; sampleRate already holds the case's rate when this runs.
    std::function<void (SvfStage&)> load;
    // The prototype's complex gain at a frequency in Hz, for the same settings the loader used.
    std::function<std::complex<double> (const Prototype&, double)> expected;
};

void PrintTo (const ShapeCase& c, std::ostream* os) { *os << c.name << " at " << c.rate << " Hz"; }

class EqShape : public testing::TestWithParam<ShapeCase> {};

// Feeds a unit impulse through the stage in place: each element is replaced by the stage's output
// for it, so ir[0] is the output for the 1 and the rest are outputs for zeros.
std::vector<float> impulseResponse (SvfStage& stage, int length)
{
    std::vector<float> ir ((size_t) length, 0.0f);
    ir[0] = 1.0f;
    for (auto& x : ir)
        x = stage.step (x, 0);
    return ir;
}

// One stage's impulse response against its analogue prototype, in magnitude and phase, from
// 20 Hz to 0.45 x the rate.
TEST_P (EqShape, MatchesTheAnaloguePrototype)
{
    const auto& c = GetParam();
    SvfStage stage;
    // Set before load, so that load sees this rate.
    stage.sampleRate = c.rate;
    c.load (stage);
    const auto ir = impulseResponse (stage, 1 << 16);
    const Prototype prototype { c.rate };

    double worstDb = 0.0, worstPhase = 0.0;
    for (int i = 0; i <= 80; ++i)
    {
        // 81 points spaced evenly in log frequency, from 20 Hz at i = 0 to 0.45 x rate at i = 80;
        // at 48 kHz the top is 21600 Hz and each step is a factor of 1080^(1/80), about 1.09.
        const double f = 20.0 * std::pow (0.45 * c.rate / 20.0, i / 80.0);
        const auto expected = c.expected (prototype, f);
        const auto measured = responseAt (ir, f, c.rate);
        // Where the prototype is below -60 dB, phase and relative level mean little, so the test
        // only requires a measured level under -59 dB.
        if (toDb (std::abs (expected)) < -60.0)
        {
            EXPECT_LT (toDb (std::abs (measured)), -59.0) << "at " << f << " Hz";
            continue;
        }
        const double errorDb = std::abs (toDb (std::abs (measured)) - toDb (std::abs (expected)));
        // The angle of the ratio stays within -pi..pi, so the two phases never need unwrapping
        // separately.
        const double errorPhase = std::abs (std::arg (measured / expected));
        EXPECT_LT (errorDb, 0.01) << "at " << f << " Hz";
        EXPECT_LT (errorPhase, 0.002) << "at " << f << " Hz";
        worstDb = std::max (worstDb, errorDb);
        worstPhase = std::max (worstPhase, errorPhase);
    }
    // The worst errors cover only the frequencies above the -60 dB cut.
    std::cout << "[ measured ] worst error " << worstDb << " dB, " << worstPhase << " rad\n";
}

// The shelf and Butterworth setters take no Q, so their expected curves use this one.
const double butterworthQ = 0.7071;

// The 15 kHz bell at 22050 Hz expects a prototype at 9922.5 Hz, which is 0.45 x 22050. The low
// shelf asked for 4 Hz expects 10 Hz. Both cases hold the setters to pulling requests into range.
// The band-pass stage gets 1 / 0.9 while its prototype gets Q 0.9.
INSTANTIATE_TEST_SUITE_P (Shapes, EqShape, testing::Values (
    ShapeCase { "bell 1 kHz Q 0.9 +9 dB", 48000.0,
                [] (SvfStage& s) { EqShapes::setBell (s, 1000.0f, 0.9f, 9.0f); },
                [] (const Prototype& p, double f) { return p.bell (f, 1000.0, 0.9, 9.0); } },
    ShapeCase { "bell 200 Hz Q 1 -12 dB", 44100.0,
                [] (SvfStage& s) { EqShapes::setBell (s, 200.0f, 1.0f, -12.0f); },
                [] (const Prototype& p, double f) { return p.bell (f, 200.0, 1.0, -12.0); } },
    ShapeCase { "bell 4.5 kHz Q 0.9 -6 dB", 96000.0,
                [] (SvfStage& s) { EqShapes::setBell (s, 4500.0f, 0.9f, -6.0f); },
                [] (const Prototype& p, double f) { return p.bell (f, 4500.0, 0.9, -6.0); } },
    ShapeCase { "bell asked above 0.45 x rate", 22050.0,
                [] (SvfStage& s) { EqShapes::setBell (s, 15000.0f, 0.8f, 6.0f); },
                [] (const Prototype& p, double f) { return p.bell (f, 9922.5, 0.8, 6.0); } },
    ShapeCase { "low shelf 200 Hz +6 dB", 48000.0,
                [] (SvfStage& s) { EqShapes::setLowShelf (s, 200.0f, 6.0f); },
                [] (const Prototype& p, double f) { return p.lowShelf (f, 200.0, butterworthQ, 6.0); } },
    ShapeCase { "low shelf 80 Hz -12 dB", 96000.0,
                [] (SvfStage& s) { EqShapes::setLowShelf (s, 80.0f, -12.0f); },
                [] (const Prototype& p, double f) { return p.lowShelf (f, 80.0, butterworthQ, -12.0); } },
    ShapeCase { "low shelf asked below 10 Hz", 44100.0,
                [] (SvfStage& s) { EqShapes::setLowShelf (s, 4.0f, 9.0f); },
                [] (const Prototype& p, double f) { return p.lowShelf (f, 10.0, butterworthQ, 9.0); } },
    ShapeCase { "high shelf 10 kHz +6 dB", 44100.0,
                [] (SvfStage& s) { EqShapes::setHighShelf (s, 10000.0f, 6.0f); },
                [] (const Prototype& p, double f) { return p.highShelf (f, 10000.0, butterworthQ, 6.0); } },
    ShapeCase { "high shelf 8 kHz -9 dB", 48000.0,
                [] (SvfStage& s) { EqShapes::setHighShelf (s, 8000.0f, -9.0f); },
                [] (const Prototype& p, double f) { return p.highShelf (f, 8000.0, butterworthQ, -9.0); } },
    ShapeCase { "band-pass 3.4 kHz Q 0.9", 44100.0,
                [] (SvfStage& s) { EqShapes::setBandPass (s, 3400.0f, 1.0f / 0.9f); },
                [] (const Prototype& p, double f) { return p.bandPass (f, 3400.0, 0.9); } },
    ShapeCase { "Butterworth low-pass 220 Hz", 48000.0,
                [] (SvfStage& s) { EqShapes::setButterworthLowPass (s, 220.0f); },
                [] (const Prototype& p, double f) { return p.lowPass (f, 220.0, butterworthQ); } },
    ShapeCase { "Butterworth high-pass 5.5 kHz", 44100.0,
                [] (SvfStage& s) { EqShapes::setButterworthHighPass (s, 5500.0f); },
                [] (const Prototype& p, double f) { return p.highPass (f, 5500.0, butterworthQ); } }));
} // namespace
