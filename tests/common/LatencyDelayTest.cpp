#include "dsp/LatencyDelay.h"

#include <gtest/gtest.h>

namespace
{
// Processed blocks of any length (shorter than the line, across its end, longer than the whole
// line) feed the line; a bypassed block then plays the input of exactly `delay` samples before,
// on every channel.
TEST (LatencyDelay, BypassAfterProcessedBlocksPlaysTheInputOfOneDelayBefore)
{
    struct Case { int maxDelay, delay; std::vector<int> pushed; };
    const Case cases[] { { 10, 10, { 3, 5 } },          // still within the first pass, the rest is silence
                         { 10, 7, { 9, 9, 9 } },        // wraps the 16-sample line
                         { 10, 10, { 40 } },            // one block longer than the whole line
                         { 10, 15, { 5, 37, 1, 16 } },  // the longest delay the line holds
                         { 100, 0, { 300, 2 } } };      // no delay at all
    constexpr int channels = 2, bypassed = 24;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "max delay " << c.maxDelay << ", delay " << c.delay << ", first block "
                                         << c.pushed.front());
        LatencyDelay line;
        line.prepare (channels, c.maxDelay);

        // Sample k of the whole input on channel ch is k + 1 + 1000 * ch (never zero).
        const auto input = [] (int ch, int k) { return (float) (k + 1 + 1000 * ch); };
        int played = 0;
        for (const int n : c.pushed)
        {
            juce::AudioBuffer<float> block (channels, n);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                    block.setSample (ch, i, input (ch, played + i));
            line.push (block);
            played += n;
        }

        juce::AudioBuffer<float> block (channels, bypassed);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < bypassed; ++i)
                block.setSample (ch, i, input (ch, played + i));
        line.process (block, c.delay);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < bypassed; ++i)
            {
                const int k = played + i - c.delay;
                ASSERT_EQ (block.getSample (ch, i), k < 0 ? 0.0f : input (ch, k)) << "channel " << ch << ", sample " << i;
            }
    }
}
} // namespace
