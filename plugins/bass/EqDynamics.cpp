#include "EqDynamics.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"
#include "dsp/SmoothedTarget.h"
#include "dsp/SvfLanes.h"
#include "dsp/VectorMath.h"
#include <algorithm>
#include <utility>

namespace bbass
{
namespace
{
constexpr float lowMidBellQ = 1.0f;
constexpr float midBellQ = 0.9f;
constexpr float lowMidBandK = 1.0f / 1.2f;
constexpr float brightShelfHz = 2500.0f;
constexpr float brightShelfDb = 4.0f;

constexpr float lowBandHz = 150.0f;
constexpr float enhanceBandHz = 110.0f;
constexpr float enhanceHighPassHz = 140.0f;
constexpr float enhanceLowPassHz = 1200.0f;
constexpr double enhanceAttackSeconds = 0.005;
constexpr double enhanceReleaseSeconds = 0.080;
constexpr float enhanceOnAbove = 0.0005f;

constexpr float bandOnAboveDb = 0.01f;
constexpr float brightOnAboveDb = 0.001f;

constexpr double rampSeconds = 0.03;
constexpr int subBlockSize = 16;
} // namespace

void EqDynamics::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    for (auto* stage : { &lowStage, &lowMidStage, &midStage, &brightStage, &lowBand, &lowMidBand, &enhanceBand,
                         &enhanceHighPass, &enhanceLowPass })
    {
        stage->sampleRate = newSampleRate;
        stage->reset();
    }

    for (auto* ramp : { &lowGainDb, &lowMidGainDb, &midGainDb, &brightGainDb, &enhanceAmount })
        ramp->reset (newSampleRate, rampSeconds);
    for (auto* ramp : { &lowMidFreqHz, &midToneHz, &lowFreqHz })
        ramp->reset (newSampleRate, rampSeconds);

    EqShapes::setButterworthLowPass (lowBand, lowBandHz);
    EqShapes::setButterworthLowPass (enhanceBand, enhanceBandHz);
    EqShapes::setButterworthHighPass (enhanceHighPass, enhanceHighPassHz);
    EqShapes::setButterworthLowPass (enhanceLowPass, enhanceLowPassHz);

    lowComp.reset();
    lowMidComp.reset();
    enhanceEnv[0] = enhanceEnv[1] = 0.0f;
    compressor.reset();
    firstBlock = true;
}

void EqDynamics::updateCoefficients (int numSamples) noexcept
{
    advanceEqRamps (numSamples);
}

bool EqDynamics::advanceEqRamps (int numSamples) noexcept
{
    bool moved = false;
    for (auto* ramp : { &lowGainDb, &lowMidGainDb, &midGainDb, &brightGainDb })
    {
        moved = moved || ramp->isSmoothing();
        ramp->skip (numSamples);
    }
    for (auto* ramp : { &lowMidFreqHz, &midToneHz, &lowFreqHz })
    {
        moved = moved || ramp->isSmoothing();
        ramp->skip (numSamples);
    }

    if (! moved && ! coefficientsDirty)
        return false;
    coefficientsDirty = false;

    EqShapes::setLowShelf (lowStage, lowFreqHz.getCurrentValue(), lowGainDb.getCurrentValue());
    EqShapes::setBell (lowMidStage, lowMidFreqHz.getCurrentValue(), lowMidBellQ, lowMidGainDb.getCurrentValue());
    EqShapes::setBell (midStage, midToneHz.getCurrentValue(), midBellQ, midGainDb.getCurrentValue());
    EqShapes::setHighShelf (brightStage, brightShelfHz, brightGainDb.getCurrentValue());
    EqShapes::setBandPass (lowMidBand, lowMidFreqHz.getCurrentValue(), lowMidBandK);
    return true;
}

std::array<float, 3> EqDynamics::process (juce::AudioBuffer<float>& buffer, const BassSettings& settings)
{
    const float brightTarget = settings.bright ? brightShelfDb : 0.0f;

    if (firstBlock)
    {
        lowGainDb.setCurrentAndTargetValue (settings.low);
        lowMidGainDb.setCurrentAndTargetValue (settings.lowMid);
        midGainDb.setCurrentAndTargetValue (settings.mid);
        brightGainDb.setCurrentAndTargetValue (brightTarget);
        enhanceAmount.setCurrentAndTargetValue (settings.enhance);
        lowMidFreqHz.setCurrentAndTargetValue (settings.lowMidFreq);
        lowFreqHz.setCurrentAndTargetValue (settings.lowFreq);
        midToneHz.setCurrentAndTargetValue (settings.midTone);
        firstBlock = false;
        coefficientsDirty = true;
    }

    setSmoothedTarget (lowGainDb, settings.low);
    setSmoothedTarget (lowMidGainDb, settings.lowMid);
    setSmoothedTarget (midGainDb, settings.mid);
    setSmoothedTarget (brightGainDb, brightTarget);
    setSmoothedTarget (enhanceAmount, settings.enhance);
    setSmoothedTarget (lowMidFreqHz, settings.lowMidFreq);
    setSmoothedTarget (lowFreqHz, settings.lowFreq);
    setSmoothedTarget (midToneHz, settings.midTone);

    // The dynamics amounts act unsmoothed, from the block's own values.
    lowComp.beginBlock (settings.lowComp, -6.0f - 24.0f * settings.lowComp, sampleRate);
    lowMidComp.beginBlock (settings.lowMidComp, -14.0f - 26.0f * settings.lowMidComp, sampleRate);
    compressor.beginBlock (settings.compress, sampleRate);

    std::array<float, 3> result { 0.0f, 0.0f, 0.0f };
    float* const* data = buffer.getArrayOfWritePointers();
    withProcessedChannels (buffer.getNumChannels(), [&] (auto numChannels)
    {
        constexpr int channels = decltype (numChannels)::value;
        if constexpr (channels > 0)
            render<channels> (data, buffer.getNumSamples(), result);
    });

    lowComp.endBlock();
    lowMidComp.endBlock();
    return result;
}

template <int Channels>
void EqDynamics::render (float* const* data, int numSamples, std::array<float, 3>& result) noexcept
{
    const AttackRelease enhanceTimes (enhanceAttackSeconds, enhanceReleaseSeconds, sampleRate);

    // Both channels of every filter step side by side in one register, and everything the loops
    // touch is held in locals for the whole block: the sample writes could otherwise alias it and
    // force the filter state through memory on every step.
    SvfLanes lowEq (lowStage), lowMidEq (lowMidStage), midEq (midStage), brightEq (brightStage);
    SvfLanes lowBandF (lowBand), lowMidBandF (lowMidBand);
    SvfLanes enhanceBandF (enhanceBand), enhanceHighPassF (enhanceHighPass), enhanceLowPassF (enhanceLowPass);
    auto low = lowComp, lowMid = lowMidComp;
    auto comp = compressor;
    float enhanceE[2] = { enhanceEnv[0], enhanceEnv[1] };

    // Each sub-block goes through the sections one after another, each section over all of its
    // samples: a section's sample depends only on the same sample of the sections before it, so
    // this gives the sample-by-sample result while the independent work of a section overlaps.
    float x[Channels][subBlockSize], band[Channels][subBlockSize];
    float* const xs[2] = { x[0], x[Channels - 1] };
    float* const bands[2] = { band[0], band[Channels - 1] };

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int len = juce::jmin (subBlockSize, numSamples - start);
        if (advanceEqRamps (len))
        {
            for (auto [lanes, stage] : { std::pair (&lowEq, &lowStage), std::pair (&lowMidEq, &lowMidStage),
                                         std::pair (&midEq, &midStage), std::pair (&brightEq, &brightStage),
                                         std::pair (&lowMidBandF, &lowMidBand) })
                lanes->loadCoefficients (*stage);
        }

        const float enhance = enhanceAmount.skip (len);
        const bool enhanceOn = enhance > enhanceOnAbove;
        const __m128 enhanceGain = _mm_set1_ps (1.6f * enhance);

        const bool lowEqOn = std::abs (lowGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool lowMidEqOn = std::abs (lowMidGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool midEqOn = std::abs (midGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool brightOn = brightGainDb.getCurrentValue() > brightOnAboveDb;

        // EQ bands in series, then the band splits, which advance every sample whether their
        // sections are on or not. With both band compressors off they all see the EQ's output.
        const bool bandCompsOff = ! low.on && ! lowMid.on;
        for (int i = 0; i < len; ++i)
        {
            __m128 v = framePair<Channels> (data, start + i);
            if (lowEqOn)
                v = lowEq.step (v);
            if (lowMidEqOn)
                v = lowMidEq.step<SvfTap::bell> (v);
            if (midEqOn)
                v = midEq.step<SvfTap::bell> (v);
            if (brightOn)
                v = brightEq.step (v);
            storeFramePair<Channels> (xs, i, v);
            __m128 b = lowBandF.step<SvfTap::lowPass> (v);
            if (bandCompsOff)
            {
                lowMidBandF.step<SvfTap::bandPass> (v);
                b = enhanceBandF.step<SvfTap::lowPass> (v);
            }
            storeFramePair<Channels> (bands, i, b);
        }

        if (! bandCompsOff)
        {
            if (low.on)
                result[0] = juce::jmax (result[0], low.processRun (x, band, len));

            for (int i = 0; i < len; ++i)
                storeFramePair<Channels> (bands, i, lowMidBandF.step<SvfTap::bandPass> (framePair<Channels> (xs, i)));

            if (lowMid.on)
                result[1] = juce::jmax (result[1], lowMid.processRun (x, band, len));

            for (int i = 0; i < len; ++i)
                storeFramePair<Channels> (bands, i, enhanceBandF.step<SvfTap::lowPass> (framePair<Channels> (xs, i)));
        }

        if (enhanceOn)
        {
            // Normalised by its own envelope, the curve adds the same harmonic mix at any level;
            // the band-pass after it keeps the additions off the note itself.
            float env[Channels][subBlockSize];
            for (int i = 0; i < len; ++i)
            {
                for (int ch = 0; ch < Channels; ++ch)
                {
                    enhanceE[ch] = enhanceTimes.follow (enhanceE[ch], std::abs (band[ch][i]));
                    env[ch][i] = enhanceE[ch];
                }
            }

            for (int ch = 0; ch < Channels; ++ch)
            {
                float u[subBlockSize], t[subBlockSize];
                for (int i = 0; i < len; ++i)
                {
                    u[i] = band[ch][i] / (1.5f * env[ch][i] + 0.0001f);
                    t[i] = 3.0f * u[i];
                }
                tanhRun (t, len);
                for (int i = 0; i < len; ++i)
                    band[ch][i] = env[ch][i] * (t[i] + 0.6f * std::abs (u[i]));
            }

            for (int i = 0; i < len; ++i)
            {
                const __m128 w = enhanceLowPassF.step<SvfTap::lowPass> (enhanceHighPassF.step<SvfTap::highPass> (framePair<Channels> (bands, i)));
                storeFramePair<Channels> (xs, i, _mm_add_ps (framePair<Channels> (xs, i), _mm_mul_ps (enhanceGain, w)));
            }
        }

        if (comp.on)
            result[2] = juce::jmax (result[2], comp.processRun (x, len));

        for (int ch = 0; ch < Channels; ++ch)
            std::copy (x[ch], x[ch] + len, data[ch] + start);
    }

    for (auto [lanes, stage] : { std::pair (&lowEq, &lowStage), std::pair (&lowMidEq, &lowMidStage),
                                 std::pair (&midEq, &midStage), std::pair (&brightEq, &brightStage),
                                 std::pair (&lowBandF, &lowBand), std::pair (&lowMidBandF, &lowMidBand),
                                 std::pair (&enhanceBandF, &enhanceBand), std::pair (&enhanceHighPassF, &enhanceHighPass),
                                 std::pair (&enhanceLowPassF, &enhanceLowPass) })
        lanes->storeState (*stage, Channels);

    lowComp = low;
    lowMidComp = lowMid;
    compressor = comp;
    enhanceEnv[0] = enhanceE[0];
    enhanceEnv[1] = enhanceE[1];
}
} // namespace bbass
