#include "dsp/EqShapes.h"
#include "dsp/SvfPairLanes.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

// Four different shapes with state already in them, so a stage that moves when it should not (or
// stands when it should move) shows in its output and its state.
std::vector<SvfStage> makeStages()
{
    std::vector<SvfStage> stages (4);
    for (auto& s : stages)
        s.sampleRate = rate;
    EqShapes::setLowShelf (stages[0], 120.0f, 4.0f);
    EqShapes::setBell (stages[1], 700.0f, 1.2f, -6.0f);
    EqShapes::setButterworthHighPass (stages[2], 90.0f);
    EqShapes::setButterworthLowPass (stages[3], 5000.0f);
    for (size_t k = 0; k < stages.size(); ++k)
        for (int c = 0; c < 2; ++c)
        {
            stages[k].ic1[c] = 0.01f * (float) (k + 1) * (c == 0 ? 1.0f : -1.0f);
            stages[k].ic2[c] = -0.02f * (float) (k + 1);
        }
    return stages;
}

struct ChainCase
{
    int length;
    bool on[4];
};

// The paired wavefront against the scalar stages worked one frame and one channel at a time, bit
// for bit: the frames out of the chain and the state each stage is left with. Short runs have
// only steps at the chain's ends, where some stages have no frame; switched-off stages keep their
// state and pass frames on.
template <int Pairs>
void expectChainMatchesScalarStages (const ChainCase& c)
{
    constexpr int numStages = 2 * Pairs;
    juce::AudioBuffer<float> input (2, juce::jmax (1, c.length));
    fillNoise (input, 0.8f, 77 + c.length);

    auto expected = makeStages();
    juce::AudioBuffer<float> expectedOut (input);
    for (int i = 0; i < c.length; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            float y = input.getSample (ch, i);
            for (int s = 0; s < numStages; ++s)
                if (c.on[s])
                    y = expected[(size_t) s].step (y, ch);
            expectedOut.setSample (ch, i, y);
        }

    auto stages = makeStages();
    SvfPairLanes pairs[Pairs];
    __m128 on[Pairs];
    bool allOn = true;
    for (int r = 0; r < Pairs; ++r)
    {
        pairs[r] = SvfPairLanes (stages[(size_t) (2 * r)], stages[(size_t) (2 * r + 1)]);
        on[r] = SvfPairLanes::lanesActive (c.on[2 * r], c.on[2 * r + 1]);
        allOn = allOn && c.on[2 * r] && c.on[2 * r + 1];
    }

    juce::AudioBuffer<float> out (2, input.getNumSamples());
    out.clear();
    int expectedIndex = 0;
    const auto source = [&] (int j) { return framePair<2> (input.getArrayOfReadPointers(), j); };
    const auto sink = [&] (int i, __m128 frame)
    {
        EXPECT_EQ (i, expectedIndex++) << "frames leave in order";
        storeFramePair<2> (out.getArrayOfWritePointers(), i, frame);
    };
    if (allOn)
        runSvfPairChain<Pairs> (pairs, on, c.length, source, sink);
    else
        runSvfPairChain<Pairs, true> (pairs, on, c.length, source, sink);
    for (int r = 0; r < Pairs; ++r)
        pairs[r].storeState (stages[(size_t) (2 * r)], stages[(size_t) (2 * r + 1)], 2);

    EXPECT_EQ (expectedIndex, c.length);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < c.length; ++i)
            ASSERT_EQ (out.getSample (ch, i), expectedOut.getSample (ch, i)) << "channel " << ch << " frame " << i;
    for (int s = 0; s < numStages; ++s)
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (stages[(size_t) s].ic1[ch], expected[(size_t) s].ic1[ch]) << "stage " << s;
            EXPECT_EQ (stages[(size_t) s].ic2[ch], expected[(size_t) s].ic2[ch]) << "stage " << s;
        }
}

const ChainCase chainCases[] = {
    { 0, { true, true, true, true } },    { 1, { true, true, true, true } },
    { 2, { true, true, true, true } },    { 3, { true, true, true, true } },
    { 4, { true, true, true, true } },    { 64, { true, true, true, true } },
    { 5, { false, true, true, false } },  { 64, { true, false, false, true } },
    { 3, { false, false, true, false } }, { 37, { false, false, false, false } },
};

TEST (SvfPairChain, MatchesTheStagesWorkedOneSampleAtATime)
{
    for (const auto& c : chainCases)
    {
        SCOPED_TRACE (testing::Message() << "length " << c.length << ", on " << c.on[0] << c.on[1] << c.on[2] << c.on[3]);
        expectChainMatchesScalarStages<1> (c);
        expectChainMatchesScalarStages<2> (c);
    }
}
} // namespace
