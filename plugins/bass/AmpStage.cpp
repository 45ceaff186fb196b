#include "AmpStage.h"
#include "dsp/ChannelDispatch.h"
#include "dsp/EqShapes.h"
#include "dsp/OnePole.h"
#include "dsp/SmoothedTarget.h"
#include "dsp/SvfPairLanes.h"
#include "dsp/VectorMath.h"
#include <algorithm>
#include <type_traits>

namespace bbass
{
namespace
{
constexpr float lowPassK1 = 1.0f / 0.5412f;
constexpr float lowPassK2 = 1.0f / 1.3066f;
constexpr float bellQ = 0.8f;
constexpr float mixOffBelow = 0.0005f;
constexpr double rampSeconds = 0.03;
constexpr double powerSeconds = 0.3;

// The block is worked through in runs of this many samples: the ramp values first, then each
// pass of the wet path over the whole run.
constexpr int chunkSize = 64;

const AmpStage::Voicing voicings[] = {
    { 25.0f, 1.0f, 4.0f, AmpStage::Clipper::clean, 0.0f, 250.0f, 9000.0f },
    { 30.0f, 1.0f, 8.0f, AmpStage::Clipper::warm, 2.0f, 250.0f, 5000.0f },
    { 80.0f, 2.0f, 25.0f, AmpStage::Clipper::doubleTanh, 3.0f, 700.0f, 4500.0f },
    { 180.0f, 5.0f, 80.0f, AmpStage::Clipper::doubleTanh, 4.0f, 900.0f, 4000.0f },
    { 60.0f, 10.0f, 150.0f, AmpStage::Clipper::fuzz, 2.0f, 600.0f, 3000.0f },
};
int rowFor (int ampType) noexcept
{
    return ampType >= 0 && ampType < 4 ? ampType : 4;
}
} // namespace

const AmpStage::Voicing& AmpStage::voicing (int ampType) noexcept
{
    return voicings[rowFor (ampType)];
}

void AmpStage::prepare (double oversampledRate)
{
    sampleRate = oversampledRate;
    for (auto* stage : { &preHighPass, &bell, &lowPass1, &lowPass2 })
    {
        stage->sampleRate = oversampledRate;
        stage->reset();
    }

    mixRamp.reset (oversampledRate, rampSeconds);
    driveRamp.reset (oversampledRate, rampSeconds);
    inputPower = 1.0e-6f;
    outputPower = 1.0e-6f;
    autoGain = 1.0f;
    currentType = -1;
    firstBlock = true;
}

void AmpStage::loadVoicing (const Voicing& v) noexcept
{
    EqShapes::setButterworthHighPass (preHighPass, v.preHighPassHz);
    EqShapes::setBell (bell, v.bellHz, bellQ, v.bellDb);

    // The two stages of a 4th-order Butterworth low-pass.
    lowPass1.setCoefficients (v.lowPassHz, lowPassK1);
    lowPass1.setLowPassMix();
    lowPass2.setCoefficients (v.lowPassHz, lowPassK2);
    lowPass2.setLowPassMix();
}

void AmpStage::process (juce::dsp::AudioBlock<float>& block, const BassSettings& settings)
{
    // Kept as the voicing row, so no out-of-range type can be mistaken for "nothing loaded yet".
    const int type = rowFor (settings.ampType);
    const auto& v = voicings[type];
    if (type != currentType)
    {
        // A voicing change only swaps coefficients; the filter memories carry on.
        currentType = type;
        loadVoicing (v);
    }

    const float driveTarget = v.driveMin * std::pow (v.driveMax / v.driveMin, settings.input);

    if (firstBlock)
    {
        mixRamp.setCurrentAndTargetValue (settings.ampMix);
        driveRamp.setCurrentAndTargetValue (driveTarget);
        firstBlock = false;
    }

    setSmoothedTarget (mixRamp, settings.ampMix);
    setSmoothedTarget (driveRamp, driveTarget);

    // A block with no samples (hosts send them) has nothing more to change.
    if (block.getNumSamples() == 0)
        return;

    if (settings.ampMix < mixOffBelow && ! mixRamp.isSmoothing() && mixRamp.getCurrentValue() < mixOffBelow)
        return;

    const int channels = juce::jmin ((int) block.getNumChannels(), 2);

    // Each clipper shapes a whole run of interleaved samples in place: the tanh curves go
    // through the four-lane tanh.
    switch (v.clipper)
    {
        case Clipper::clean:
            render (block, channels, [] (float* u, int n) noexcept { tanhRun (u, n); });
            break;
        case Clipper::warm:
            // The offset makes the curve asymmetric (even harmonics); subtracting about tanh 0.3
            // keeps a silent input near zero.
            render (block, channels, [] (float* u, int n) noexcept
            {
                for (int i = 0; i < n; ++i)
                    u[i] += 0.3f;
                tanhRun (u, n);
                for (int i = 0; i < n; ++i)
                    u[i] -= 0.2913f;
            });
            break;
        case Clipper::doubleTanh:
            render (block, channels, [] (float* u, int n) noexcept
            {
                tanhRun (u, n);
                for (int i = 0; i < n; ++i)
                    u[i] *= 2.0f;
                tanhRun (u, n);
            });
            break;
        case Clipper::fuzz:
            render (block, channels, [] (float* u, int n) noexcept
            {
                for (int i = 0; i < n; ++i)
                {
                    const float y = juce::jlimit (-1.0f, 1.0f, u[i]);
                    u[i] = 0.8f * y + 0.25f * (std::abs (y) - 0.5f);
                }
            });
            break;
    }
}

namespace
{
// The auto-gain targets of a run, four at a time, into `in`: sqrt (in / out) of the powers (each
// with its 1e-9 added), limited to [0.02, 8] by a minimum and a maximum (the same value as
// juce::jlimit for every input). Both arrays reach to a multiple of four.
void limitTargets (float* in, const float* out, int length) noexcept
{
    for (int i = 0; i < length; i += 4)
    {
        const __m128 t = _mm_sqrt_ps (_mm_div_ps (_mm_loadu_ps (in + i), _mm_loadu_ps (out + i)));
        _mm_storeu_ps (in + i, _mm_max_ps (_mm_set1_ps (0.02f), _mm_min_ps (_mm_set1_ps (8.0f), t)));
    }
}
} // namespace

template <typename ClipRun>
void AmpStage::render (juce::dsp::AudioBlock<float>& block, int channels, ClipRun clip) noexcept
{
    withProcessedChannels (channels, [&] (auto numChannels)
    {
        constexpr int n = decltype (numChannels)::value;
        if constexpr (n > 0)
            render<n> (block, clip);
    });
}

template <int Channels, typename ClipRun>
void AmpStage::render (juce::dsp::AudioBlock<float>& block, ClipRun clip) noexcept
{
    const float c = onePoleCoefficient (powerSeconds, sampleRate);
    const float oneMinusC = 1.0f - c;
    const int numSamples = (int) block.getNumSamples(); // never 0: process returns first

    float* data[Channels];
    for (int ch = 0; ch < Channels; ++ch)
        data[ch] = block.getChannelPointer ((size_t) ch);

    // The four filters step two to a register, both channels of each: the bell beside the first
    // low-pass, the second low-pass beside the pre-filter. The state stays in registers for the
    // whole block.
    SvfPairLanes bellAndLowPass (bell, lowPass1), lowPassAndPreFilter (lowPass2, preHighPass);
    float inPower = inputPower, outPower = outputPower, gain = autoGain;

    // The wet path of a run, frames interleaved (channel 0, channel 1) and padded for the clipper.
    // Three runs are in hand at a time: while one run goes through the bell and the low-passes,
    // the next one's pre-filter and the previous one's auto-gain and mix step in the same pass,
    // since none of the three depends on another (each run's frames of `data` are read and
    // written by it alone).
    struct Run
    {
        int start = 0, length = 0;
        float mix[chunkSize], drive[chunkSize];
        float target[chunkSize] = {}, wetPower[chunkSize] = {}; // the powers; then the targets
        float wet[2 * chunkSize] = {};
    };
    Run runs[3];

    // The ramps' values for a run.
    const auto begin = [&] (Run& run, int start) noexcept
    {
        run.start = start;
        run.length = juce::jmin (chunkSize, numSamples - start);
        if (! mixRamp.isSmoothing() && ! driveRamp.isSmoothing())
        {
            // A ramp at rest gives its target on every step.
            std::fill_n (run.mix, run.length, mixRamp.getTargetValue());
            std::fill_n (run.drive, run.length, driveRamp.getTargetValue());
            return;
        }
        for (int i = 0; i < run.length; ++i)
        {
            run.mix[i] = mixRamp.getNextValue();
            run.drive[i] = driveRamp.getNextValue();
        }
    };

    // A frame of a run out of the pre-filter (the high lanes of `filtered`), driven into the clipper.
    const auto driveIn = [] (Run& run, int i, __m128 filtered) noexcept
    {
        storePair (run.wet + 2 * i, _mm_mul_ps (_mm_set1_ps (run.drive[i]), _mm_movehl_ps (filtered, filtered)));
    };

    // The powers of a frame w out of the wet path's last filters and of its dry frame, for the
    // auto-gain's target (w is kept for the mix).
    const auto measure = [&] (Run& run, int i, __m128 w) noexcept
    {
        const __m128 x = framePair<Channels> (data, run.start + i);
        const float sumIn = sumOfLanes<Channels> (_mm_mul_ps (x, x));
        const float sumOut = sumOfLanes<Channels> (_mm_mul_ps (w, w));
        outPower = c * outPower + oneMinusC * sumOut;
        inPower = c * inPower + oneMinusC * sumIn;
        run.target[i] = inPower + 1.0e-9f;
        run.wetPower[i] = outPower + 1.0e-9f;
        storePair (run.wet + 2 * i, w);
    };

    // The auto-gain follows its target, and the mix: x + (w gain - x) mix, both channels at once.
    const auto mixIn = [&] (Run& run, int i) noexcept
    {
        gain = 0.999f * gain + 0.001f * run.target[i];
        const __m128 x = framePair<Channels> (data, run.start + i);
        const __m128 wetMinusDry = _mm_sub_ps (_mm_mul_ps (loadPair (run.wet + 2 * i), _mm_set1_ps (gain)), x);
        storeFramePair<Channels> (data, run.start + i, _mm_add_ps (x, _mm_mul_ps (wetMinusDry, _mm_set1_ps (run.mix[i]))));
    };

    begin (runs[0], 0);
    const __m128 preFilterOnly = SvfPairLanes::lanesActive (false, true);
    for (int i = 0; i < runs[0].length; ++i)
    {
        const __m128 x = framePair<Channels> (data, i);
        driveIn (runs[0], i, lowPassAndPreFilter.step (_mm_movelh_ps (x, x), preFilterOnly));
    }
    clip (runs[0].wet, 2 * runs[0].length);

    int previousLength = 0; // of the run still to be mixed in
    for (int k = 0; k * chunkSize < numSamples; ++k)
    {
        Run& current = runs[k % 3];
        Run& next = runs[(k + 1) % 3];
        Run& previous = runs[(k + 2) % 3];
        const bool hasNext = current.start + current.length < numSamples;
        if (hasNext)
            begin (next, current.start + current.length);
        const int length = current.length, nextLength = hasNext ? next.length : 0;

        // The clipper has shaped the current run. In step j the bell takes its frame j, the first
        // low-pass frame j - 1 and the second frame j - 2, each from the stage before it one step
        // earlier, while the pre-filter takes the next run's frame j. Only the first and last two
        // steps, where some filter has no frame, need the masked step.
        __m128 held = _mm_setzero_ps(); // the bell's frame j - 1, the first low-pass's frame j - 2
        const auto advance = [&] (int j, auto masked) noexcept
        {
            const __m128 wet = j < length ? loadPair (current.wet + 2 * j) : _mm_setzero_ps();
            const __m128 dry = j < nextLength ? framePair<Channels> (data, next.start + j) : _mm_setzero_ps();
            const __m128 first = _mm_movelh_ps (wet, held);
            const __m128 second = _mm_shuffle_ps (held, dry, _MM_SHUFFLE (1, 0, 3, 2));
            __m128 out;
            if constexpr (decltype (masked)::value)
            {
                held = bellAndLowPass.step (first, SvfPairLanes::lanesActive (j < length, j >= 1 && j <= length));
                out = lowPassAndPreFilter.step (second, SvfPairLanes::lanesActive (j >= 2, j < nextLength));
            }
            else
            {
                held = bellAndLowPass.step (first);
                out = lowPassAndPreFilter.step (second);
            }
            if (j >= 2)
                measure (current, j - 2, out);
            if (j < nextLength)
                driveIn (next, j, out);
            if (j < previousLength)
                mixIn (previous, j);
        };
        const int fullFrom = 2, fullTo = juce::jmax (fullFrom, juce::jmin (length, nextLength));
        for (int j = 0; j < fullFrom; ++j)
            advance (j, std::true_type());
        for (int j = fullFrom; j < fullTo; ++j)
            advance (j, std::false_type());
        for (int j = fullTo; j < length + 2; ++j)
            advance (j, std::true_type());

        for (int i = length + 2; i < previousLength; ++i)
            mixIn (previous, i);
        limitTargets (current.target, current.wetPower, length);
        previousLength = length;

        if (hasNext)
            clip (next.wet, 2 * next.length);
        else
            for (int i = 0; i < length; ++i)
                mixIn (current, i);
    }

    bellAndLowPass.storeState (bell, lowPass1, Channels);
    lowPassAndPreFilter.storeState (lowPass2, preHighPass, Channels);
    inputPower = inPower;
    outputPower = outPower;
    autoGain = gain;
}
} // namespace bbass
