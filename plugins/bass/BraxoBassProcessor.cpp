/*
 * Runs each block through a fixed chain: the cut filters, the amp stage oversampled, the EQ and
 * dynamics at the host rate, the saturator oversampled again, then the limiter and the meters.
 * Parameters are read once per block into a BassSettings that every stage takes. The oversampling
 * choice is checked at each block start against the rate that prepareToPlay stored.
 */
#include "BraxoBassProcessor.h"
#include "BraxoBassEditor.h"
#include "BassParameters.h"
#include "BassPresets.h"
#include "processor/BlockStart.h"

namespace
{
// Positions in the raw value table, in parameterIds order; a mismatch would read one parameter's
// value as another's.
enum ParameterIndex
{
    pAmpType, pInput, pAmpMix, pHiCut, pLoCut, pLow, pLowFreq, pLowComp, pLowMid, pLowMidFreq, pLowMidComp,
    pMid, pMidTone, pBright, pCompress, pEnhance, pSaturate, pSatMode, pOutput, pLimit, pOversampling
};
} // namespace

BraxoBassProcessor::BraxoBassProcessor()
    : ProgramProcessor ("BraxoBass", bbass::createParameterLayout(), bbass::parameterIds, bbass::factoryPresets())
{
}

BraxoBassProcessor::~BraxoBassProcessor() = default;

// Choice indices are truncated by the int cast and bright is on above 0.5. Oversampling stays out,
// since processBlock applies it through setOversampling.
bbass::BassSettings BraxoBassProcessor::readSettings() const noexcept
{
    const auto value = [this] (int index) { return rawValue ((size_t) index); };

    bbass::BassSettings s;
    s.ampType = (int) value (pAmpType);
    s.input = value (pInput);
    s.ampMix = value (pAmpMix);
    s.hiCut = value (pHiCut);
    s.loCut = value (pLoCut);
    s.low = value (pLow);
    s.lowFreq = value (pLowFreq);
    s.lowComp = value (pLowComp);
    s.lowMid = value (pLowMid);
    s.lowMidFreq = value (pLowMidFreq);
    s.lowMidComp = value (pLowMidComp);
    s.mid = value (pMid);
    s.midTone = value (pMidTone);
    s.bright = value (pBright) > 0.5f;
    s.compress = value (pCompress);
    s.enhance = value (pEnhance);
    s.saturate = value (pSaturate);
    s.satMode = (int) value (pSatMode);
    s.output = value (pOutput);
    s.limit = value (pLimit);
    return s;
}

void BraxoBassProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = newSampleRate;
    // At least one channel, even when the host reports no outputs.
    const int channels = juce::jmax (1, getTotalNumOutputChannels());

    using Filter = OversamplerBank::Oversampler::FilterType;
    ampOversamplers.prepare (channels, maximumExpectedSamplesPerBlock, Filter::filterHalfBandPolyphaseIIR);
    satOversamplers.prepare (channels, maximumExpectedSamplesPerBlock, Filter::filterHalfBandPolyphaseIIR);

    cutFilters.prepare (sampleRate);
    eqDynamics.prepare (sampleRate);
    limiter.prepare (sampleRate, channels);

    // The bypass is sized for the largest latency over every oversampling choice, so it covers
    // whichever choice is active.
    int maxLatency = 0;
    for (int index = 0; index < OversamplerBank::numChoices; ++index)
        maxLatency = juce::jmax (maxLatency, ampOversamplers.latencyOf (index) + satOversamplers.latencyOf (index));
    prepareBypass (channels, limiter.lookahead + maxLatency, maximumExpectedSamplesPerBlock);

    // Forces setOversampling past its unchanged-index return, so the amp stage and saturator are
    // prepared at the new host rate.
    oversamplingIndex = -1;
    setOversampling ((int) rawValue (pOversampling));
}

void BraxoBassProcessor::setOversampling (int index)
{
    // An out-of-range value is clamped. An unchanged index returns early, so calling this every
    // block resets nothing until the choice changes.
    index = juce::jlimit (0, OversamplerBank::numChoices - 1, index);
    if (index == oversamplingIndex)
        return;

    oversamplingIndex = index;
    // Each step doubles the rate: index 2 at 48 kHz gives 192 kHz.
    const double oversampledRate = std::pow (2.0, index) * sampleRate;
    ampStage.prepare (oversampledRate);
    saturator.prepare (oversampledRate);

    reportLatency (limiter.lookahead + ampOversamplers.resetAndGetLatency (index)
                   + satOversamplers.resetAndGetLatency (index));
}

void BraxoBassProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    beginBlock (buffer, meters[inputPeak]);

    const auto settings = readSettings();
    setOversampling ((int) rawValue (pOversampling));

    // An empty block still runs the chain: the first block after a prepare snaps every ramp to
    // its settings, and that is this one even when it holds no samples.
    cutFilters.process (buffer, settings.loCut, settings.hiCut);

    juce::dsp::AudioBlock<float> block (buffer);
    ampOversamplers.process (oversamplingIndex, block,
                             [&] (juce::dsp::AudioBlock<float>& b) { ampStage.process (b, settings); });

    // Works the buffer in place at the host rate; `block` wraps the same channel data, so the
    // saturator sees its output. The three reductions go to the meters in order: low, low-mid,
    // full band.
    const auto gainReductions = eqDynamics.process (buffer, settings);

    satOversamplers.process (oversamplingIndex, block,
                             [&] (juce::dsp::AudioBlock<float>& b) { saturator.process (b, settings.saturate, settings.satMode); });

    const auto limited = limiter.process (buffer, settings.output, settings.limit);

    raiseChainMeters (meters, gainReductions, limited, limiter.numChannels);
}

juce::AudioProcessorEditor* BraxoBassProcessor::createEditor()
{
    return new BraxoBassEditor (*this);
}
