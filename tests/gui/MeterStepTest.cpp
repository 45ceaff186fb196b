#include "WidgetTestSupport.h"
#include "BraxoBassProcessor.h"
#include "MainPanel.h"
#include "dsp/MeterSlots.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
// The meter step as the bass panel runs it on every tick: the panel's own widgets, each with a
// repaint counter of its own.
struct BassMeters : testing::Test
{
    BraxoBassProcessor processor;
    bbass::MainPanel panel { processor };

    lf3d::Meters3D& meters = panel.meters;
    lf3d::HeroKnob3D& hero = panel.compressKnob;
    lf3d::LedStrip3D& lowStrip = panel.lowCompStrip;
    lf3d::LedStrip3D& lowMidStrip = panel.lowMidCompStrip;
    lf3d::LedStrip3D& limiterStrip = panel.limiterStrip;

    RepaintCounter meterRepaints { meters }, heroRepaints { hero };
    RepaintCounter lowRepaints { lowStrip }, lowMidRepaints { lowMidStrip }, limiterRepaints { limiterStrip };

    std::atomic<float>& slot (BraxoBassProcessor::MeterSlot s) { return processor.meters[(size_t) s]; }

    void refresh() { panel.refresh(); }

    void raiseBlock (float peak, float gr)
    {
        using S = BraxoBassProcessor;
        for (auto s : { S::inputPeak, S::outputPeakLeft, S::outputPeakRight })
            raiseMeter (slot (s), peak);
        for (auto s : { S::compressorGr, S::lowCompGr, S::lowMidCompGr, S::limiterGr })
            raiseMeter (slot (s), gr);
    }

    int totalRepaints() const
    {
        return meterRepaints.get() + heroRepaints.get() + lowRepaints.get() + lowMidRepaints.get() + limiterRepaints.get();
    }

    void resetCounts()
    {
        for (auto* c : { &meterRepaints, &heroRepaints, &lowRepaints, &lowMidRepaints, &limiterRepaints })
            c->reset();
    }
};
} // namespace

TEST_F (BassMeters, LoudBlockShowsAtOnceOnEveryWidget)
{
    raiseBlock (1.0f, 10.0f);
    refresh();

    EXPECT_EQ (meters.lit, (std::array<int, 3> { 30, 15, 30 }));
    EXPECT_EQ (hero.gainReductionDb, 10.0f);
    EXPECT_EQ (limiterStrip.getNumLit(), 10);
    EXPECT_EQ (lowStrip.getNumLit(), 5);
    EXPECT_EQ (meterRepaints.get(), 1);
    EXPECT_EQ (heroRepaints.get(), 1);
    EXPECT_EQ (limiterRepaints.get(), 1);
}

// A quiet panel repaints nothing on its tick: neither in silence, nor on a steady signal whose
// shown values no longer move.
TEST_F (BassMeters, IdleTickRepaintsNothing)
{
    raiseBlock (1.0f, 10.0f);
    for (int i = 0; i < 100; ++i)
        refresh();
    ASSERT_EQ (meters.lit, (std::array<int, 3> { 0, 0, 0 }));

    resetCounts();
    refresh();
    EXPECT_EQ (meterRepaints.get(), 0);
    EXPECT_EQ (heroRepaints.get(), 0);
    EXPECT_EQ (lowRepaints.get() + lowMidRepaints.get() + limiterRepaints.get(), 0);

    for (int i = 0; i < 10; ++i)
    {
        raiseBlock (0.5f, 4.0f);
        refresh();
    }

    resetCounts();
    raiseBlock (0.5f, 4.0f);
    refresh();
    EXPECT_EQ (totalRepaints(), 0);
}

// While the shown values fall, each widget repaints exactly on the ticks that change its
// picture.
TEST_F (BassMeters, DecayRepaintsOnlyWhatChanged)
{
    raiseBlock (1.0f, 12.0f);
    refresh();
    resetCounts();

    int ticks = 0, meterTotal = 0, limiterTotal = 0;
    while (meters.lit != std::array<int, 3> { 0, 0, 0 } || limiterStrip.getNumLit() != 0)
    {
        const auto litBefore = meters.lit;
        const auto limiterBefore = limiterStrip.getNumLit();
        const auto heroBefore = hero.gainReductionDb;

        refresh();
        ++ticks;

        EXPECT_EQ (meterRepaints.get(), meters.lit != litBefore ? 1 : 0) << "tick " << ticks;
        EXPECT_EQ (limiterRepaints.get(), limiterStrip.getNumLit() != limiterBefore ? 1 : 0) << "tick " << ticks;
        EXPECT_EQ (heroRepaints.get(), hero.gainReductionDb != heroBefore ? 1 : 0) << "tick " << ticks;
        meterTotal += meterRepaints.get();
        limiterTotal += limiterRepaints.get();
        resetCounts();
        ASSERT_LT (ticks, 200);
    }

    // The level columns take 40 ticks to fall through 48 dB; the limiter strip's count steps
    // 12, 10, 8, 7, 5, 4, 3, 2, 1, 0 on its way down.
    EXPECT_EQ (ticks, 40);
    EXPECT_LT (meterTotal, ticks); // some ticks move no count
    EXPECT_EQ (limiterTotal, 9);
}

// Each widget shows its own slot: four different gain reductions land on four different widgets.
TEST_F (BassMeters, EachWidgetShowsItsOwnSlot)
{
    using S = BraxoBassProcessor;
    raiseMeter (slot (S::compressorGr), 10.0f);
    raiseMeter (slot (S::lowCompGr), 4.0f);
    raiseMeter (slot (S::lowMidCompGr), 8.0f);
    raiseMeter (slot (S::limiterGr), 6.0f);
    refresh();

    EXPECT_EQ (meters.lit[1], 15);
    EXPECT_EQ (hero.gainReductionDb, 10.0f);
    EXPECT_EQ (lowStrip.getNumLit(), 2);     // 6 LEDs over 12 dB
    EXPECT_EQ (lowMidStrip.getNumLit(), 4);
    EXPECT_EQ (limiterStrip.getNumLit(), 6); // 12 LEDs over 12 dB
}
