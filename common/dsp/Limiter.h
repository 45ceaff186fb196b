#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// Output gain, "limit" drive and a lookahead peak limiter with a ceiling of 0.966 (about
// -0.3 dBFS). Each sample's required gain enters a ring of the last L + 1 samples; the ring's
// minimum drives a one-pole envelope that starts falling up to L samples before the peak leaves
// the delay line, and a hard clamp after the gain catches what the envelope has not reached.
struct Limiter
{
    struct Result
    {
        float gainReductionDb = 0.0f;
        float peakLeft = 0.0f;
        float peakRight = 0.0f;
    };

    static constexpr float ceiling = 0.966f;
    static constexpr double lookaheadSeconds = 0.0015;
    static constexpr double releaseSeconds = 0.08;
    static constexpr double smoothingSeconds = 0.03;
    static constexpr float envelopeFloor = 1.0e-9f;
    static constexpr int maxChannels = 2;

    void prepare (double rate, int channels);

    // Returns the block's largest gain reduction in dB and the output peaks of channels 0 and 1
    // (channel 0's peak twice when a single channel is processed).
    Result process (juce::AudioBuffer<float>& buffer, float outputDb, float limitDb) noexcept;

    double sampleRate = 44100.0;
    int lookahead = 64;
    int numChannels = 2;
    int writeIndex = 0;
    std::vector<float> delay[maxChannels];
    std::vector<float> gainRing;
    // The ring's minimum without a scan per sample: minima of the previous pass over the ring from
    // each position to its end (one entry more, 1.0), and of the current pass up to the last write.
    std::vector<float> previousSuffixMin;
    float currentPrefixMin = 1.0f;
    float envelope = 1.0f;
    float attackCoeff = 0.9f;
    float releaseCoeff = 0.999f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> limitGain { 0.0f };
    bool firstBlock = true;
};
