#include "EqDynamics.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"
#include "dsp/ReductionRun.h"
#include "dsp/SmoothedTarget.h"
#include "dsp/SvfLanes.h"
#include "dsp/SvfPairLanes.h"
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

// Once no ramp moves, every sub-block would have the same coefficients and switches; the rest of
// the block is then worked in runs of this length, with the same result and fewer passes.
constexpr int steadyRunLength = 64;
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

bool EqDynamics::rampsMoving() const noexcept
{
    for (auto* ramp : { &lowGainDb, &lowMidGainDb, &midGainDb, &brightGainDb, &enhanceAmount })
        if (ramp->isSmoothing())
            return true;
    for (auto* ramp : { &lowMidFreqHz, &midToneHz, &lowFreqHz })
        if (ramp->isSmoothing())
            return true;
    return coefficientsDirty;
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
    const __m128 enhanceAttack = _mm_set1_ps (enhanceTimes.attack);
    const __m128 enhanceRelease = _mm_set1_ps (enhanceTimes.release);

    // Both channels of every filter and envelope step side by side in one register, and everything
    // the loops touch is held in locals for the whole block: the sample writes could otherwise
    // alias it and force the state through memory on every step.
    // The EQ bands in series and the enhancer's two filters go two stages to a register.
    SvfPairLanes eq[2] = { SvfPairLanes (lowStage, lowMidStage), SvfPairLanes (midStage, brightStage) };
    SvfPairLanes enhanceFilters[1] = { SvfPairLanes (enhanceHighPass, enhanceLowPass) };
    SvfLanes lowBandF (lowBand), lowMidBandF (lowMidBand), enhanceBandF (enhanceBand);
    const __m128 bothOn = SvfPairLanes::lanesActive (true, true);
    auto low = lowComp, lowMid = lowMidComp;
    auto comp = compressor;
    __m128 lowEnv = lanesOf (low.env), lowMidEnv = lanesOf (lowMid.env), enhanceE = lanesOf (enhanceEnv);

    // The block is worked in runs of 16 samples while a ramp moves (the coefficients follow them
    // every 16 samples), of 64 once none does. A run goes through passes that meet at its
    // logarithms, exponentials and tanh, which are taken four at a time; between them one pass
    // carries every section that the results so far allow. A section's sample depends only on the
    // same sample of the sections before it, so this gives the sample-by-sample result. Frames are
    // kept interleaved (channel 0, channel 1).
    struct Run
    {
        int start = 0, length = 0;
        bool lowEqOn = false, lowMidEqOn = false, midEqOn = false, brightOn = false, enhanceOn = false;
        float enhance = 0.0f;
        float x[2 * steadyRunLength], band[2 * steadyRunLength];
        float level[steadyRunLength], sumOfSquares[steadyRunLength];
        float gains[steadyRunLength + 4]; // the previous sample's gain, then the run's
        float drive[2 * steadyRunLength], ratio[2 * steadyRunLength], env[2 * steadyRunLength];
    };
    Run runs[2];

    // A run's length, ramps, coefficients and switches.
    const auto begin = [&] (Run& run, int start) noexcept
    {
        run.start = start;
        run.length = juce::jmin (rampsMoving() ? subBlockSize : steadyRunLength, numSamples - start);
        if (advanceEqRamps (run.length))
        {
            eq[0].loadCoefficients (lowStage, lowMidStage);
            eq[1].loadCoefficients (midStage, brightStage);
            lowMidBandF.loadCoefficients (lowMidBand);
        }

        run.enhance = enhanceAmount.skip (run.length);
        run.enhanceOn = run.enhance > enhanceOnAbove;
        run.lowEqOn = std::abs (lowGainDb.getCurrentValue()) > bandOnAboveDb;
        run.lowMidEqOn = std::abs (lowMidGainDb.getCurrentValue()) > bandOnAboveDb;
        run.midEqOn = std::abs (midGainDb.getCurrentValue()) > bandOnAboveDb;
        run.brightOn = brightGainDb.getCurrentValue() > brightOnAboveDb;
    };

    // The EQ bands of a run in series, each frame handed to `use` (i, frame) as it comes out (a
    // band that is off passes its frame on untouched).
    const auto equalise = [&] (const Run& run, auto&& use) noexcept LANES_INLINE
    {
        const auto source = [&] (int j) noexcept LANES_INLINE { return framePair<Channels> (data, run.start + j); };
        if (run.lowEqOn && run.lowMidEqOn && run.midEqOn && run.brightOn)
        {
            runSvfPairChain<2> (eq, { bothOn, bothOn }, run.length, source, use);
            return;
        }
        const __m128 on[2] = { SvfPairLanes::lanesActive (run.lowEqOn, run.lowMidEqOn),
                               SvfPairLanes::lanesActive (run.midEqOn, run.brightOn) };
        runSvfPairChain<2, true> (eq, on, run.length, source, use);
    };

    // With every dynamics section off, the band splits (which advance every sample, on or off) all
    // see the EQ's output, and one pass does each run.
    if (! low.on && ! lowMid.on && ! comp.on && ! enhanceAmount.isSmoothing()
        && ! (enhanceAmount.getTargetValue() > enhanceOnAbove))
    {
        for (int start = 0; start < numSamples; start += runs[0].length)
        {
            begin (runs[0], start);
            equalise (runs[0], [&] (int i, __m128 v) noexcept LANES_INLINE
            {
                lowBandF.step<SvfTap::lowPass> (v);
                lowMidBandF.step<SvfTap::bandPass> (v);
                enhanceBandF.step<SvfTap::lowPass> (v);
                storeFramePair<Channels> (data, start + i, v);
            });
        }
    }
    else
    {
        // A band split's frame kept for its compressor, and the compressor's detector when on.
        const auto detectBand = [] (Run& run, BandCompressor& c, __m128& envelopes, __m128 b, int i) noexcept
        {
            storePair (run.band + 2 * i, b);
            if (c.on)
                run.level[i] = c.template followEnvelopes<Channels> (envelopes, b);
        };

        // A frame of the run with a band compressor's reduction applied to its band share, when on.
        const auto applyBandCompressor = [] (Run& run, const BandCompressor& c, int i) noexcept
        {
            __m128 v = loadPair (run.x + 2 * i);
            if (c.on)
            {
                v = BandCompressor::apply<Channels> (v, loadPair (run.band + 2 * i), run.gains + i);
                storePair (run.x + 2 * i, v);
            }
            return v;
        };

        // A run's EQ, low band split and low compressor's detector, up to its detector levels in dB.
        const auto beginSections = [&] (Run& run) noexcept LANES_INLINE
        {
            equalise (run, [&] (int i, __m128 v) noexcept LANES_INLINE
            {
                storePair (run.x + 2 * i, v);
                detectBand (run, low, lowEnv, lowBandF.step<SvfTap::lowPass> (v), i);
            });
            if (low.on)
                dbFromLevelRun (run.level, run.length);
        };
        const auto followLowReduction = [&] (Run& run, int i) noexcept
        {
            run.gains[i + 1] = low.followReduction (run.level[i]);
            result[0] = juce::jmax (result[0], run.gains[i + 1]);
        };
        const auto followFullBand = [&] (Run& run, int i) noexcept
        {
            run.gains[i] = comp.followLevel (run.level[i]);
            result[2] = juce::jmax (result[2], run.gains[i]);
        };

        begin (runs[0], 0);
        beginSections (runs[0]);
        if (low.on)
        {
            for (int i = 0; i < runs[0].length; ++i)
                followLowReduction (runs[0], i);
            low.finishReductions (runs[0].gains, runs[0].length);
        }

        for (int k = 0;; ++k)
        {
            Run& run = runs[k & 1];
            Run& next = runs[(k + 1) & 1];
            const int n = run.length;

            // The low compressor applied, the low-mid band split and its compressor's detector.
            for (int i = 0; i < n; ++i)
                detectBand (run, lowMid, lowMidEnv, lowMidBandF.step<SvfTap::bandPass> (applyBandCompressor (run, low, i)), i);

            if (lowMid.on)
                result[1] = juce::jmax (result[1], lowMid.reductionRun (run.level, run.gains, n));

            // The low-mid compressor applied, the enhancer's source band (it advances every sample)
            // and, when on, its envelope and the argument of its curve.
            for (int i = 0; i < n; ++i)
            {
                const __m128 s = enhanceBandF.step<SvfTap::lowPass> (applyBandCompressor (run, lowMid, i));
                if (run.enhanceOn)
                {
                    // Normalised by its own envelope, the curve adds the same harmonic mix at any level.
                    enhanceE = followLanes (enhanceE, absLanes (s), enhanceAttack, enhanceRelease);
                    const __m128 u = _mm_div_ps (s, _mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.5f), enhanceE), _mm_set1_ps (0.0001f)));
                    storePair (run.ratio + 2 * i, u);
                    storePair (run.drive + 2 * i, _mm_mul_ps (_mm_set1_ps (3.0f), u));
                    storePair (run.env + 2 * i, enhanceE);
                }
            }

            if (run.enhanceOn)
                tanhRun (run.drive, 2 * n);

            // The enhancer's curve, through its band-pass (which keeps the additions off the note
            // itself) into the signal, and the full-band compressor's detector input.
            const auto detectFullBand = [&] (int i, __m128 v) noexcept
            {
                if (comp.on)
                {
                    const __m128 magnitude = _mm_max_ss (absLanes (v), _mm_setzero_ps());
                    run.level[i] = louderLane<Channels> (magnitude);
                    run.sumOfSquares[i] = sumOfLanes<Channels> (_mm_mul_ps (v, v));
                }
            };
            if (run.enhanceOn)
            {
                const __m128 enhanceGain = _mm_set1_ps (1.6f * run.enhance);
                runSvfPairChain<1> (enhanceFilters, { bothOn }, n,
                                    [&] (int i) noexcept LANES_INLINE
                                    {
                                        const __m128 u = loadPair (run.ratio + 2 * i);
                                        return _mm_mul_ps (loadPair (run.env + 2 * i),
                                                           _mm_add_ps (loadPair (run.drive + 2 * i), _mm_mul_ps (_mm_set1_ps (0.6f), absLanes (u))));
                                    },
                                    [&] (int i, __m128 w) noexcept LANES_INLINE
                                    {
                                        const __m128 v = _mm_add_ps (loadPair (run.x + 2 * i), _mm_mul_ps (enhanceGain, w));
                                        storePair (run.x + 2 * i, v);
                                        detectFullBand (i, v);
                                    });
            }
            else if (comp.on)
            {
                for (int i = 0; i < n; ++i)
                    detectFullBand (i, loadPair (run.x + 2 * i));
            }

            if (comp.on)
                dbFromLevelRun (run.level, n);

            // The next run's first sections (they depend on nothing of this run that is still to
            // come), so that its low compressor's follower and this run's full-band followers can go
            // side by side.
            const bool hasNext = run.start + n < numSamples;
            int m = 0;
            if (hasNext)
            {
                begin (next, run.start + n);
                beginSections (next);
                m = next.length;
            }
            for (int i = 0; i < juce::jmax (n, m); ++i)
            {
                if (i < n && comp.on)
                    followFullBand (run, i);
                if (i < m && low.on)
                    followLowReduction (next, i);
            }
            if (comp.on)
                gainFromReductionRun (run.gains, n);
            if (m > 0 && low.on)
                low.finishReductions (next.gains, m);

            // The full-band compressor with its make-up, and the run back into the block.
            for (int i = 0; i < n; ++i)
            {
                __m128 v = loadPair (run.x + 2 * i);
                if (comp.on)
                {
                    const float total = makeUpStep (comp.makeUp, run.gains[i], run.sumOfSquares[i], PeakCompressor::maxMakeUp,
                                                    comp.makeUpTimes);
                    v = _mm_mul_ps (v, _mm_set1_ps (total));
                }
                storeFramePair<Channels> (data, run.start + i, v);
            }

            if (! hasNext)
                break;
        }
    }

    eq[0].storeState (lowStage, lowMidStage, Channels);
    eq[1].storeState (midStage, brightStage, Channels);
    enhanceFilters[0].storeState (enhanceHighPass, enhanceLowPass, Channels);
    for (auto [lanes, stage] : { std::pair (&lowBandF, &lowBand), std::pair (&lowMidBandF, &lowMidBand),
                                 std::pair (&enhanceBandF, &enhanceBand) })
        lanes->storeState (*stage, Channels);

    storeLanes (low.env, lowEnv, Channels);
    storeLanes (lowMid.env, lowMidEnv, Channels);
    storeLanes (enhanceEnv, enhanceE, Channels);
    lowComp = low;
    lowMidComp = lowMid;
    compressor = comp;
}
} // namespace bbass
