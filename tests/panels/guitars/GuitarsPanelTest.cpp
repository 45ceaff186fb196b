#include "PanelFixture.h"

using namespace panel_tests;

namespace
{
constexpr double chugHz = 82.0;     // a palm-muted low E: all in the chug band, nothing harsh
constexpr double harshHz = 3400.0;  // the middle of the de-harsh band, far above the chug band

// The guitars panel with its dynamics turned up: each tick plays the low note and then a bar of
// harsh upper mids, so that the compressor, chug, de-harsh and the limiter all have work.
struct GuitarsPanel : PanelFixture
{
    void turnUp (float compress, float chug, float deHarsh)
    {
        setFromHost ("compress", compress);
        setFromHost ("chug", chug);
        setFromHost ("deHarsh", deHarsh);
        setFromHost ("limit", 12.0f);
    }

    void playRiffTick (float amplitude)
    {
        noteHz = chugHz;
        play (2, amplitude);
        noteHz = harshHz;
        play (1, amplitude);
        panel().refresh();
    }
};
} // namespace

// The pictures a person checks: the panel playing, at the smallest, the default and the largest
// window, with every meter it has lit and the preset's name on the display.
TEST_F (GuitarsPanel, SnapshotsShowLiveMetersAndThePresetName)
{
    processor.setCurrentProgram (2);
    turnUp (1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 20; ++i)
        playRiffTick (0.9f);

    auto& p = panel();
    ASSERT_EQ (p.display.text, "DJENT CHUG");
    EXPECT_GT (p.meters.lit[0], 20);
    EXPECT_GT (p.meters.lit[1], 5);
    EXPECT_GT (p.meters.lit[2], 20);
    EXPECT_GT (p.compressKnob.gainReductionDb, 1.0f);
    EXPECT_GT (p.chugStrip.getNumLit(), 0);
    EXPECT_GT (p.deHarshStrip.getNumLit(), 0);
    EXPECT_GT (p.limiterStrip.getNumLit(), 0);

    expectSnapshotsShowMetersAndName();
}

// Each reduction shows where it belongs: the chain reports chug first and de-harsh second, and
// the panel lights the strip under the knob whose reduction it is; the GR column and the hero's
// readout follow the compressor alone.
TEST_F (GuitarsPanel, EachReductionShowsUnderItsOwnControl)
{
    auto& p = panel();
    lf3d::LedStrip3D* const strips[] { &p.deHarshStrip, &p.chugStrip, &p.limiterStrip };

    // The strip whose LEDs lie below a knob, across its centre; none when no strip does.
    const auto stripUnder = [&] (lf3d::Knob3D& knob) -> lf3d::LedStrip3D*
    {
        const auto centre = p.getLocalArea (&knob.slider, knob.slider.getLocalBounds()).getCentre();
        for (auto* strip : strips)
            if (strip->getY() > centre.y && strip->getX() < centre.x && centre.x < strip->getRight()
                && strip->getY() - centre.y < 100)
                return strip;
        return nullptr;
    };

    auto* underChug = stripUnder (p.chugKnob);
    auto* underDeHarsh = stripUnder (p.deHarshKnob);
    ASSERT_NE (underChug, nullptr);
    ASSERT_NE (underDeHarsh, nullptr);
    ASSERT_NE (underChug, underDeHarsh);

    struct Case { const char* what; float compress, chug, deHarsh; bool chugLit, deHarshLit, compressorLit; };
    const Case cases[] {
        { "chug alone", 0.0f, 1.0f, 0.0f, true, false, false },
        { "de-harsh alone", 0.0f, 0.0f, 1.0f, false, true, false },
        { "compressor alone", 1.0f, 0.0f, 0.0f, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        turnUp (c.compress, c.chug, c.deHarsh);
        for (int i = 0; i < 10; ++i)
            playRiffTick (0.9f);

        EXPECT_EQ (underChug->getNumLit() > 3, c.chugLit) << underChug->getNumLit();
        EXPECT_EQ (underChug->getNumLit() == 0, ! c.chugLit) << underChug->getNumLit();
        EXPECT_EQ (underDeHarsh->getNumLit() > 3, c.deHarshLit) << underDeHarsh->getNumLit();
        EXPECT_EQ (underDeHarsh->getNumLit() == 0, ! c.deHarshLit) << underDeHarsh->getNumLit();
        EXPECT_EQ (p.meters.lit[1] > 5, c.compressorLit) << p.meters.lit[1];
        EXPECT_EQ (p.meters.lit[1] == 0, ! c.compressorLit) << p.meters.lit[1];
        EXPECT_EQ (p.compressKnob.gainReductionDb > 1.0f, c.compressorLit) << p.compressKnob.gainReductionDb;

        // Quiet until everything has decayed, for the next case.
        for (int i = 0; i < 60; ++i)
            panel().refresh();
        ASSERT_EQ (underChug->getNumLit() + underDeHarsh->getNumLit() + p.meters.lit[1], 0);
    }
}

// The display names the processor's current program the moment the editor opens; an index that
// a restored state carries from outside the table shows the nearest end of it.
TEST_F (GuitarsPanel, NewEditorShowsTheCurrentProgramAtOnce)
{
    expectNewEditorShows (2, "DJENT CHUG");
    expectNewEditorShows (5, "CLEAN SPARKLE");
    expectNewEditorShows (8, "WALL OF FUZZ");
    expectNewEditorShows (-1, "DEFAULT");
}

// A program change by the host shows on the editor's own tick, with nothing done on the panel.
TEST_F (GuitarsPanel, HostProgramChangeShowsOnTheNextTick)
{
    ASSERT_EQ (panel().display.text, "DEFAULT");
    expectHostProgramShowsOnATick (4, "LEAD SMOOTH");
}

// Clicks and drags through a window at 1.5 times the canvas, each reaching the control under
// the pointer and changing its parameter as one complete gesture; RESET loads the current preset
// again with one gesture per parameter it sets.
TEST_F (GuitarsPanel, ControlsChangeTheirParameterAsOneGesture)
{
    constexpr float scale = 1.5f;
    editor->setSize (1650, 960);
    auto& p = panel();

    {
        SCOPED_TRACE ("low shape cell");
        GestureLog log (parameter ("lowShelf"));
        EXPECT_EQ (clickCanvas (p.lowShelfSelector.getCells()[1].hitRect.getCentre(), scale), &p.lowShelfSelector);
        EXPECT_EQ (valueOf ("lowShelf"), 1.0f);
        EXPECT_EQ (log.sequence, "BVE");
    }

    {
        SCOPED_TRACE ("chug knob");
        GestureLog log (parameter ("chug"));
        // 60 canvas pixels up of the 240 that cover the whole range.
        EXPECT_EQ (dragKnob (layoutCentre ("knobs", "K10"), 60.0f, scale), &p.chugKnob.slider);
        EXPECT_NEAR (valueOf ("chug"), 0.25f, 0.01f);
        expectOneDragGesture (log);
    }

    {
        SCOPED_TRACE ("reset");
        processor.setCurrentProgram (2);
        setFromHost ("chug", 0.1f);
        setFromHost ("satMode", 0.0f);
        setFromHost ("input", 3.0f);
        setFromHost ("oversampling", 3.0f);

        expectResetGestures (scale, { "input", "oversampling" });
        EXPECT_FLOAT_EQ (valueOf ("chug"), 0.65f); // "Djent Chug"
        EXPECT_EQ (valueOf ("satMode"), 2.0f);
        EXPECT_EQ (valueOf ("input"), 3.0f);       // no preset touches these two
        EXPECT_EQ (valueOf ("oversampling"), 3.0f);
        EXPECT_EQ (p.display.text, "DJENT CHUG");
    }
}

// Tooltips sit where the mouse rests: on the knob's slider, on the button and on the selector;
// controls without one say nothing.
TEST_F (GuitarsPanel, TooltipsWhereThePointerRests)
{
    auto& p = panel();
    const auto cell = [] (lf3d::Segment3D& s) { return s.getCells()[0].hitRect.getCentre(); };
    expectTooltips ({
        { &p.resetButton, p.resetButton.getHitRect().getCentre(), "Reload the current preset" },
        { &p.deHarshKnob.slider, layoutCentre ("knobs", "K09"), "Tames harsh upper mids only when they spike" },
        { &p.chugKnob.slider, layoutCentre ("knobs", "K10"), "Controls palm-mute low-end boom" },
        { &p.lowShelfSelector, cell (p.lowShelfSelector), "LOW band shape: peak or shelf" },
        { &p.highPresSelector, cell (p.highPresSelector), "HIGH band character" },
        { &p.limitKnob.slider, layoutCentre ("knobs", "K14"), "Output limiter amount" },
        { &p.oversamplingSelector, cell (p.oversamplingSelector), "Oversampling for saturation and limiter" },
        { &p.satModeSelector, cell (p.satModeSelector), "" },
        { &p.inputKnob.slider, layoutCentre ("knobs", "K01"), "" },
        { &p.compressKnob.slider, layoutCentre ("knobs", "K11"), "" },
    });
}

// Every control at its place in the layout drives the parameter named for it; the two band
// switches are easy to swap, being alike.
TEST_F (GuitarsPanel, EveryControlIsBoundToItsParameter)
{
    expectControlsBound ({
        { "K01", "input" }, { "K02", "hiCut" }, { "K03", "loCut" }, { "K04", "low" }, { "K07", "lowFreq" },
        { "K05", "mid" }, { "K08", "midTone" }, { "K06", "high" }, { "K09", "deHarsh" }, { "K10", "chug" },
        { "K12", "saturate" }, { "K13", "output" }, { "K14", "limit" }, { "K11", "compress" },
    },
                         { { "S01", "highPres" }, { "S02", "lowShelf" }, { "S03", "satMode" }, { "S04", "oversampling" } });
}

TEST_F (GuitarsPanel, IdleTickRepaintsNothing)
{
    turnUp (1.0f, 1.0f, 1.0f);
    expectOnlyPlayingTicksRepaint ([this] { playRiffTick (0.9f); });
}
