/*
 * Runs a low cut and a high cut, each a pair of state-variable stages that share a cutoff and
 * differ in damping. process starts by snapping both smoothers to the first cutoffs it is given.
 * While either cutoff glides, it walks the block in 16-sample sub-blocks and recomputes
 * coefficients for each; otherwise it does the whole rest of the block in one pass. For each pass
 * it decides which cuts run and dispatches on the channel count to a templated runCuts. runCuts
 * loads the stage state into SIMD lanes, filters, and writes the state back. prepare must run
 * first to set the sample rate and the smoothing.
 */
#include "CutFilters.h"
#include "ChannelDispatch.h"
#include "SmoothedTarget.h"
#include "SvfPairLanes.h"

void CutFilters::prepare (double sampleRate)
{
    for (auto* stage : { &loCut1, &loCut2, &hiCut1, &hiCut2 })
    {
        stage->sampleRate = sampleRate;
        stage->reset();
    }

    loCutHz.reset (sampleRate, smoothingSeconds);
    hiCutHz.reset (sampleRate, smoothingSeconds);
    // Without this flag, the first block would glide from the 20 Hz and 20 kHz defaults to the
    // requested cutoffs.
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
// The switch between the cuts is resolved outside the sample loop; the two stages of a cut share
// one register, both channels of each, with their state held there for the whole run.
template <bool lowOn, bool highOn, int Channels>
void runCuts (CutFilters& f, float* const* channels, int start, int length) noexcept
{
    // With one channel, Channels - 1 is 0, so both pointers address channel 0.
    float* data[2] = { channels[0] + start, channels[Channels - 1] + start };
    const auto input = [&data] (int i) noexcept { return framePair<Channels> (data, i); };
    const auto output = [&data] (int i, __m128 x) noexcept { storeFramePair<Channels> (data, i, x); };
    const __m128 bothOn = SvfPairLanes::lanesActive (true, true);

    if constexpr (lowOn && highOn)
    {
        SvfPairLanes cuts[2] = { SvfPairLanes (f.loCut1, f.loCut2), SvfPairLanes (f.hiCut1, f.hiCut2) };
        runSvfPairChain<2> (cuts, { bothOn, bothOn }, length, input, output);
        // Writing the lane state back lets the next call continue where this one stopped. A cut
        // that is switched out is never loaded or stored, so its state stays frozen.
        cuts[0].storeState (f.loCut1, f.loCut2, Channels);
        cuts[1].storeState (f.hiCut1, f.hiCut2, Channels);
    }
    else
    {
        auto& first = lowOn ? f.loCut1 : f.hiCut1;
        auto& second = lowOn ? f.loCut2 : f.hiCut2;
        SvfPairLanes cut[1] = { SvfPairLanes (first, second) };
        runSvfPairChain<1> (cut, { bothOn }, length, input, output);
        cut[0].storeState (first, second, Channels);
    }
}

template <int Channels>
void runCuts (CutFilters& f, bool lowOn, bool highOn, float* const* channels, int start, int length) noexcept
{
    // When neither cut is on, nothing runs and the buffer is left untouched.
    if (lowOn && highOn)
        runCuts<true, true, Channels> (f, channels, start, length);
    else if (lowOn)
        runCuts<true, false, Channels> (f, channels, start, length);
    else if (highOn)
        runCuts<false, true, Channels> (f, channels, start, length);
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
            // Skipping before the coefficients are recomputed means each sub-block is filtered
            // with the cutoff reached at its end.
            loCutHz.skip (len);
            hiCutHz.skip (len);
            updateCoefficients();
        }

        // A low cut at its 20 Hz floor is switched off, while one at 80 Hz runs. A high cut at 20
        // kHz is switched off.
        const bool lowOn = loCutHz.getCurrentValue() > lowCutOffBelow;
        const bool highOn = hiCutHz.getCurrentValue() < highCutOffAbove;
        withProcessedChannels (numChannels, [&] (auto processed) {
            constexpr int c = decltype (processed)::value;
            // With zero channels, the dispatch passes 0 and nothing is processed.
            if constexpr (c > 0)
                runCuts<c> (*this, lowOn, highOn, channels, o, len);
        });
        o += len;
    }
}
