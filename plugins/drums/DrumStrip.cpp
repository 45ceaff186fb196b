#include "DrumStrip.h"
#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"

#include <cmath>

namespace braxo
{
namespace
{
constexpr double rampSeconds = 0.03;
constexpr int subBlockSize = 16;
constexpr float amountOnAbove = 0.0005f;
constexpr float lowCutOffAtOrBelow = 20.5f;
constexpr float highCutOffAtOrAbove = 21999.0f;
constexpr float bellOnAboveDb = 0.01f;
constexpr float makeUpMax = 40.0f;

// Butterworth pair for a 4th-order cut; the bell, tail and tame Q values.
constexpr float cutQ1 = 0.5412f;
constexpr float cutQ2 = 1.3066f;
constexpr float midQ = 0.9f;
constexpr float bandQ = 0.7071f;

// One-pole factor for a time in milliseconds (at least 0.01 ms), taken once per block.
float coefficientMs (double ms, double rate) noexcept
{
    return onePoleCoefficient (juce::jmax (0.01, ms) * 0.001, rate);
}

struct Compressor
{
    float threshold, slope, knee, grAttack, grRelease, levelRelease;
};

// The normal mode takes its gain-reduction times from the drum; "slam" has its own.
Compressor compressorFor (const DrumSettings& s, const DrumStrip::DrumTimes& times, double rate) noexcept
{
    if (s.slam)
        return { -6.0f - 34.0f * s.comp, slopeFromRatio (20.0f), 3.0f, coefficientMs (0.3, rate),
                 coefficientMs (45.0, rate), coefficientMs (30.0, rate) };

    return { -30.0f * s.comp, slopeFromRatio (4.0f * s.comp + 2.0f), 6.0f, coefficientMs (times.compAttack, rate),
             coefficientMs (times.compRelease, rate), coefficientMs (60.0, rate) };
}
} // namespace

DrumStrip::DrumTimes DrumStrip::timesFor (int drum) noexcept
{
    static constexpr DrumTimes table[] {
        { 260.0f, 15.0f, 120.0f }, // KICK
        { 140.0f, 8.0f, 100.0f },  // SNARE
        { 100.0f, 5.0f, 80.0f },   // SN BTM
        { 320.0f, 12.0f, 150.0f }, // TOM
        { 70.0f, 3.0f, 60.0f },    // HAT
        { 180.0f, 10.0f, 140.0f }, // OH
        { 220.0f, 5.0f, 90.0f },   // ROOM
        { 180.0f, 20.0f, 150.0f }, // BUS
    };
    return drum >= 0 && drum < 8 ? table[drum] : table[7];
}

void DrumStrip::prepare (double newSampleRate, int channels)
{
    sampleRate = newSampleRate;
    numChannels = juce::jlimit (0, 2, channels);

    for (auto* section : { &lowCutStage1, &lowCutStage2, &highCutStage1, &highCutStage2, &midStage, &tailStage, &tameStage })
        section->prepare (sampleRate);

    for (auto* ramp : { &lowCutHz, &highCutHz, &midFreqHz, &tailFreqHz, &tameFreqHz })
        ramp->reset (sampleRate, rampSeconds);
    for (auto* ramp : { &midGainDb, &tailAmount, &tameAmount })
        ramp->reset (sampleRate, rampSeconds);

    firstBlock = true;
    for (int c = 0; c < 2; ++c)
        tailFastEnv[c] = tailSlowEnv[c] = tameEnv[c] = 0.0f;
    compGr = 0.0f;
    compLevelDb = -120.0f;
    makeUp.reset();
}

void DrumStrip::updateFilters (int numSamples) noexcept
{
    bool moved = false;
    for (auto* ramp : { &lowCutHz, &highCutHz, &midFreqHz, &tailFreqHz, &tameFreqHz })
    {
        if (ramp->isSmoothing())
        {
            ramp->skip (numSamples);
            moved = true;
        }
    }
    if (midGainDb.isSmoothing())
    {
        midGainDb.skip (numSamples);
        moved = true;
    }

    if (! moved && ! coefficientsDirty)
        return;
    coefficientsDirty = false;

    const float lowCut = lowCutHz.getCurrentValue();
    const float highCut = highCutHz.getCurrentValue();
    lowCutStage1.setCoefficients (DrumSvf::highPass, lowCut, cutQ1, 0.0f);
    lowCutStage2.setCoefficients (DrumSvf::highPass, lowCut, cutQ2, 0.0f);
    highCutStage1.setCoefficients (DrumSvf::lowPass, highCut, cutQ1, 0.0f);
    highCutStage2.setCoefficients (DrumSvf::lowPass, highCut, cutQ2, 0.0f);
    midStage.setCoefficients (DrumSvf::bell, midFreqHz.getCurrentValue(), midQ, midGainDb.getCurrentValue());
    tailStage.setCoefficients (DrumSvf::lowPass, tailFreqHz.getCurrentValue(), bandQ, 0.0f);
    tameStage.setCoefficients (DrumSvf::highPass, tameFreqHz.getCurrentValue(), bandQ, 0.0f);
}

float DrumStrip::process (juce::AudioBuffer<float>& buffer, const DrumSettings& settings)
{
    lowCutHz.setTargetValue (settings.lowCut);
    highCutHz.setTargetValue (settings.highCut);
    midGainDb.setTargetValue (settings.mid);
    midFreqHz.setTargetValue (settings.midFreq);
    tailFreqHz.setTargetValue (settings.tightFreq);
    tameFreqHz.setTargetValue (settings.smoothFreq);
    tailAmount.setTargetValue (settings.tight);
    tameAmount.setTargetValue (settings.smooth);

    if (firstBlock)
    {
        for (auto* ramp : { &lowCutHz, &highCutHz, &midFreqHz, &tailFreqHz, &tameFreqHz })
            ramp->setCurrentAndTargetValue (ramp->getTargetValue());
        for (auto* ramp : { &midGainDb, &tailAmount, &tameAmount })
            ramp->setCurrentAndTargetValue (ramp->getTargetValue());
        firstBlock = false;
        coefficientsDirty = true;
    }

    const auto times = timesFor (settings.drum);
    const float tailAttack = coefficientMs (0.5, sampleRate);
    const float tailFastRelease = coefficientMs (25.0, sampleRate);
    const float tailSlowRelease = coefficientMs (times.tailRelease, sampleRate);
    const float tameAttack = coefficientMs (0.3, sampleRate);
    const float tameRelease = coefficientMs (60.0, sampleRate);
    const auto comp = compressorFor (settings, times, sampleRate);
    const float levelAttack = coefficientMs (0.1, sampleRate);
    const MakeUpGain::Coefficients makeUpTimes (sampleRate);
    const float sign = settings.phase ? -1.0f : 1.0f;
    const bool compOn = settings.comp > amountOnAbove;

    const int numSamples = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), numChannels);
    if (numSamples == 0)
        return 0.0f;

    float* data[2] = { nullptr, nullptr };
    for (int c = 0; c < channels; ++c)
        data[c] = buffer.getWritePointer (c);

    if (! compOn)
    {
        compGr = 0.0f;
        compLevelDb = -120.0f;
        makeUp.reset();
    }

    float result = 0.0f;

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int end = juce::jmin (numSamples, start + subBlockSize);
        updateFilters (end - start);

        const float tail = tailAmount.skip (end - start);
        const float tame = tameAmount.skip (end - start);

        const bool lowCutOn = lowCutHz.getCurrentValue() > lowCutOffAtOrBelow;
        const bool highCutOn = highCutHz.getCurrentValue() < highCutOffAtOrAbove;
        const bool bellOn = std::abs (midGainDb.getCurrentValue()) > bellOnAboveDb;
        const bool tailOn = tail > amountOnAbove;
        const bool tameOn = tame > amountOnAbove;
        const float tameBase = gainFromDb (-6.0f * tame);
        const float tameThreshold = gainFromDb ((1.0f - tame) * 12.0f - 30.0f);
        const float tameExponent = 1.0f - 1.0f / (5.0f * tame + 1.0f);
        const float tailExponent = 2.5f * tail;
        const float tailFloor = gainFromDb (-24.0f * tail);

        for (int i = start; i < end; ++i)
        {
            float peak = 0.0f;
            float sum = 0.0f;

            for (int c = 0; c < channels; ++c)
            {
                float y = sign * data[c][i];

                if (lowCutOn)
                    y = lowCutStage2.process (lowCutStage1.process (y, c), c);
                if (highCutOn)
                    y = highCutStage2.process (highCutStage1.process (y, c), c);
                if (bellOn)
                    y = midStage.process (y, c);

                // The low band follows the signal even while the shaper is off, so switching it
                // on starts from a settled filter.
                const float low = tailStage.process (y, c);
                if (tailOn)
                {
                    const float a = std::abs (low);
                    tailFastEnv[c] = follow (tailFastEnv[c], a, tailAttack, tailFastRelease);
                    tailSlowEnv[c] = follow (tailSlowEnv[c], a, tailAttack, tailSlowRelease);
                    const float r = tailSlowEnv[c] > 1.0e-6f ? juce::jlimit (0.0f, 1.0f, tailFastEnv[c] / tailSlowEnv[c])
                                                             : 1.0f;
                    const float g = juce::jmax (std::pow (r, tailExponent), tailFloor);
                    y = (y - low) + g * low;
                }

                const float high = tameStage.process (y, c);
                if (tameOn)
                {
                    const float a = std::abs (high);
                    tameEnv[c] = follow (tameEnv[c], a, tameAttack, tameRelease);
                    const float g = tameEnv[c] > tameThreshold
                                        ? std::pow (tameThreshold / tameEnv[c], tameExponent) * tameBase
                                        : tameBase;
                    y = (y - high) + g * high;
                }

                data[c][i] = y;
                peak = juce::jmax (peak, std::abs (y));
                sum += y * y;
            }

            if (! compOn)
                continue;

            const float level = dbFromLevel (peak);
            compLevelDb = follow (compLevelDb, level, levelAttack, comp.levelRelease);
            const float d = kneeReductionDb (compLevelDb - comp.threshold, comp.slope, comp.knee);
            compGr = follow (compGr, d, comp.grAttack, comp.grRelease);
            const float grGain = gainFromDb (-compGr);

            // Make-up restores the power the reduction took, never cutting and at most 40 times.
            makeUp.update (sum, sum * grGain * grGain, makeUpMax, makeUpTimes);

            const float gain = makeUp.gain * grGain;
            for (int c = 0; c < channels; ++c)
                data[c][i] *= gain;
            result = juce::jmax (result, compGr);
        }
    }

    return result;
}
} // namespace braxo
