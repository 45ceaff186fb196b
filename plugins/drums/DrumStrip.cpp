#include "DrumStrip.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/Decibels.h"
#include "dsp/KneeCurve.h"
#include "dsp/SvfLanes.h"
#include "dsp/VectorMath.h"
#include "dsp/Wavefront.h"

#include <cmath>

namespace braxo
{
namespace
{
constexpr double rampSeconds = 0.03;
constexpr int subBlockSize = 16;

// Once no ramp moves, every sub-block would have the same coefficients and switches; the rest of
// the block is then worked in runs of this length, with the same result and fewer passes.
constexpr int steadyRunLength = 64;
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

// x^e of a run of ratios in 0..1, in place, as exp (e log x) four at a time (VectorMath.h: the
// array reaches to the next multiple of four). A ratio of 0 gives 0 and a ratio of 1 gives 1.
void powerRun (float* x, int n, float e) noexcept
{
    logRun (x, n);
    for (int i = 0; i < n; ++i)
        x[i] *= e;
    expRun (x, n);
}

// v with its share `band` scaled by g: (v - band) + g band, in every lane.
inline __m128 scaleBand (__m128 v, __m128 band, __m128 g) noexcept
{
    return _mm_add_ps (_mm_sub_ps (v, band), _mm_mul_ps (g, band));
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
    advanceFilters (numSamples);
}

bool DrumStrip::rampsMoving() const noexcept
{
    for (auto* ramp : { &lowCutHz, &highCutHz, &midFreqHz, &tailFreqHz, &tameFreqHz })
        if (ramp->isSmoothing())
            return true;
    for (auto* ramp : { &midGainDb, &tailAmount, &tameAmount })
        if (ramp->isSmoothing())
            return true;
    return coefficientsDirty;
}

bool DrumStrip::advanceFilters (int numSamples) noexcept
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
        return false;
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
    return true;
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
    Constants k;
    k.tailAttack = coefficientMs (0.5, sampleRate);
    k.tailFastRelease = coefficientMs (25.0, sampleRate);
    k.tailSlowRelease = coefficientMs (times.tailRelease, sampleRate);
    k.tameAttack = coefficientMs (0.3, sampleRate);
    k.tameRelease = coefficientMs (60.0, sampleRate);
    const auto comp = compressorFor (settings, times, sampleRate);
    k.threshold = comp.threshold;
    k.slope = comp.slope;
    k.knee = comp.knee;
    k.grAttack = comp.grAttack;
    k.grRelease = comp.grRelease;
    k.levelRelease = comp.levelRelease;
    k.levelAttack = coefficientMs (0.1, sampleRate);
    k.sign = settings.phase ? -1.0f : 1.0f;
    k.compOn = settings.comp > amountOnAbove;

    const int numSamples = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), numChannels);
    if (numSamples == 0)
        return 0.0f;

    if (! k.compOn)
    {
        compGr = 0.0f;
        compLevelDb = -120.0f;
        makeUp.reset();
    }

    float result = 0.0f;
    float* const* data = buffer.getArrayOfWritePointers();
    withProcessedChannels (channels, [&] (auto processed)
    {
        result = render<decltype (processed)::value> (data, numSamples, k);
    });
    return result;
}

template <int Channels>
float DrumStrip::render (float* const* data, int numSamples, const Constants& k) noexcept
{
    const MakeUpGain::Coefficients makeUpTimes (sampleRate);
    const __m128 sign = _mm_set1_ps (k.sign);
    const __m128 tailAttack = _mm_set1_ps (k.tailAttack), tailFastRelease = _mm_set1_ps (k.tailFastRelease),
                 tailSlowRelease = _mm_set1_ps (k.tailSlowRelease);
    const __m128 tameAttack = _mm_set1_ps (k.tameAttack), tameRelease = _mm_set1_ps (k.tameRelease);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), slowFloor = _mm_set1_ps (1.0e-6f);

    // Both channels of every section and envelope side by side in one register, held in locals for
    // the whole block (the sample writes could otherwise alias them and force the state through
    // memory on every step).
    SvfLanes lowCut1 (lowCutStage1.stage), lowCut2 (lowCutStage2.stage), highCut1 (highCutStage1.stage),
        highCut2 (highCutStage2.stage), mid (midStage.stage), tail (tailStage.stage), tame (tameStage.stage);
    __m128 fastEnv = lanesOf (tailFastEnv), slowEnv = lanesOf (tailSlowEnv), tameE = lanesOf (tameEnv);
    float levelDb = compLevelDb, grDb = compGr;
    auto gain = makeUp;

    // A run goes through passes that meet at its logarithms and exponentials, which are taken four
    // at a time; a section's sample depends only on the same sample of the sections before it and
    // on its own past, so this gives the sample-by-sample result. Frames are kept interleaved
    // (channel 0, channel 1).
    alignas (16) float y[2 * steadyRunLength], band[2 * steadyRunLength], shape[2 * steadyRunLength];
    alignas (16) float level[steadyRunLength], sumOfSquares[steadyRunLength], reduction[steadyRunLength];
    float result = 0.0f;

    for (int start = 0; start < numSamples;)
    {
        const int n = juce::jmin (rampsMoving() ? subBlockSize : steadyRunLength, numSamples - start);
        if (advanceFilters (n))
        {
            for (auto [lanes, section] : { std::pair (&lowCut1, &lowCutStage1), std::pair (&lowCut2, &lowCutStage2),
                                           std::pair (&highCut1, &highCutStage1), std::pair (&highCut2, &highCutStage2),
                                           std::pair (&mid, &midStage), std::pair (&tail, &tailStage),
                                           std::pair (&tame, &tameStage) })
                lanes->loadCoefficients (section->stage);
        }

        const float tailAmountNow = tailAmount.skip (n);
        const float tameAmountNow = tameAmount.skip (n);
        const bool lowCutOn = lowCutHz.getCurrentValue() > lowCutOffAtOrBelow;
        const bool highCutOn = highCutHz.getCurrentValue() < highCutOffAtOrAbove;
        const bool bellOn = std::abs (midGainDb.getCurrentValue()) > bellOnAboveDb;
        const bool tailOn = tailAmountNow > amountOnAbove;
        const bool tameOn = tameAmountNow > amountOnAbove;
        const float tameBase = gainFromDb (-6.0f * tameAmountNow);
        const float tameThreshold = gainFromDb ((1.0f - tameAmountNow) * 12.0f - 30.0f);
        const float tameExponent = 1.0f - 1.0f / (5.0f * tameAmountNow + 1.0f);
        const float tailExponent = 2.5f * tailAmountNow;
        const float tailFloor = gainFromDb (-24.0f * tailAmountNow);

        // The cuts, the bell and the tail's low band (it follows the signal even while the shaper
        // is off, so switching it on starts from a settled filter), as a wavefront; then the tail's
        // envelopes and the ratio of the fast one to the slow one.
        if constexpr (Channels > 0)
        {
            int frame = 0;
            runWavefront (n, [&] (int j) noexcept { return _mm_mul_ps (sign, framePair<Channels> (data, start + j)); },
                          [&] (int i, __m128 low) noexcept { storePair (band + 2 * i, low); },
                          [&] (__m128 v) noexcept { return lowCutOn ? lowCut1.step<SvfTap::highPass> (v) : v; },
                          [&] (__m128 v) noexcept { return lowCutOn ? lowCut2.step<SvfTap::highPass> (v) : v; },
                          [&] (__m128 v) noexcept { return highCutOn ? highCut1.step<SvfTap::lowPass> (v) : v; },
                          [&] (__m128 v) noexcept { return highCutOn ? highCut2.step<SvfTap::lowPass> (v) : v; },
                          [&] (__m128 v) noexcept { return bellOn ? mid.step<SvfTap::bell> (v) : v; },
                          [&] (__m128 v) noexcept
                          {
                              storePair (y + 2 * frame++, v);
                              return tail.step<SvfTap::lowPass> (v);
                          });

            if (tailOn)
            {
                for (int i = 0; i < n; ++i)
                {
                    const __m128 a = absLanes (loadPair (band + 2 * i));
                    fastEnv = followLanes (fastEnv, a, tailAttack, tailFastRelease);
                    slowEnv = followLanes (slowEnv, a, tailAttack, tailSlowRelease);
                    const __m128 ratio = _mm_min_ps (_mm_max_ps (_mm_div_ps (fastEnv, slowEnv), zero), one);
                    const __m128 settled = _mm_cmpgt_ps (slowEnv, slowFloor);
                    storePair (shape + 2 * i, selectLanes (settled, ratio, one));
                }
                powerRun (shape, 2 * n, tailExponent);
            }

            // The tail's gain on the low band, the tame stage's high band and its envelope.
            const __m128 floor = _mm_set1_ps (tailFloor), threshold = _mm_set1_ps (tameThreshold);
            for (int i = 0; i < n; ++i)
            {
                __m128 v = loadPair (y + 2 * i);
                if (tailOn)
                {
                    v = scaleBand (v, loadPair (band + 2 * i), _mm_max_ps (loadPair (shape + 2 * i), floor));
                }
                const __m128 high = tame.step<SvfTap::highPass> (v);
                storePair (y + 2 * i, v);
                storePair (band + 2 * i, high);
                if (tameOn)
                {
                    tameE = followLanes (tameE, absLanes (high), tameAttack, tameRelease);
                    const __m128 over = _mm_cmpgt_ps (tameE, threshold);
                    storePair (shape + 2 * i, selectLanes (over, _mm_div_ps (threshold, tameE), one));
                }
            }
            if (tameOn)
                powerRun (shape, 2 * n, tameExponent);

            // The tame gain on the high band, and the compressor's detector input.
            const __m128 base = _mm_set1_ps (tameBase);
            for (int i = 0; i < n; ++i)
            {
                __m128 v = loadPair (y + 2 * i);
                if (tameOn)
                {
                    v = scaleBand (v, loadPair (band + 2 * i), _mm_mul_ps (loadPair (shape + 2 * i), base));
                    storePair (y + 2 * i, v);
                }
                if (k.compOn)
                {
                    level[i] = louderLane<Channels> (absLanes (v));
                    sumOfSquares[i] = sumOfLanes<Channels> (_mm_mul_ps (v, v));
                }
            }
        }
        else
        {
            for (int i = 0; i < n; ++i)
                level[i] = sumOfSquares[i] = 0.0f;
        }

        // The stereo-linked compressor: detector levels in dB, the followers, the gains, and the
        // make-up that restores the power the reduction took (never cutting, at most 40 times).
        if (k.compOn)
        {
            dbFromLevelRun (level, n);
            for (int i = 0; i < n; ++i)
            {
                levelDb = follow (levelDb, level[i], k.levelAttack, k.levelRelease);
                grDb = follow (grDb, kneeReductionDb (levelDb - k.threshold, k.slope, k.knee), k.grAttack, k.grRelease);
                reduction[i] = grDb;
                result = juce::jmax (result, grDb);
            }
            gainFromReductionRun (reduction, n);
            for (int i = 0; i < n; ++i)
            {
                const float g = reduction[i];
                gain.update (sumOfSquares[i], sumOfSquares[i] * g * g, makeUpMax, makeUpTimes);
                if constexpr (Channels > 0)
                    storePair (y + 2 * i, _mm_mul_ps (loadPair (y + 2 * i), _mm_set1_ps (gain.gain * g)));
            }
        }

        if constexpr (Channels > 0)
            for (int i = 0; i < n; ++i)
                storeFramePair<Channels> (data, start + i, loadPair (y + 2 * i));

        start += n;
    }

    for (auto [lanes, section] : { std::pair (&lowCut1, &lowCutStage1), std::pair (&lowCut2, &lowCutStage2),
                                   std::pair (&highCut1, &highCutStage1), std::pair (&highCut2, &highCutStage2),
                                   std::pair (&mid, &midStage), std::pair (&tail, &tailStage), std::pair (&tame, &tameStage) })
        lanes->storeState (section->stage, Channels);
    storeLanes (tailFastEnv, fastEnv, Channels);
    storeLanes (tailSlowEnv, slowEnv, Channels);
    storeLanes (tameEnv, tameE, Channels);
    compLevelDb = levelDb;
    compGr = grDb;
    makeUp = gain;
    return result;
}
} // namespace braxo
