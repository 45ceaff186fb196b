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
    // Local copies keep the sections' state and the results in registers across the stores to
    // the buffer.
    float r0 = 0.0f, r1 = 0.0f, r2 = 0.0f;
    auto deEss = deEsser;
    auto control = leveller;
    auto pusher = push;
    float amount = 0.0f;
    bool reportPush = false;

    eq.processSamples<numChannels> (
        channels, numSamples,
        [&] (int length) {
            amount = pushAmount.skip (length);
            reportPush = pusher.on && amount > pushOnAbove;
        },
        [&] (float* x) {
            float meanSquare = 0.0f;
            for (int ch = 0; ch < numChannels; ++ch)
            {
                x[ch] = deEss.process (x[ch], ch);
                meanSquare += x[ch] * x[ch];
            }
            r0 = juce::jmax (r0, deEss.update (numChannels));
            meanSquare /= (float) numChannels;

            if (control.on)
            {
                const float g = control.process (meanSquare);
                for (int ch = 0; ch < numChannels; ++ch)
                    x[ch] *= g;
                meanSquare *= g * g;
                r1 = juce::jmax (r1, control.grDb);
            }

            if (pusher.on)
            {
                const float g = pusher.process (meanSquare, amount);
                for (int ch = 0; ch < numChannels; ++ch)
                    x[ch] *= g;
                if (reportPush)
                    r2 = juce::jmax (r2, pusher.grDb);
            }
        });

    deEsser = deEss;
    leveller = control;
    push = pusher;
    result = { r0, r1, r2 };
}
} // namespace bvox
