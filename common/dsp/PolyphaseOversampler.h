#pragma once

#include "HalfBandCascade.h"
#include <juce_dsp/juce_dsp.h>
#include <vector>

// The half-band polyphase IIR oversampler of juce::dsp::Oversampling<float> (maximum quality,
// integer latency), computed the same way sample for sample, for one or two channels. JUCE runs
// each allpass path of each channel on its own with its filter state in memory; here the direct
// and the delayed path of both channels share one SSE register, four lanes doing the very same
// float operations, so the output is bit-identical at a fraction of the cost. The state is
// flushed to zero below 1e-8 after every call, as JUCE does on x86.
// One path pair of a 2X stage: the direct path's allpass coefficients, then the delayed path's,
// and each channel's state, one entry per coefficient.
struct PolyphasePath
{
    std::vector<float> coefficients;
    int direct = 0, delayed = 0;
    std::vector<float> state[2];
};

struct PolyphaseStage
{
    PolyphasePath up, down;
    float downDelay[2] = { 0.0f, 0.0f };
    juce::AudioBuffer<float> buffer;
};

class PolyphaseOversampler : public HalfBandCascade<PolyphaseOversampler, PolyphaseStage>
{
public:
    using Path = PolyphasePath;

    // numChannels 1 or 2; factorIndex 1, 2 or 3 (2X, 4X, 8X). Allocates.
    void prepare (int numChannels, int factorIndex, int maxBlockSize);

    // Clears the filter state, the stage buffers and the fractional delay.
    void reset() noexcept;

    // The cascade's side of one 2X stage (HalfBandCascade).
    void loadStage (PolyphaseStage& stage, float widthUp, float stopbandUp, float widthDown, float stopbandDown, int maxFrames);
    void upStage (PolyphaseStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept;
    void downStage (PolyphaseStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept;

    // The first stage down with the fractional delay in the same loop: the delay's recursion then
    // overlaps the allpasses' instead of waiting for them in a pass of its own.
    void lastDownStage (PolyphaseStage& stage, const float* const* in, float* const* out, int numChannels, int n,
                        ThiranDelay& delay) noexcept;

private:
    void snapToZero (Path& path) noexcept;
};
