/*
 * Drums processor with a stereo input and a stereo output. The constructor caches raw parameter
 * pointers in index order and loads the KICK starting point. Each block records the input peak and
 * prepares the bypass line, reads one settings snapshot and applies any oversampling change. It
 * then runs the drum strip and the oversampled drive and clip, applies an optional hard ceiling
 * and a ramped output gain while taking per-channel peaks, and raises the meters. The bypassed
 * path runs processBlock on a copy through the bypass line, and state save and restore are
 * delegated to the drums state helpers.
 */
#include "BraxoDrumsProcessor.h"
#include "BraxoDrumsEditor.h"
#include "DrumStartingPoint.h"
#include "DrumsParameters.h"
#include "DrumsState.h"
#include "processor/BlockStart.h"
#include "params/BusLayoutRule.h"
#include "params/ParameterValue.h"

#include <cmath>

namespace
{
// readSettings indexes rawParameters by these values, so their order must match
// braxo::parameterIds; the sixteen entries fill the sixteen-slot pointer array.
enum ParameterIndex
{
    pDrum, pLowCut, pHighCut, pMid, pMidFreq, pTight, pTightFreq, pSmooth, pSmoothFreq, pComp, pSlam, pDrive,
    pClip, pOutput, pOversampling, pPhase
};

// A clip value above this turns the ceiling on; a clip of 0 skips it.
constexpr float clipOnAbove = 0.0005f;
// Linear sample magnitude, applied symmetrically as both the lower and the upper bound.
constexpr float safetyCeiling = 0.966f;
// Output level changes glide over 30 ms instead of stepping.
constexpr double outputRampSeconds = 0.03;

// Converts dB to linear gain: 0 dB gives 1, +20 dB gives 10, and -6 dB gives about 0.501.
float gainFromDb (float db) noexcept
{
    return std::pow (10.0f, 0.05f * db);
}
} // namespace

BraxoDrumsProcessor::BraxoDrumsProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "BraxoDrums", braxo::createParameterLayout())
{
    // The pointer at each position belongs to the ID at the same position, which is what lets
    // ParameterIndex address them.
    for (size_t i = 0; i < braxo::parameterIds.size(); ++i)
        rawParameters[i] = apvts.getRawParameterValue (braxo::parameterIds[i]);

    // A new instance starts on the KICK starting point, not on the layout defaults.
    loadStartingPoint (0);
}

BraxoDrumsProcessor::~BraxoDrumsProcessor() = default;

bool BraxoDrumsProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return ::isBusesLayoutSupported (layouts);
}

braxo::DrumSettings BraxoDrumsProcessor::readSettings() const noexcept
{
    // Each atomic is read once, so the returned settings are one consistent snapshot for the
    // block.
    const auto value = [this] (int index) { return rawParameters[(size_t) index]->load(); };

    braxo::DrumSettings s;
    s.drum = (int) value (pDrum);
    s.lowCut = value (pLowCut);
    s.highCut = value (pHighCut);
    s.mid = value (pMid);
    s.midFreq = value (pMidFreq);
    s.tight = value (pTight);
    s.tightFreq = value (pTightFreq);
    s.smooth = value (pSmooth);
    s.smoothFreq = value (pSmoothFreq);
    s.comp = value (pComp);
    // Switch parameters count as on above 0.5; phase uses the same test below.
    s.slam = value (pSlam) > 0.5f;
    s.drive = value (pDrive);
    s.clip = value (pClip);
    s.output = value (pOutput);
    s.phase = value (pPhase) > 0.5f;
    return s;
}

void BraxoDrumsProcessor::loadStartingPoint (int drum)
{
    // Out-of-range choices are clamped, so 9 loads drum 7 and -1 loads drum 0; "drum" is written
    // with the clamped index.
    const int index = juce::jlimit (0, 7, drum);
    const auto p = braxo::drumStartingPoints ((unsigned int) index);

    // Oversampling and phase are not in this list, so they keep their current values.
    const ParameterValue values[] {
        { "drum", (float) index },
        { "lowCut", p.lowCut },
        { "highCut", p.highCut },
        { "mid", p.mid },
        { "midFreq", p.midFreq },
        { "tight", p.tight },
        { "tightFreq", p.tightFreq },
        { "smooth", p.smooth },
        { "smoothFreq", p.smoothFreq },
        { "comp", p.comp },
        { "slam", p.slam ? 1.0f : 0.0f },
        { "drive", p.drive },
        { "clip", p.clip },
        { "output", p.output },
    };
    applyParameterValues (apvts, values);
}

void BraxoDrumsProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = newSampleRate;
    // At least one channel is used, so the stages are still prepared when the layout reports no
    // outputs.
    const int channels = juce::jmax (1, getTotalNumOutputChannels());

    strip.prepare (sampleRate, channels);
    oversamplers.prepare (channels, maximumExpectedSamplesPerBlock, OversamplerBank::Oversampler::filterHalfBandFIREquiripple);

    outputGain.reset (sampleRate, outputRampSeconds);
    // Setting both current and target makes the first block start at the parameter's level instead
    // of ramping up from silence.
    outputGain.setCurrentAndTargetValue (gainFromDb (rawParameters[pOutput]->load()));

    // The bypass line is sized with the oversamplers' largest latency, so any factor chosen later
    // fits.
    bypassLine.prepare (channels, oversamplers.maxLatency(), maximumExpectedSamplesPerBlock);

    // Setting -1 defeats the early return in setOversampling, so preparing always resets the
    // oversampler and re-arms the drive stage.
    oversamplingIndex = -1;
    setOversampling ((int) rawParameters[pOversampling]->load());
}

void BraxoDrumsProcessor::setOversampling (int index)
{
    index = juce::jlimit (0, OversamplerBank::numChoices - 1, index);
    // The early return keeps the per-block call from resetting the oversampler when the choice has
    // not changed.
    if (index == oversamplingIndex)
        return;

    oversamplingIndex = index;
    const int latency = oversamplers.resetAndGetLatency (index);
    // The drive stage runs at the oversampled rate: index 2 at 48000 Hz gives 4 × 48000 = 192000
    // Hz.
    driveClip.rearm (std::pow (2.0, index) * sampleRate);

    // The host is told only when the latency actually changes.
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

float BraxoDrumsProcessor::processDriveClip (juce::AudioBuffer<float>& buffer, float drive, float clip)
{
    float amount = 0.0f;
    // The stage can run more than once per block, so amount keeps the largest clip amount returned
    // by any run.
    const auto stage = [&] (juce::dsp::AudioBlock<float>& b) {
        amount = juce::jmax (amount, driveClip.process (b, drive, clip));
    };

    juce::dsp::AudioBlock<float> block (buffer);
    oversamplers.process (oversamplingIndex, block, stage);
    return amount;
}

void BraxoDrumsProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    startBlock (*this, buffer, meters[inputPeak], bypassLine);

    const auto settings = readSettings();
    // Read every block, so an oversampling change takes effect at the next block boundary.
    setOversampling ((int) rawParameters[pOversampling]->load());

    const float gainReduction = strip.process (buffer, settings);
    const float clipAmount = processDriveClip (buffer, settings.drive, settings.clip);

    const int channels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    // Clip set: nothing leaves the clipper above the ceiling, whatever the drive did. The output
    // gain comes after, so the Output knob can still raise the level.
    if (settings.clip > clipOnAbove)
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::clip (buffer.getWritePointer (ch), buffer.getReadPointer (ch),
                                               -safetyCeiling, safetyCeiling, numSamples);

    outputGain.setTargetValue (gainFromDb (settings.output));
    auto* const* data = buffer.getArrayOfWritePointers();
    // Channel 0 feeds peakLeft and every other channel feeds peakRight; for mono, the left peak is
    // copied across below.
    float peakLeft = 0.0f, peakRight = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        // One gain step per sample, shared by all channels so the ramp stays in step across them.
        const float g = outputGain.getNextValue();
        for (int ch = 0; ch < channels; ++ch)
        {
            data[ch][i] *= g;
            auto& peak = ch == 0 ? peakLeft : peakRight;
            peak = juce::jmax (peak, std::abs (data[ch][i]));
        }
    }
    if (channels == 1)
        peakRight = peakLeft;

    raiseMeter (meters[compressorGr], gainReduction);
    raiseMeter (meters[clipDb], clipAmount);
    raiseMeter (meters[outputPeakLeft], peakLeft);
    raiseMeter (meters[outputPeakRight], peakRight);
}

void BraxoDrumsProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // processBlock runs on the copy the bypass line passes in, and the latency callback gives it
    // the current delay.
    bypassLine.process (buffer, [&] (juce::AudioBuffer<float>& copy) { processBlock (copy, midi); },
                        [this] { return getLatencySamples(); });
}

juce::AudioProcessorEditor* BraxoDrumsProcessor::createEditor()
{
    return new BraxoDrumsEditor (*this);
}

void BraxoDrumsProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    braxo::saveDrumsState (apvts, destination);
}

void BraxoDrumsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    braxo::restoreDrumsState (apvts, data, sizeInBytes);
}
