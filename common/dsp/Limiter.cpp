#include "Limiter.h"
#include "SmoothedTarget.h"

#include <cmath>

void Limiter::prepare (double rate, int channels)
{
    sampleRate = rate;
    lookahead = juce::jmax (1, (int) std::round (rate * lookaheadSeconds));
    numChannels = juce::jmin (channels, maxChannels);

    const auto ringSize = (size_t) lookahead + 1;
    for (auto& line : delay)
        line.assign (ringSize, 0.0f);
    gainRing.assign (ringSize, 1.0f);
    previousSuffixMin.assign (ringSize + 1, 1.0f);
    currentPrefixMin = 1.0f;

    writeIndex = 0;
    envelope = 1.0f;
    attackCoeff = (float) std::exp (-1.0 / (lookahead / 3.0));
    releaseCoeff = (float) std::exp (-1.0 / (releaseSeconds * rate));

    outputGain.reset (rate, smoothingSeconds);
    limitGain.reset (rate, smoothingSeconds);
    firstBlock = true;
}

Limiter::Result Limiter::process (juce::AudioBuffer<float>& buffer, float outputDb, float limitDb) noexcept
{
    const int channels = juce::jmin (buffer.getNumChannels(), numChannels, maxChannels);
    const int n = buffer.getNumSamples();

    // A host may process a component it never activated: with no delay lines there is nothing to
    // delay into, so the audio passes as it came.
    if (gainRing.empty())
    {
        const float left = channels > 0 ? buffer.getMagnitude (0, 0, n) : 0.0f;
        const float right = channels > 1 ? buffer.getMagnitude (1, 0, n) : left;
        return { 0.0f, left, right };
    }

    const float gOut = std::pow (10.0f, 0.05f * outputDb);
    const float gLim = std::pow (10.0f, 0.05f * limitDb);

    if (firstBlock)
    {
        outputGain.setCurrentAndTargetValue (gOut);
        limitGain.setCurrentAndTargetValue (gLim);
        firstBlock = false;
    }

    setSmoothedTarget (outputGain, gOut);
    setSmoothedTarget (limitGain, gLim);

    const int ringSize = lookahead + 1;
    float* const* data = buffer.getArrayOfWritePointers();
    float* lines[maxChannels] = { delay[0].data(), delay[1].data() };
    float* ring = gainRing.data();
    float* suffix = previousSuffixMin.data();
    float prefix = currentPrefixMin;

    float peak[maxChannels] = { 0.0f, 0.0f };
    float lowestEnvelope = 1.0f;
    float env = envelope;
    int w = writeIndex;

    for (int j = 0; j < n; ++j)
    {
        const float a = outputGain.getNextValue();
        const float b = limitGain.getNextValue();
        const float drive = b * a;

        float p = 0.0f;
        for (int c = 0; c < channels; ++c)
        {
            const float v = drive * data[c][j];
            lines[c][w] = v;
            p = juce::jmax (p, std::abs (v));
        }

        const float t = p > ceiling ? ceiling / p : 1.0f;
        ring[w] = t;

        // The minimum of all entries: those written in this pass over the ring (positions up to
        // w) and those left from the previous pass (after w). Every entry is a gain of at most 1,
        // so it equals a scan that starts from 1.
        prefix = w == 0 ? t : juce::jmin (prefix, t);
        const float m = juce::jmin (suffix[w + 1], prefix);
        env = m + (env - m) * (env > m ? attackCoeff : releaseCoeff);
        lowestEnvelope = juce::jmin (lowestEnvelope, env);

        const int r = w + 1 == ringSize ? 0 : w + 1;
        for (int c = 0; c < channels; ++c)
        {
            const float y = juce::jlimit (-ceiling, ceiling, env * lines[c][r]);
            data[c][j] = y;
            peak[c] = juce::jmax (peak[c], std::abs (y));
        }

        // A pass is complete: its entries are what the next pass finds after its own writes.
        if (r == 0)
            for (int i = ringSize - 1; i >= 0; --i)
                suffix[i] = juce::jmin (ring[i], suffix[i + 1]);

        w = r;
    }

    envelope = env;
    writeIndex = w;
    currentPrefixMin = prefix;

    // -20 log10 falls as the envelope rises, so the block's largest reduction is that of its
    // lowest envelope: one logarithm per block instead of one per sample.
    const float gainReductionDb = juce::jmax (0.0f, -20.0f * std::log10 (juce::jmax (lowestEnvelope, envelopeFloor)));

    return { gainReductionDb, peak[0], channels == 1 ? peak[0] : peak[1] };
}
