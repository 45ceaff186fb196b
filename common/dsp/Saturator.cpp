#include "Saturator.h"
#include "SmoothedTarget.h"
#include "VectorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// Everything a curve needs of one sample's amount, shared by all channels of that sample.
struct Drive
{
    float amount;   // the smoothed amount a
    float drive;    // d = 1 + F a
    float makeUp;   // 1 / sqrt (d)
    float wet;      // w = min (8 a, 1)
};

// Drive factor F: the bass curves are pushed harder than the vocal and guitar ones.
template <bool usesDrive>
Drive driveFor (float a, float factor) noexcept
{
    Drive p { a, 1.0f, 1.0f, juce::jmin (8.0f * a, 1.0f) };
    if constexpr (usesDrive)
    {
        p.drive = 1.0f + factor * a;
        p.makeUp = 1.0f / std::pow (p.drive, 0.5f);
    }
    return p;
}

inline float blend (float x, float shaped, const Drive& p) noexcept { return x + (shaped - x) * p.wet; }

// The tanh curves take a run of samples through three passes: the argument of each sample's tanh,
// the four-lane tanh over the whole run, then the output from the input and its tanh.

// SMOOTH / TAPE: symmetric soft clip.
struct TanhCurve
{
    static constexpr bool usesDrive = true;
    static constexpr bool usesTanh = true;
    static float argument (float x, const Drive& p) noexcept { return p.drive * x; }
    static float output (float x, float t, const Drive& p) noexcept { return blend (x, t * p.makeUp, p); }
};

// WARM / TUBE: the tanh is biased so the two half-waves clip unequally; 0.3364 is close to
// tanh (0.35), which keeps silence near silence.
struct BiasedTanhCurve
{
    static constexpr bool usesDrive = true;
    static constexpr bool usesTanh = true;
    static float argument (float x, const Drive& p) noexcept { return p.drive * x + 0.35f; }
    static float output (float x, float t, const Drive& p) noexcept
    {
        return blend (x, 1.1f * (t - 0.3364f) * p.makeUp, p);
    }
};

// HARD / EDGE: a cubic that reaches its peak of 1 with zero slope at +-1.5, flat beyond.
struct CubicCurve
{
    static constexpr bool usesDrive = true;
    static constexpr bool usesTanh = false;
    static float output (float x, const Drive& p) noexcept
    {
        // The limit as a minimum and maximum, with no branch to mispredict on noisy audio.
        const float v = std::min (1.5f, std::max (-1.5f, p.drive * x));
        return blend (x, (v - v * v * v * 0.14814815f) * p.makeUp, p);
    }
};

// INFLATE: lifts low-level samples by up to 1 + 1.8 a while full scale keeps its level; the part
// of a sample beyond full scale passes unchanged. No drive and no dry/wet.
struct InflateCurve
{
    static constexpr bool usesDrive = false;
    static constexpr bool usesTanh = false;
    static float output (float x, const Drive& p) noexcept
    {
        const float sign = x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
        const float magnitude = std::abs (x);
        const float h = juce::jmin (magnitude, 1.0f);
        const float q = (1.0f - h) * (1.0f - h);
        const float lift = 1.0f + 1.2f * p.amount * q * 1.5f;
        const float y = sign * juce::jmin (1.0f, lift * h);
        return magnitude > 1.0f ? y + (x - sign) : y;
    }
};

constexpr int runLength = 32;

// One run of one channel, at most runLength samples; drive (i) gives sample i's drive values.
template <typename Curve, typename DriveAt>
void shapeRun (float* data, int length, DriveAt drive) noexcept
{
    if constexpr (Curve::usesTanh)
    {
        float t[runLength] = {};
        for (int i = 0; i < length; ++i)
            t[i] = Curve::argument (data[i], drive (i));
        tanhRun (t, length);
        for (int i = 0; i < length; ++i)
            data[i] = Curve::output (data[i], t[i], drive (i));
    }
    else
    {
        for (int i = 0; i < length; ++i)
            data[i] = Curve::output (data[i], drive (i));
    }
}

template <typename Curve>
void shape (juce::SmoothedValue<float>& ramp, float factor, juce::dsp::AudioBlock<float>& block) noexcept
{
    const int numChannels = (int) block.getNumChannels();
    const int n = (int) block.getNumSamples();

    for (int start = 0; start < n;)
    {
        if (! ramp.isSmoothing())
        {
            // Steady amount: one set of drive values for the rest of the block.
            const auto p = driveFor<Curve::usesDrive> (ramp.getTargetValue(), factor);
            for (int c = 0; c < numChannels; ++c)
            {
                float* data = block.getChannelPointer ((size_t) c);
                if constexpr (Curve::usesTanh)
                {
                    for (int i = start; i < n; i += runLength)
                        shapeRun<Curve> (data + i, juce::jmin (runLength, n - i), [&p] (int) -> const Drive& { return p; });
                }
                else
                {
                    for (int i = start; i < n; ++i)
                        data[i] = Curve::output (data[i], p);
                }
            }
            return;
        }

        // Ramping: the amount advances once per sample for all channels together.
        const int len = juce::jmin (runLength, n - start);
        Drive p[runLength];
        for (int i = 0; i < len; ++i)
            p[i] = driveFor<Curve::usesDrive> (ramp.getNextValue(), factor);

        for (int c = 0; c < numChannels; ++c)
            shapeRun<Curve> (block.getChannelPointer ((size_t) c) + start, len, [&p] (int i) -> const Drive& { return p[i]; });
        start += len;
    }
}
} // namespace

void Saturator::prepare (double rate)
{
    amountRamp.reset (rate, smoothingSeconds);
    firstBlock = true;
}

void Saturator::process (juce::dsp::AudioBlock<float>& block, float amount, int mode) noexcept
{
    if (firstBlock)
    {
        amountRamp.setCurrentAndTargetValue (amount);
        firstBlock = false;
    }

    setSmoothedTarget (amountRamp, amount);

    if (amount < onThreshold && ! amountRamp.isSmoothing())
        return;

    const float factor = flavour == SaturatorFlavour::bass ? 11.0f : 9.0f;

    if (mode == 1)
        shape<BiasedTanhCurve> (amountRamp, factor, block);
    else if (mode == 2 && flavour == SaturatorFlavour::guitars)
        shape<InflateCurve> (amountRamp, factor, block);
    else if (mode == 2)
        shape<CubicCurve> (amountRamp, factor, block);
    else
        shape<TanhCurve> (amountRamp, factor, block);
}
