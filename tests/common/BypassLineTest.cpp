#include "processor/BypassLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// A bypassed block of any length (empty, shorter than the host's largest, longer than it): the
// chain is handed the whole input in order, in pieces no longer than the largest block (an empty
// block as one empty piece, as a processed empty block would run), and what it does to its copy
// never reaches the host, which hears the input of `latency` samples before. What the chain feeds
// the line while it runs is not input: only the bypassed blocks are.
TEST (BypassLine, ChainSeesTheWholeInputAndTheHostHearsItDelayed)
{
    constexpr int channels = 2, maxBlock = 8, latency = 5;
    const int blockLengths[] { 0, 1, 7, 8, 21, 3 };

    BypassLine line;
    line.prepare (channels, latency, maxBlock);
    const auto input = [] (int ch, int k) { return (float) (k + 1 + 1000 * ch); };

    int played = 0;
    for (const int n : blockLengths)
    {
        SCOPED_TRACE (testing::Message() << "block of " << n);
        juce::AudioBuffer<float> block (channels, n);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                block.setSample (ch, i, input (ch, played + i));

        std::vector<int> pieces;
        int seen = 0;
        line.process (block,
                      [&] (juce::AudioBuffer<float>& copy)
                      {
                          pieces.push_back (copy.getNumSamples());
                          ASSERT_EQ (copy.getNumChannels(), channels);
                          for (int ch = 0; ch < channels; ++ch)
                              for (int i = 0; i < copy.getNumSamples(); ++i)
                                  ASSERT_EQ (copy.getSample (ch, i), input (ch, played + seen + i));
                          seen += copy.getNumSamples();
                          copy.applyGain (-3.0f);
                          line.push (copy);
                      },
                      [] { return latency; });

        EXPECT_EQ (seen, n);
        EXPECT_EQ ((int) pieces.size(), juce::jmax (1, (n + maxBlock - 1) / maxBlock));
        for (const int p : pieces)
            EXPECT_LE (p, maxBlock);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
            {
                const int k = played + i - latency;
                ASSERT_EQ (block.getSample (ch, i), k >= 0 ? input (ch, k) : 0.0f) << "channel " << ch << ", sample " << i;
            }
        played += n;
    }
}
} // namespace
