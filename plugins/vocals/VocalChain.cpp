/*
 * Runs the vocal chain once per block: settings become EQ targets and section constants, then the
 * EQ processes the buffer in sub-blocks. The de-esser detects each frame in that same pass, and
 * Control and Push work on each run in place. Sections work on local copies that are stored back
 * at the end, and the three largest reductions are returned.
 */
#include "VocalChain.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"
#include "dsp/SmoothedTarget.h"

namespace bvox
{
namespace
{
ThreeBandEq::Settings eqSettings (const VocalsSettings& s) noexcept
{
    return { s.input, s.low, s.lowFreq, s.lowShelf, s.mid, s.midTone, s.high, VocalChain::highShape (s.highMode) };
}
} // namespace

ThreeBandEq::HighShape VocalChain::highShape (int highMode) noexcept
{
    switch (highMode)
    {
        case 1:  return { 4500.0f, 0.9f };
        case 2:  return { 4000.0f, 0.0f };
        default: return { 10000.0f, 0.0f };
    }
}

void VocalChain::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    eq.prepare (newSampleRate);
    deEsser.prepare (newSampleRate);
    EqShapes::setButterworthHighPass (deEsser.band, sibilanceHz);
    leveller.reset();
    push.reset();
    pushAmount.reset (newSampleRate, ThreeBandEq::rampSeconds);
    // firstBlock makes the next process snap the EQ and push amount instead of ramping from old
    // values.
    firstBlock = true;
}

std::array<float, 3> VocalChain::process (juce::AudioBuffer<float>& buffer, const VocalsSettings& settings) noexcept
{
    const auto eqValues = eqSettings (settings);
    if (firstBlock)
    {
        eq.snap (eqValues);
        pushAmount.setCurrentAndTargetValue (settings.push);
        firstBlock = false;
    }

    eq.setTargets (eqValues);
    setSmoothedTarget (pushAmount, settings.push);

    // The push section keeps running while its amount ramps down to 0, so it fades out smoothly.
    deEsser.beginBlock (settings.deEss, sampleRate);
    leveller.beginBlock (settings.control, sampleRate);
    push.beginBlock (settings.push > pushOnAbove || pushAmount.isSmoothing(), settings.pushMode, sampleRate);

    std::array<float, 3> result { 0.0f, 0.0f, 0.0f };
    withProcessedChannels (buffer.getNumChannels(), [&] (auto numChannels) {
        run<decltype (numChannels)::value> (buffer.getArrayOfWritePointers(), buffer.getNumSamples(), result);
    });
    return result;
}

template <int numChannels>
void VocalChain::run (float* const* channels, int numSamples, std::array<float, 3>& result) noexcept
{
    // With no channels the EQ ramps and the push ramp still advance by the block length, so they
    // stay in step with time.
    if constexpr (numChannels == 0)
        eq.advanceWithoutAudio (numSamples, [&] (int length) { pushAmount.skip (length); });
    else
    {
        // Local copies keep the sections' state and the results in registers across the stores to
        // the buffer.
        float r0 = 0.0f, r1 = 0.0f, r2 = 0.0f;
        auto deEss = deEsser;
        auto control = leveller;
        auto pusher = push;
        float amount = 0.0f;
        bool reportPush = false;

        // The de-esser's detector takes each frame as it leaves the EQ, in the EQ's own pass.
        SplitBandDeEsser::Detection<numChannels, ThreeBandEq::subBlockSize> detection (deEss);

        eq.processSubBlocks<numChannels> (
            channels, numSamples,
            [&] (int length) {
                amount = pushAmount.skip (length);
                // While the amount fades out below pushOnAbove the compressor still runs but its
                // reduction is not reported, so the meter reads 0.
                reportPush = pusher.on && amount > pushOnAbove;
            },
            [&] (int i, __m128 v) { detection.frame (i, v); },
            [&] (auto& x, int length) {
                r0 = juce::jmax (r0, detection.reduceRun (x, length));
                // With both sections off the mean square is not needed, so only the de-esser acts
                // on the run.
                if (! control.on && ! pusher.on)
                    return;

                float meanSquare[ThreeBandEq::subBlockSize];
                for (int i = 0; i < length; ++i)
                {
                    float sum = 0.0f;
                    for (int ch = 0; ch < numChannels; ++ch)
                        sum += x[ch][i] * x[ch][i];
                    // Averaging over channels links the detectors; a full-scale sample on one
                    // channel of two gives 0.5.
                    meanSquare[i] = sum / (float) numChannels;
                }

                // Control runs first and rewrites meanSquare to its post-leveller value, so Push
                // detects the level after Control.
                if (control.on)
                    r1 = juce::jmax (r1, control.processRun (x, meanSquare, length));

                if (pusher.on)
                {
                    const float gr = pusher.processRun (x, meanSquare, amount, length);
                    if (reportPush)
                        r2 = juce::jmax (r2, gr);
                }
            });

        detection.store();
        deEsser = deEss;
        leveller = control;
        push = pusher;
        result = { r0, r1, r2 };
    }
}
} // namespace bvox
