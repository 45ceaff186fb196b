#include "Saturator.h"
#include "SmoothedTarget.h"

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

// SMOOTH / TAPE: symmetric soft clip.
struct TanhCurve
{
    static constexpr bool usesDrive = true;
    float operator() (float x, const Drive& p) const noexcept
    {
        return blend (x, std::tanh (p.drive * x) * p.makeUp, p);
    }
};

// WARM / TUBE: the tanh is biased so the two half-waves clip unequally; 0.3364 is close to
// tanh (0.35), which keeps silence near silence.
struct BiasedTanhCurve
{
    static constexpr bool usesDrive = true;
    float operator() (float x, const Drive& p) const noexcept
    {
        return blend (x, 1.1f * (std::tanh (p.drive * x + 0.35f) - 0.3364f) * p.makeUp, p);
    }
};

// HARD / EDGE: a cubic that reaches its peak of 1 with zero slope at +-1.5, flat beyond.
struct CubicCurve
{
    static constexpr bool usesDrive = true;
    float operator() (float x, const Drive& p) const noexcept
    {
        const float v = juce::jlimit (-1.5f, 1.5f, p.drive * x);
        return blend (x, (v - v * v * v * 0.14814815f) * p.makeUp, p);
    }
};

// INFLATE: lifts low-level samples by up to 1 + 1.8 a while full scale keeps its level; the part
// of a sample beyond full scale passes unchanged. No drive and no dry/wet.
struct InflateCurve
{
    static constexpr bool usesDrive = false;
    float operator() (float x, const Drive& p) const noexcept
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

template <typename Curve>
void shape (juce::SmoothedValue<float>& ramp, float factor, juce::dsp::AudioBlock<float>& block) noexcept
{
    constexpr int chunk = 32;
    const Curve curve;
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
                for (int i = start; i < n; ++i)
                    data[i] = curve (data[i], p);
            }
            return;
        }

        // Ramping: the amount advances once per sample for all channels together.
        const int len = juce::jmin (chunk, n - start);
        Drive p[chunk];
        for (int i = 0; i < len; ++i)
            p[i] = driveFor<Curve::usesDrive> (ramp.getNextValue(), factor);

        for (int c = 0; c < numChannels; ++c)
        {
            float* data = block.getChannelPointer ((size_t) c) + start;
            for (int i = 0; i < len; ++i)
                data[i] = curve (data[i], p[i]);
        }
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
