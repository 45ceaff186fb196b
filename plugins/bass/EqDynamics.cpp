#include "EqDynamics.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"
#include "dsp/SmoothedTarget.h"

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
        return;
    coefficientsDirty = false;

    EqShapes::setLowShelf (lowStage, lowFreqHz.getCurrentValue(), lowGainDb.getCurrentValue());
    EqShapes::setBell (lowMidStage, lowMidFreqHz.getCurrentValue(), lowMidBellQ, lowMidGainDb.getCurrentValue());
    EqShapes::setBell (midStage, midToneHz.getCurrentValue(), midBellQ, midGainDb.getCurrentValue());
    EqShapes::setHighShelf (brightStage, brightShelfHz, brightGainDb.getCurrentValue());
    EqShapes::setBandPass (lowMidBand, lowMidFreqHz.getCurrentValue(), lowMidBandK);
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

    // Everything the loops touch is held in locals: the sample writes could otherwise alias it
    // and force the filter state through memory on every step.
    auto lowBandF = lowBand;
    auto enhanceBandF = enhanceBand, enhanceHighPassF = enhanceHighPass, enhanceLowPassF = enhanceLowPass;
    auto low = lowComp, lowMid = lowMidComp;
    auto comp = compressor;
    float enhanceE[2] = { enhanceEnv[0], enhanceEnv[1] };

    // Each sub-block goes through the sections one after another, each section over all of its
    // samples: a section's sample depends only on the same sample of the sections before it, so
    // this gives the sample-by-sample result while the independent work of a section overlaps.
    float x[Channels][subBlockSize], band[Channels][subBlockSize];

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int len = juce::jmin (subBlockSize, numSamples - start);
        updateCoefficients (len);

        const float enhance = enhanceAmount.skip (len);
        const bool enhanceOn = enhance > enhanceOnAbove;
        const float enhanceGain = 1.6f * enhance;

        const bool lowEqOn = std::abs (lowGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool lowMidEqOn = std::abs (lowMidGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool midEqOn = std::abs (midGainDb.getCurrentValue()) > bandOnAboveDb;
        const bool brightOn = brightGainDb.getCurrentValue() > brightOnAboveDb;
        auto lowEq = lowStage, lowMidEq = lowMidStage, midEq = midStage, brightEq = brightStage;
        auto lowMidBandF = lowMidBand;

        // EQ bands in series, then the band splits, which advance every sample whether their
        // sections are on or not. With both band compressors off they all see the EQ's output.
        const bool bandCompsOff = ! low.on && ! lowMid.on;
        for (int i = 0; i < len; ++i)
        {
            for (int ch = 0; ch < Channels; ++ch)
            {
                float v = data[ch][start + i];
                if (lowEqOn)
                    v = lowEq.step (v, ch);
                if (lowMidEqOn)
                    v = lowMidEq.step (v, ch);
                if (midEqOn)
                    v = midEq.step (v, ch);
                if (brightOn)
                    v = brightEq.step (v, ch);
                x[ch][i] = v;
                band[ch][i] = lowBandF.step (v, ch);
                if (bandCompsOff)
                {
                    lowMidBandF.step (v, ch);
                    band[ch][i] = enhanceBandF.step (v, ch);
                }
            }
        }

        if (! bandCompsOff)
        {
            if (low.on)
                result[0] = juce::jmax (result[0], low.processRun (x, band, len));

            for (int i = 0; i < len; ++i)
                for (int ch = 0; ch < Channels; ++ch)
                    band[ch][i] = lowMidBandF.step (x[ch][i], ch);

            if (lowMid.on)
                result[1] = juce::jmax (result[1], lowMid.processRun (x, band, len));

            for (int i = 0; i < len; ++i)
                for (int ch = 0; ch < Channels; ++ch)
                    band[ch][i] = enhanceBandF.step (x[ch][i], ch);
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
                for (int i = 0; i < len; ++i)
                {
                    const float u = band[ch][i] / (1.5f * env[ch][i] + 0.0001f);
                    band[ch][i] = env[ch][i] * (std::tanh (3.0f * u) + 0.6f * std::abs (u));
                }
            }

            for (int i = 0; i < len; ++i)
                for (int ch = 0; ch < Channels; ++ch)
                    x[ch][i] += enhanceGain * enhanceLowPassF.step (enhanceHighPassF.step (band[ch][i], ch), ch);
        }

        for (int i = 0; i < len; ++i)
        {
            if (comp.on)
            {
                float peak = 0.0f, sumOfSquares = 0.0f;
                for (int ch = 0; ch < Channels; ++ch)
                {
                    peak = juce::jmax (peak, std::abs (x[ch][i]));
                    sumOfSquares += x[ch][i] * x[ch][i];
                }

                const float gain = comp.process (peak, sumOfSquares);
                for (int ch = 0; ch < Channels; ++ch)
                    x[ch][i] *= gain;
                result[2] = juce::jmax (result[2], comp.grDb);
            }

            for (int ch = 0; ch < Channels; ++ch)
                data[ch][start + i] = x[ch][i];
        }

        lowStage = lowEq;
        lowMidStage = lowMidEq;
        midStage = midEq;
        brightStage = brightEq;
        lowMidBand = lowMidBandF;
    }

    lowBand = lowBandF;
    enhanceBand = enhanceBandF;
    enhanceHighPass = enhanceHighPassF;
    enhanceLowPass = enhanceLowPassF;
    lowComp = low;
    lowMidComp = lowMid;
    compressor = comp;
    enhanceEnv[0] = enhanceE[0];
    enhanceEnv[1] = enhanceE[1];
}
} // namespace bbass
