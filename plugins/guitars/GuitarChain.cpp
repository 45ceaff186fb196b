/*
 * Runs the guitars' EQ, chug control, de-harsh and compressor over a block. process turns the
 * settings into EQ targets and per-block section constants, then dispatches to run with a
 * compile-time channel count. Inside run, the EQ drives the pass. Each filtered frame feeds the
 * chug detector, and each finished run of frames then goes through chug reduction, de-harsh and,
 * when it is on, the compressor, in that order. prepare must come first, since it stores the
 * sample rate that each beginBlock reads.
 */
#include "GuitarChain.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"

namespace bgtr
{
namespace
{
ThreeBandEq::Settings eqSettings (const GuitarSettings& s) noexcept
{
    // The fields are packed in the order ThreeBandEq::Settings expects; the high band's shape
    // comes from the presence switch.
    return { s.input, s.low, s.lowFreq, s.lowShelf, s.mid, s.midTone, s.high, GuitarChain::highShape (s.highPres) };
}
} // namespace

ThreeBandEq::HighShape GuitarChain::highShape (bool highPres) noexcept
{
    return highPres ? ThreeBandEq::HighShape { 3500.0f, 0.8f } : ThreeBandEq::HighShape { 8000.0f, 0.0f };
}

void GuitarChain::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    eq.prepare (newSampleRate);
    chug.prepare (newSampleRate);
    deHarsh.prepare (newSampleRate);
    EqShapes::setBandPass (deHarsh.band, harshHz, harshK);
    compressor.reset();
    // Setting this again after every prepare makes the next process snap the EQ.
    firstBlock = true;
}

std::array<float, 3> GuitarChain::process (juce::AudioBuffer<float>& buffer, const GuitarSettings& settings) noexcept
{
    const auto eqValues = eqSettings (settings);
    // On the first block the EQ snaps to its targets instead of gliding there from its constructed
    // values.
    if (firstBlock)
    {
        eq.snap (eqValues);
        firstBlock = false;
    }
    eq.setTargets (eqValues);

    // The block constants are set before run, so the local copies made there carry them.
    chug.beginBlock (settings.chug, sampleRate);
    deHarsh.beginBlock (settings.deHarsh, sampleRate);
    compressor.beginBlock (settings.compress, sampleRate);

    std::array<float, 3> result { 0.0f, 0.0f, 0.0f };
    // numChannels arrives as a type that carries the count, which lets run be instantiated per
    // channel count.
    withProcessedChannels (buffer.getNumChannels(), [&] (auto numChannels) {
        run<decltype (numChannels)::value> (buffer.getArrayOfWritePointers(), buffer.getNumSamples(), result);
    });
    return result;
}

template <int numChannels>
void GuitarChain::run (float* const* channels, int numSamples, std::array<float, 3>& result) noexcept
{
    // With no channels the EQ is still advanced by numSamples, and the result stays at zero.
    if constexpr (numChannels == 0)
        eq.advanceWithoutAudio (numSamples, [] (int) {});
    else
    {
        // Local copies keep the sections' state and the results in registers across the stores to
        // the buffer.
        float r0 = 0.0f, r1 = 0.0f, r2 = 0.0f;
        auto lows = chug;
        auto harsh = deHarsh;
        auto comp = compressor;

        // The chug detector takes each frame as it leaves the EQ, in the EQ's own pass.
        ChugControl::Detection<numChannels, ThreeBandEq::subBlockSize> detection (lows);

        // The per-frame hook feeds the chug detector. The per-run hook then reduces each run the
        // EQ has just filled.
        eq.processSubBlocks<numChannels> (
            channels, numSamples, [] (int) {}, [&] (int i, __m128 v) { detection.frame (i, v); },
            [&] (auto& x, int length) {
                // Each result keeps the largest reduction over all runs; for example, runs of 2, 5
                // and 3 dB report 5.
                r0 = juce::jmax (r0, detection.reduceRun (x, length));
                r1 = juce::jmax (r1, harsh.processRun (x, length));
                // When the compressor is off it is skipped and r2 stays 0.
                if (comp.on)
                    r2 = juce::jmax (r2, comp.processRun (x, length));
            });

        // The detection writes its filter and envelope state into lows first, so that the copy
        // back into chug carries it to the next block.
        detection.store();
        chug = lows;
        deHarsh = harsh;
        compressor = comp;
        result = { r0, r1, r2 };
    }
}
} // namespace bgtr
