#include "CutFilters.h"
#include "SmoothedTarget.h"

void CutFilters::prepare (double sampleRate)
{
    for (auto* stage : { &loCut1, &loCut2, &hiCut1, &hiCut2 })
    {
        stage->sampleRate = sampleRate;
        stage->reset();
    }

    loCutHz.reset (sampleRate, smoothingSeconds);
    hiCutHz.reset (sampleRate, smoothingSeconds);
    firstBlock = true;
}

void CutFilters::updateCoefficients() noexcept
{
    const float low = loCutHz.getCurrentValue();
    loCut1.setCoefficients (low, k1);
    loCut1.setHighPassMix (k1);
    loCut2.setCoefficients (low, k2);
    loCut2.setHighPassMix (k2);

    const float high = hiCutHz.getCurrentValue();
    hiCut1.setCoefficients (high, k1);
    hiCut1.setLowPassMix();
    hiCut2.setCoefficients (high, k2);
    hiCut2.setLowPassMix();
}

namespace
{
// The switch between the cuts is resolved outside the sample loop, and the stages are worked on
// as local copies so their state can stay in registers instead of being reloaded after every
// store to the audio buffer.
template <bool lowOn, bool highOn>
void runCuts (CutFilters& f, float* const* channels, int numChannels, int start, int length) noexcept
{
    auto lo1 = f.loCut1, lo2 = f.loCut2, hi1 = f.hiCut1, hi2 = f.hiCut2;

    for (int c = 0; c < numChannels; ++c)
    {
        float* data = channels[c] + start;
        for (int i = 0; i < length; ++i)
        {
            float x = data[i];
            if constexpr (lowOn)
                x = lo2.step (lo1.step (x, c), c);
            if constexpr (highOn)
                x = hi2.step (hi1.step (x, c), c);
            data[i] = x;
        }
    }

    f.loCut1 = lo1;
    f.loCut2 = lo2;
    f.hiCut1 = hi1;
    f.hiCut2 = hi2;
}

void runCuts (CutFilters& f, bool lowOn, bool highOn, float* const* channels, int numChannels,
              int start, int length) noexcept
{
    if (lowOn && highOn)
        runCuts<true, true> (f, channels, numChannels, start, length);
    else if (lowOn)
        runCuts<true, false> (f, channels, numChannels, start, length);
    else if (highOn)
        runCuts<false, true> (f, channels, numChannels, start, length);
}
} // namespace

void CutFilters::process (juce::AudioBuffer<float>& buffer, float loCut, float hiCut) noexcept
{
    if (firstBlock)
    {
        loCutHz.setCurrentAndTargetValue (loCut);
        hiCutHz.setCurrentAndTargetValue (hiCut);
        firstBlock = false;
        updateCoefficients();
    }

    setSmoothedTarget (loCutHz, loCut);
    setSmoothedTarget (hiCutHz, hiCut);

    const int n = buffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), maxChannels);
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int o = 0; o < n;)
    {
        const bool gliding = loCutHz.isSmoothing() || hiCutHz.isSmoothing();

        // While nothing glides every sub-block would use the same coefficients and switches, so
        // the rest of the block runs in one pass with the same result.
        const int len = gliding ? juce::jmin (subBlockSize, n - o) : n - o;

        if (gliding)
        {
            loCutHz.skip (len);
            hiCutHz.skip (len);
            updateCoefficients();
        }

        runCuts (*this, loCutHz.getCurrentValue() > lowCutOffBelow, hiCutHz.getCurrentValue() < highCutOffAbove,
                 channels, numChannels, o, len);
        o += len;
    }
}
