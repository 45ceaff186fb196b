#include "BraxoBassProcessor.h"
#include "BraxoBassEditor.h"
#include "BassParameters.h"
#include "BassPresets.h"
#include "params/FactoryPrograms.h"
#include "params/PluginState.h"
#include "params/BusLayoutRule.h"
#include "dsp/BlockPeak.h"

namespace
{
enum ParameterIndex
{
    pAmpType, pInput, pAmpMix, pHiCut, pLoCut, pLow, pLowFreq, pLowComp, pLowMid, pLowMidFreq, pLowMidComp,
    pMid, pMidTone, pBright, pCompress, pEnhance, pSaturate, pSatMode, pOutput, pLimit, pOversampling
};
} // namespace

BraxoBassProcessor::BraxoBassProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "BraxoBass", bbass::createParameterLayout())
{
    for (size_t i = 0; i < bbass::parameterIds.size(); ++i)
        rawParameters[i] = apvts.getRawParameterValue (bbass::parameterIds[i]);
}

BraxoBassProcessor::~BraxoBassProcessor() = default;

bool BraxoBassProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return ::isBusesLayoutSupported (layouts);
}

bbass::BassSettings BraxoBassProcessor::readSettings() const noexcept
{
    const auto value = [this] (int index) { return rawParameters[(size_t) index]->load(); };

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
    const int channels = juce::jmax (1, getTotalNumOutputChannels());

    using Filter = OversamplerBank::Oversampler::FilterType;
    ampOversamplers.prepare (channels, maximumExpectedSamplesPerBlock, Filter::filterHalfBandPolyphaseIIR);
    satOversamplers.prepare (channels, maximumExpectedSamplesPerBlock, Filter::filterHalfBandPolyphaseIIR);

    cutFilters.prepare (sampleRate);
    eqDynamics.prepare (sampleRate);
    limiter.prepare (sampleRate, channels);

    int maxLatency = 0;
    for (int index = 0; index < OversamplerBank::numChoices; ++index)
        maxLatency = juce::jmax (maxLatency, ampOversamplers.latencyOf (index) + satOversamplers.latencyOf (index));
    bypassDelay.prepare (channels, limiter.lookahead + maxLatency);

    oversamplingIndex = -1;
    setOversampling ((int) rawParameters[pOversampling]->load());
}

void BraxoBassProcessor::setOversampling (int index)
{
    index = juce::jlimit (0, OversamplerBank::numChoices - 1, index);
    if (index == oversamplingIndex)
        return;

    oversamplingIndex = index;
    const double oversampledRate = std::pow (2.0, index) * sampleRate;
    ampStage.prepare (oversampledRate);
    saturator.prepare (oversampledRate);

    const int latency = limiter.lookahead + ampOversamplers.resetAndGetLatency (index)
                        + satOversamplers.resetAndGetLatency (index);
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void BraxoBassProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int inputChannels = getTotalNumInputChannels();
    for (int ch = inputChannels; ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    raiseMeter (meters[inputPeak], blockPeak (buffer, inputChannels));

    const auto settings = readSettings();
    setOversampling ((int) rawParameters[pOversampling]->load());

    if (buffer.getNumSamples() == 0)
        return;

    cutFilters.process (buffer, settings.loCut, settings.hiCut);

    juce::dsp::AudioBlock<float> block (buffer);
    ampOversamplers.process (oversamplingIndex, block,
                             [&] (juce::dsp::AudioBlock<float>& b) { ampStage.process (b, settings); });

    const auto gainReductions = eqDynamics.process (buffer, settings);

    satOversamplers.process (oversamplingIndex, block,
                             [&] (juce::dsp::AudioBlock<float>& b) { saturator.process (b, settings.saturate, settings.satMode); });

    const auto limited = limiter.process (buffer, settings.output, settings.limit);

    raiseMeter (meters[lowCompGr], gainReductions[0]);
    raiseMeter (meters[lowMidCompGr], gainReductions[1]);
    raiseMeter (meters[compressorGr], gainReductions[2]);
    raiseMeter (meters[limiterGr], limited.gainReductionDb);
    raiseMeter (meters[outputPeakLeft], limited.peakLeft);
    raiseMeter (meters[outputPeakRight], limiter.numChannels == 1 ? limited.peakLeft : limited.peakRight);
}

void BraxoBassProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    bypassDelay.process (buffer, getLatencySamples());
}

juce::AudioProcessorEditor* BraxoBassProcessor::createEditor()
{
    return new BraxoBassEditor (*this);
}

int BraxoBassProcessor::getNumPrograms() { return (int) bbass::factoryPresets().size(); }
int BraxoBassProcessor::getCurrentProgram() { return currentProgram.load(); }
void BraxoBassProcessor::setCurrentProgram (int index) { applyPreset (index); }
const juce::String BraxoBassProcessor::getProgramName (int index) { return programName (bbass::factoryPresets(), index); }

void BraxoBassProcessor::applyPreset (int index)
{
    loadProgram (apvts, bbass::factoryPresets(), index, currentProgram);
}

void BraxoBassProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    savePluginState (apvts, currentProgram.load(), destination);
}

void BraxoBassProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restorePluginState (apvts, data, sizeInBytes, getNumPrograms(), currentProgram);
}
