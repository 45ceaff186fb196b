#include "DriveClipStage.h"
#include "dsp/VectorMath.h"

#include <cmath>

namespace braxo
{
namespace
{
constexpr float amountOnAbove = 0.0005f;
constexpr double rampSeconds = 0.03;

// The per-sample constants of a run; they change only while a ramp moves.
struct Constants
{
    float pre[DriveClipStage::runLength], bias[DriveClipStage::runLength], norm[DriveClipStage::runLength];
    float offset[DriveClipStage::runLength], mix[DriveClipStage::runLength], clipGain[DriveClipStage::runLength];
    bool driveOn[DriveClipStage::runLength], clipOn[DriveClipStage::runLength];
    bool anyDrive = false, anyClip = false;
};

// One channel's run through the drive and the clipper, in passes around the run's tanh, which are
// taken several at a time (VectorMath.h; a run of up to runLength, a multiple of four, fits its
// arrays with the padding). A steady run reads every sample's constants from the first.
template <bool steady>
void shapeRun (float* x, int m, const Constants& k, float& largestRatio) noexcept
{
    alignas (16) float shaped[DriveClipStage::runLength];
    alignas (16) float knee[DriveClipStage::runLength];
    const auto at = [] (int i) { return steady ? 0 : i; };

    // Drive: y = x + mix ((tanh (pre x + bias) - tanh (bias)) norm - x).
    if (k.anyDrive)
    {
        for (int i = 0; i < m; ++i)
            shaped[i] = k.pre[at (i)] * x[i] + k.bias[at (i)];
        tanhRun (shaped, m);
        for (int i = 0; i < m; ++i)
        {
            const float y = x[i];
            x[i] = k.driveOn[at (i)] ? y + k.mix[at (i)] * ((shaped[i] - k.offset[at (i)]) * k.norm[at (i)] - y) : y;
        }
    }

    // Clip: the gain, then above the knee start a tanh knee that approaches 0.966.
    if (k.anyClip)
    {
        for (int i = 0; i < m; ++i)
        {
            x[i] = k.clipOn[at (i)] ? x[i] * k.clipGain[at (i)] : x[i];
            knee[i] = (std::abs (x[i]) - DriveClipStage::kneeStart) / DriveClipStage::kneeWidth;
        }
        tanhRun (knee, m);
        for (int i = 0; i < m; ++i)
        {
            const float a = std::abs (x[i]);
            if (k.clipOn[at (i)] && a > DriveClipStage::kneeStart)
            {
                const float t = DriveClipStage::kneeStart + DriveClipStage::kneeWidth * knee[i];
                largestRatio = juce::jmax (largestRatio, a / t);
                x[i] = std::copysign (t, x[i]);
            }
        }
    }
}
} // namespace

void DriveClipStage::rearm (double stageRate) noexcept
{
    driveRamp.reset (stageRate, rampSeconds);
    clipRamp.reset (stageRate, rampSeconds);
    started = false;
}

float DriveClipStage::process (juce::dsp::AudioBlock<float>& block, float drive, float clip) noexcept
{
    if (! started)
    {
        driveRamp.setCurrentAndTargetValue (drive);
        clipRamp.setCurrentAndTargetValue (clip);
        started = true;
    }
    driveRamp.setTargetValue (drive);
    clipRamp.setTargetValue (clip);

    const auto channels = block.getNumChannels();
    const int numSamples = (int) block.getNumSamples();

    // The largest ratio of a clipped sample's level to its knee output: its logarithm is the block's
    // clip amount (taken once, at the end, as the logarithm keeps the order).
    float largestRatio = 0.0f;

    float lastDrive = -1.0f, lastClip = -1.0f;
    float pre = 1.0f, bias = 0.0f, norm = 1.0f, offset = 0.0f, mix = 0.0f, clipGain = 1.0f;
    Constants k;

    // The block in runs: the constants of each sample first, then each channel's drive and clip.
    for (int start = 0; start < numSamples; start += runLength)
    {
        const int m = juce::jmin (runLength, numSamples - start);

        // While neither ramp moves, every sample of the run has the constants of the first.
        const bool steady = ! driveRamp.isSmoothing() && ! clipRamp.isSmoothing();
        k.anyDrive = k.anyClip = false;
        for (int i = 0; i < (steady ? 1 : m); ++i)
        {
            const float d = driveRamp.getNextValue();
            const float c = clipRamp.getNextValue();
            if (d != lastDrive)
            {
                lastDrive = d;
                pre = 15.0f * d + 1.0f;
                bias = 0.12f * d;
                norm = 1.0f / std::pow (pre, 0.45f);
                offset = tanhOne (bias); // the run's own tanh, so that silence stays exactly silent
                mix = juce::jmin (8.0f * d, 1.0f);
            }
            if (c != lastClip)
            {
                lastClip = c;
                clipGain = std::pow (10.0f, 18.0f * c * 0.05f);
            }
            k.pre[i] = pre;
            k.bias[i] = bias;
            k.norm[i] = norm;
            k.offset[i] = offset;
            k.mix[i] = mix;
            k.clipGain[i] = clipGain;
            k.driveOn[i] = d > amountOnAbove;
            k.clipOn[i] = c > amountOnAbove;
            k.anyDrive = k.anyDrive || k.driveOn[i];
            k.anyClip = k.anyClip || k.clipOn[i];
        }

        for (size_t ch = 0; ch < channels; ++ch)
        {
            float* x = block.getChannelPointer (ch) + start;
            if (steady)
                shapeRun<true> (x, m, k, largestRatio);
            else
                shapeRun<false> (x, m, k, largestRatio);
        }
    }

    return largestRatio > 0.0f ? juce::jmax (0.0f, 20.0f * std::log10 (juce::jmax (1.0e-9f, largestRatio))) : 0.0f;
}
} // namespace braxo
