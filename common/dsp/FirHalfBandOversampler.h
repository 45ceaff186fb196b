#pragma once

#include "HalfBandCascade.h"
#include <juce_dsp/juce_dsp.h>
#include <vector>

// The half-band equiripple FIR oversampler of juce::dsp::Oversampling<float> (maximum quality,
// integer latency), computed the same way sample for sample, for one or two channels. A half-band
// filter has every other tap zero and is symmetric; JUCE already sums only the folded non-zero
// taps, but it moves its whole delay line by two samples for every sample and works one channel at
// a time. Here each stage keeps its history as stereo frames in one array (a block is appended to
// the last taps' worth of history, so nothing moves but that tail once per block), and one SSE
// register holds both channels of two neighbouring output samples. Every lane adds the same
// products in the same order as JUCE's loop, so the output is bit-identical.
// One half-band filter of a 2X stage: the even taps from the outside in (the taps that the
// symmetric pairs share, each four times over, ready for a register), the centre tap, and the
// history its convolution reads.
struct FirHalfBand
{
    std::vector<float> evenTaps;
    float centre = 0.0f;
    int span = 0;                // frames of history the even taps reach back over
    std::vector<float> history;  // stereo frames: `span` old ones, then the block's
    std::vector<float> odd;      // down only: the odd samples, delayed by half the span + 1
    int oddDelay = 0;
};

struct FirHalfBandStage
{
    FirHalfBand up, down;
    juce::AudioBuffer<float> buffer;
};

class FirHalfBandOversampler : public HalfBandCascade<FirHalfBandOversampler, FirHalfBandStage>
{
public:
    // numChannels 1 or 2; factorIndex 1, 2 or 3 (2X, 4X, 8X). Allocates.
    void prepare (int numChannels, int factorIndex, int maxBlockSize);

    // Clears the histories, the stage buffers and the fractional delay.
    void reset() noexcept;

    // The cascade's side of one 2X stage (HalfBandCascade).
    void loadStage (FirHalfBandStage& stage, float widthUp, float stopbandUp, float widthDown, float stopbandDown, int maxFrames);
    void upStage (FirHalfBandStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept;
    void downStage (FirHalfBandStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept;
};
