#include "DriveClipStage.h"

#include <cmath>

namespace braxo
{
namespace
{
constexpr float amountOnAbove = 0.0005f;
constexpr double rampSeconds = 0.03;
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
    const auto numSamples = block.getNumSamples();
    float result = 0.0f;

    // The per-sample constants change only while a ramp moves.
    float lastDrive = -1.0f, lastClip = -1.0f;
    float pre = 1.0f, bias = 0.0f, norm = 1.0f, offset = 0.0f, mix = 0.0f, clipGain = 1.0f;

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float d = driveRamp.getNextValue();
        const float c = clipRamp.getNextValue();

        if (d != lastDrive)
        {
            lastDrive = d;
            pre = 15.0f * d + 1.0f;
            bias = 0.12f * d;
            norm = 1.0f / std::pow (pre, 0.45f);
            offset = std::tanh (bias);
            mix = juce::jmin (8.0f * d, 1.0f);
        }
        if (c != lastClip)
        {
            lastClip = c;
            clipGain = std::pow (10.0f, 18.0f * c * 0.05f);
        }

        const bool driveOn = d > amountOnAbove;
        const bool clipOn = c > amountOnAbove;

        for (size_t ch = 0; ch < channels; ++ch)
        {
            float* sample = block.getChannelPointer (ch) + i;
            float y = *sample;

            if (driveOn)
                y = y + mix * ((std::tanh (pre * y + bias) - offset) * norm - y);

            if (clipOn)
            {
                y *= clipGain;
                const float a = std::abs (y);
                if (a > kneeStart)
                {
                    const float t = kneeStart + kneeWidth * std::tanh ((a - kneeStart) / kneeWidth);
                    result = juce::jmax (result, 20.0f * std::log10 (juce::jmax (1.0e-9f, a / t)));
                    y = std::copysign (t, y);
                }
            }

            *sample = y;
        }
    }

    return result;
}
} // namespace braxo
