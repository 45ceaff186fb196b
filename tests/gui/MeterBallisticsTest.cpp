#include "widgets/MeterBallistics.h"
#include "dsp/MeterSlots.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <cmath>
#include <vector>

using namespace lf3d;

namespace
{
// Linear amplitude for a dB value: -24 dB gives about 0.063, and 0 dB gives 1.
float gainOf (float db) { return std::pow (10.0f, db / 20.0f); }

// One refresh raises these peaks first (the blocks that ran since the previous refresh).
using Refreshes = std::vector<std::vector<float>>;

std::vector<float> silence (int refreshes) { return std::vector<float> ((size_t) refreshes, 0.0f); }

Refreshes thenSilent (std::vector<float> first, int silentRefreshes)
{
    Refreshes r { std::move (first) };
    r.resize ((size_t) silentRefreshes + 1);
    return r;
}

struct LevelCase
{
    const char* what;
    Refreshes refreshes;
    float shownDb;
    int litOf30;
};

struct DecayCase
{
    const char* what;
    Refreshes refreshes;
    float shown;
    int litOf30;
};
} // namespace

// Input and output levels: a louder block shows at once, quieter ones let the shown level fall
// 1.2 dB per refresh down to the floor; 48 dB of column in 30 segments.
TEST (MeterBallistics, LevelsFallAndHoldPeaksAsTheTableSays)
{
    // Worked numbers: levelFraction (-24) is 0.5, so half of 30 segments light. 39 silent
    // refreshes take full scale to 39 x -1.2 = -46.8 dB, and the 40th reaches -48, the column's
    // bottom, where nothing lights. A peak of 0.8 gives 20 log10 0.8 = -1.938 dB.
    const std::vector<LevelCase> cases {
        { "full scale", { { 1.0f } }, 0.0f, 30 },
        { "+6 dB stays at full scale", { { 2.0f } }, 6.0206f, 30 },
        { "-24 dB lights half", { { gainOf (-24.0f) } }, -24.0f, 15 },
        { "-47 dB lights the bottom segment", { { gainOf (-47.0f) } }, -47.0f, 1 },
        { "-48 dB lights none", { { gainOf (-48.0f) } }, -48.0f, 0 },
        { "silence stays at the floor", { {} }, -100.0f, 0 },
        { "negative and NaN peaks read as silence", { { -0.5f, std::nanf ("") } }, -100.0f, 0 },
        { "falls 1.2 dB per refresh", thenSilent ({ 1.0f }, 2), -2.4f, 28 },
        { "full scale still shows after 39 silent refreshes", thenSilent ({ 1.0f }, 39), -46.8f, 1 },
        { "full scale is dark after 40 silent refreshes", thenSilent ({ 1.0f }, 40), -48.0f, 0 },
        { "never below the floor", thenSilent ({ 1.0f }, 200), -100.0f, 0 },
        { "a quieter block does not pull the level down", { { 1.0f }, { 0.5f } }, -1.2f, 29 },
        { "a louder block shows at once", { { 0.5f }, { 1.0f } }, 0.0f, 30 },
        { "the loudest block since the last refresh wins", { { 0.5f, 0.8f, 0.3f } }, -1.9382f, 28 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MeterBallistics b;
        // Input and both output slots get the same peaks, so inputDb and outputDb must match
        // exactly.
        std::atomic<float> input { 0.0f }, right { 0.0f }, left { 0.0f };

        for (const auto& blocks : c.refreshes)
        {
            for (auto peak : blocks)
            {
                raiseMeter (input, peak);
                raiseMeter (left, peak);
                raiseMeter (right, peak); // mono: the right slot carries the left peak
            }

            // One take per refresh; the output slots are emptied on taking, so the next refresh
            // counts only its own blocks.
            b.takeLevels (input, right, left);
        }

        EXPECT_NEAR (b.inputDb, c.shownDb, 2.0e-3f);
        EXPECT_EQ (b.inputDb, b.outputDb); // identical channels read the same as the input
        EXPECT_EQ (litSegments (levelFraction (b.inputDb), 30), c.litOf30);
    }
}

TEST (MeterBallistics, OutputShowsTheLouderChannelAndEmptiesBothSlots)
{
    MeterBallistics b;
    std::atomic<float> input { 0.0f }, right { 0.25f }, left { 0.5f };
    b.takeLevels (input, right, left);

    // The louder slot, 0.5, gives 20 log10 0.5 = -6.02 dB; the quieter 0.25 plays no part.
    EXPECT_NEAR (b.outputDb, -6.0206f, 1.0e-3f);
    EXPECT_EQ (b.inputDb, MeterBallistics::floorDb);
    EXPECT_EQ (right.load(), 0.0f);
    EXPECT_EQ (left.load(), 0.0f);
}

// Gain reductions decay by 0.82 per refresh unless a deeper one arrives; 20 dB of column.
TEST (MeterBallistics, GainReductionsDecayAsTheTableSays)
{
    // Worked numbers: 10 x 0.82 = 8.2 and 8.2 x 0.82 = 6.724. 10 x 0.82^31 = 0.02129 dB is still
    // above 0.02 dB (0.001 of the 20 dB column), while 10 x 0.82^32 = 0.01746 is below it.
    const std::vector<DecayCase> cases {
        { "10 dB lights half", { { 10.0f } }, 10.0f, 15 },
        { "20 dB lights all", { { 20.0f } }, 20.0f, 30 },
        { "25 dB lights all", { { 25.0f } }, 25.0f, 30 },
        { "0.02 dB lights none", { { 0.02f } }, 0.02f, 0 },
        { "0.021 dB lights one", { { 0.021f } }, 0.021f, 1 },
        { "one refresh of decay", thenSilent ({ 10.0f }, 1), 8.2f, 12 },
        { "two refreshes of decay", thenSilent ({ 10.0f }, 2), 6.724f, 10 },
        { "a shallower value does not cut the decay short", { { 10.0f }, { 5.0f } }, 8.2f, 12 },
        { "a deeper value shows at once", { { 5.0f }, { 10.0f } }, 10.0f, 15 },
        { "still lit after 31 silent refreshes", thenSilent ({ 10.0f }, 31), 0.02129f, 1 },
        { "dark after 32 silent refreshes", thenSilent ({ 10.0f }, 32), 0.01746f, 0 },
        { "the deepest block since the last refresh wins", { { 3.0f, 9.0f, 1.0f } }, 9.0f, 14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        float shown = 0.0f;
        std::atomic<float> slot { 0.0f };

        for (const auto& blocks : c.refreshes)
        {
            for (auto value : blocks)
                raiseMeter (slot, value);

            takeDecaying (shown, slot);
        }

        // The tolerance is relative to the expected value, because the decayed values span about
        // 0.017 to 25 dB.
        EXPECT_NEAR (shown, c.shown, c.shown * 2.0e-3f);
        EXPECT_EQ (litSegments (gainReductionFraction (shown), 30), c.litOf30);
    }
}

TEST (MeterBallistics, AGainReductionHalvesInAboutThreeAndAHalfRefreshes)
{
    float shown = 0.0f;
    // Starting from 0, a deeper value shows at once, so shown becomes 8.
    shown = decayingValue (shown, 8.0f);

    int refreshes = 0;
    // Counts decays until the value is at most half of 8: 8 x 0.82^3 = 4.41 is still above 4,
    // while 8 x 0.82^4 = 3.62 is not.
    while (shown > 4.0f)
    {
        shown = decayingValue (shown, 0.0f);
        ++refreshes;
    }

    EXPECT_EQ (refreshes, 4); // 0.82^3 = 0.55, 0.82^4 = 0.45
}

TEST (MeterBallistics, LitSegmentsAtTheEdges)
{
    struct Case { float fraction; int count; int lit; };
    // NaN, negative fractions and zero or negative segment counts light nothing.
    const Case cases[] {
        { 1.0f, 30, 30 }, { 0.5f, 30, 15 }, { 0.0011f, 30, 1 }, { 0.001f, 30, 0 }, { -1.0f, 30, 0 },
        { std::nanf (""), 30, 0 },
        { 0.002f, 1, 1 }, { 1.0f, 1, 1 }, { 0.001f, 1, 0 }, // one segment lights above 0.001
        { 1.0f, 0, 0 }, { 1.0f, -3, 0 },                     // no segments never light
        { 0.5f, 3, 2 }, { 0.49995f, 3, 2 }, { 0.4998f, 3, 1 }, // the 0.0001 tolerance
    };

    for (const auto& c : cases)
        EXPECT_EQ (litSegments (c.fraction, c.count), c.lit) << c.fraction << " of " << c.count;
}

TEST (MeterBallistics, FractionsClampToTheColumn)
{
    // levelFraction clamps +6 dB to 1, and clamps -60 dB, below the 48 dB column, to 0;
    // gainReductionFraction (5) is 5 / 20 = 0.25.
    EXPECT_EQ (levelFraction (6.0f), 1.0f);
    EXPECT_EQ (levelFraction (-24.0f), 0.5f);
    EXPECT_EQ (levelFraction (-60.0f), 0.0f);
    EXPECT_EQ (gainReductionFraction (30.0f), 1.0f);
    EXPECT_EQ (gainReductionFraction (5.0f), 0.25f);
    EXPECT_EQ (gainReductionFraction (-1.0f), 0.0f);
    EXPECT_EQ (peakToDb (0.0f), -100.0f);
    EXPECT_EQ (peakToDb (1.0e-7f), -100.0f); // -140 dB is held at the floor
    EXPECT_FLOAT_EQ (peakToDb (0.1f), -20.0f);
}
