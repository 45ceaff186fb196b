#include "PanelFixture.h"

#include <thread>

using namespace panel_tests;

namespace
{
// The bass panel playing a loud low note through heavy compression and limiting, so that every
// meter of the panel has something to show.
struct BassPanel : PanelFixture
{
    void driveHard()
    {
        setFromHost ("compress", 1.0f);
        setFromHost ("lowComp", 1.0f);
        setFromHost ("lowMidComp", 1.0f);
        setFromHost ("limit", 12.0f);
    }
};
} // namespace

// The pictures a person checks: the panel playing, at the smallest, the default and the largest
// window. Lit meter segments must show exactly where the layout puts them, and the current
// preset's name in the preset display, centred on its glass, in the caption's amber.
TEST_F (BassPanel, SnapshotsShowLiveMetersAndThePresetName)
{
    processor.setCurrentProgram (4);
    driveHard();
    for (int i = 0; i < 20; ++i)
        playTick (0.9f);

    auto& p = panel();
    ASSERT_EQ (p.display.text, "METAL GRIND");
    const auto lit = p.meters.lit;
    EXPECT_GT (lit[0], 20); // a -1 dB note
    EXPECT_GT (lit[1], 5);  // well compressed
    EXPECT_GT (lit[2], 20);
    EXPECT_GT (p.limiterStrip.getNumLit(), 0);
    EXPECT_GT (p.lowCompStrip.getNumLit(), 0);
    EXPECT_GT (p.compressKnob.gainReductionDb, 1.0f);

    expectSnapshotsShowMetersAndName();
}

// The display names the processor's current program the moment the editor opens; an index that
// a restored state carries from outside the table shows the nearest end of it.
TEST_F (BassPanel, NewEditorShowsTheCurrentProgramAtOnce)
{
    expectNewEditorShows (4, "METAL GRIND");
    expectNewEditorShows (1, "CLEAN DI POLISH");
    expectNewEditorShows (99, "SUB SYNTH");
    expectNewEditorShows (-3, "DEFAULT");
}

// A program change by the host shows on the editor's own tick, with nothing done on the panel.
TEST_F (BassPanel, HostProgramChangeShowsOnTheNextTick)
{
    ASSERT_EQ (panel().display.text, "DEFAULT");
    expectHostProgramShowsOnATick (3, "PICK ROCK");
}

// The host's window at 1.5 times the canvas: the panel keeps its canvas size under a scale, so
// window pixels map to canvas pixels; sizes off the limits or the aspect ratio are corrected.
TEST_F (BassPanel, WindowScalesTheCanvasWithinLimits)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 640));
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 733);
    EXPECT_EQ (constrainer->getMinimumHeight(), 426);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2200);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1280);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1.71875);

    editor->setSize (1650, 960);
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 1100, 640));
    EXPECT_EQ (panel().getLocalPoint (editor.get(), juce::Point<float> (825.0f, 480.0f)),
               juce::Point<float> (550.0f, 320.0f));
    EXPECT_EQ (panel().faceplate.getBounds(), juce::Rectangle<int> (0, 0, 1100, 640));

    for (auto asked : { juce::Rectangle<int> (0, 0, 3000, 2000), juce::Rectangle<int> (0, 0, 300, 200),
                        juce::Rectangle<int> (0, 0, 1500, 640) })
    {
        editor->setBoundsConstrained (asked);
        const auto w = editor->getWidth(), h = editor->getHeight();
        EXPECT_TRUE (w >= 733 && w <= 2200 && h >= 426 && h <= 1280) << asked.toString() << " -> " << w << "x" << h;
        EXPECT_NEAR ((double) w / h, 1.71875, 0.005) << asked.toString();
        EXPECT_FLOAT_EQ (panel().getTransform().mat00, (float) w / 1100.0f);
    }
}

// Clicks and drags through a window at 1.5 times the canvas, each reaching the control under
// the pointer and changing its parameter as one complete gesture.
TEST_F (BassPanel, ControlsChangeTheirParameterAsOneGesture)
{
    constexpr float scale = 1.5f;
    editor->setSize (1650, 960);
    auto& p = panel();

    {
        SCOPED_TRACE ("amp type cell");
        GestureLog log (parameter ("ampType"));
        const auto cell = p.ampTypeSelector.getCells()[3].hitRect.getCentre();
        EXPECT_EQ (clickCanvas (cell, scale), &p.ampTypeSelector);
        EXPECT_EQ (valueOf ("ampType"), 3.0f);
        EXPECT_EQ (log.sequence, "BVE");
    }

    {
        SCOPED_TRACE ("gain knob");
        GestureLog log (parameter ("input"));
        const auto before = parameter ("input").getValue();
        // 60 canvas pixels up of the 240 that cover the whole range, from K01's centre.
        EXPECT_EQ (dragKnob ({ 84.0f, 246.0f }, 60.0f, scale), &p.inputKnob.slider);
        EXPECT_NEAR (parameter ("input").getValue() - before, 0.25f, 0.01f);
        expectOneDragGesture (log);
    }

    {
        SCOPED_TRACE ("bright");
        GestureLog log (parameter ("bright"));
        const auto was = valueOf ("bright");
        EXPECT_EQ (clickCanvas (p.brightButton.getHitRect().getCentre(), scale), &p.brightButton);
        EXPECT_NE (valueOf ("bright"), was);
        EXPECT_EQ (p.brightButton.getToggleState(), valueOf ("bright") > 0.5f);
        EXPECT_EQ (log.sequence, "BVE");
    }

    {
        SCOPED_TRACE ("reset");
        processor.setCurrentProgram (2);
        const auto preset = parameter ("hiCut").getValue();
        setFromHost ("hiCut", 1000.0f);
        setFromHost ("low", -9.0f);
        setFromHost ("oversampling", 3.0f);

        expectResetGestures (scale, { "oversampling" });
        EXPECT_EQ (parameter ("hiCut").getValue(), preset);
        EXPECT_EQ (valueOf ("low"), 3.0f);          // "Fingerstyle Warm"
        EXPECT_EQ (valueOf ("oversampling"), 3.0f); // no preset touches it
    }
}

// The preset display steps through the programs from either end of its glass and shows the new
// name at once, without waiting for a tick.
TEST_F (BassPanel, DisplayStepsThroughThePresets)
{
    auto& p = panel();
    const auto glass = p.display.getGlass();

    EXPECT_EQ (clickCanvas ({ glass.getX() + 10.0f, glass.getCentreY() }, 1.0f), &p.display);
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (p.display.text, "SUB SYNTH");

    clickCanvas ({ glass.getRight() - 10.0f, glass.getCentreY() }, 1.0f);
    clickCanvas ({ glass.getRight() - 10.0f, glass.getCentreY() }, 1.0f);
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (p.display.text, "CLEAN DI POLISH");
}

// The host changes parameters from its own thread; every kind of control follows once the
// message thread has run, within one tick.
TEST_F (BassPanel, HostChangesMoveTheControls)
{
    auto& p = panel();
    std::thread host ([this]
    {
        setFromHost ("output", 6.0f);
        setFromHost ("satMode", 2.0f);
        setFromHost ("bright", 1.0f);
    });
    host.join();

    EXPECT_FALSE (p.brightButton.getToggleState()); // not before the message thread ran

    pumpMessages (33);
    EXPECT_NEAR (p.outputKnob.getProportion(), parameter ("output").getValue(), 1.0e-6);
    EXPECT_EQ (p.satModeSelector.getSelected(), 2);
    EXPECT_TRUE (p.brightButton.getToggleState());
}

TEST_F (BassPanel, IdleTickRepaintsNothing)
{
    driveHard();
    expectOnlyPlayingTicksRepaint ([this] { playTick (0.9f); });
}

// Tooltips sit where the mouse rests: on the knob's slider, on the button and on the selector.
TEST_F (BassPanel, TooltipsWhereThePointerRests)
{
    auto& p = panel();
    expectTooltips ({
        { &p.resetButton, p.resetButton.getHitRect().getCentre(), "Reload the current preset" },
        { &p.inputKnob.slider, { 84.0f, 246.0f }, "Drive into the amp" },
        { &p.ampMixKnob.slider, { 196.0f, 246.0f }, "Blend between the clean signal and the amp" },
        { &p.lowCompKnob.slider, { 321.0f, 466.0f }, "Compresses only the low band" },
        { &p.lowMidCompKnob.slider, { 431.0f, 466.0f }, "Compresses only the low-mid band" },
        { &p.brightButton, p.brightButton.getHitRect().getCentre(), "Adds top-end sparkle" },
        { &p.enhanceKnob.slider, { 715.0f, 494.0f }, "Harmonic enhancer" },
        { &p.limitKnob.slider, { 890.0f, 515.0f }, "Output limiter amount" },
        { &p.oversamplingSelector, p.oversamplingSelector.getCells()[1].hitRect.getCentre(),
          "Oversampling for the amp and saturation" },
        { &p.hiCutKnob.slider, { 84.0f, 400.0f }, "" },
        { &p.compressKnob.slider, { 715.0f, 236.0f }, "" },
    });
}

// Every control at its place in the layout drives the parameter named for it: a knob found under
// its layout centre shows the value the host set, a selector cell pressed there sets its index.
TEST_F (BassPanel, EveryControlIsBoundToItsParameter)
{
    expectControlsBound ({
        { "K01", "input" }, { "K02", "ampMix" }, { "K03", "hiCut" }, { "K04", "loCut" }, { "K05", "low" },
        { "K08", "lowFreq" }, { "K11", "lowComp" }, { "K06", "lowMid" }, { "K09", "lowMidFreq" },
        { "K12", "lowMidComp" }, { "K07", "mid" }, { "K10", "midTone" }, { "K13", "enhance" },
        { "K14", "saturate" }, { "K16", "output" }, { "K17", "limit" }, { "K15", "compress" },
    },
                         { { "S01", "ampType" }, { "S02", "satMode" }, { "S03", "oversampling" } });
}

// The panel's own tooltip window shows a tip inside the panel, drawn by the skin: a dark rounded
// box with the text, scaled with the rest of the canvas.
TEST_F (BassPanel, TooltipShowsInsideThePanelInTheSkinsStyle)
{
    auto& p = panel();
    juce::TooltipWindow* tips = nullptr;
    for (auto* child : p.getChildren())
        if (auto* t = dynamic_cast<juce::TooltipWindow*> (child))
            tips = t;
    ASSERT_NE (tips, nullptr);
    EXPECT_NE (dynamic_cast<lfskin::SkinLookAndFeel*> (&tips->getLookAndFeel()), nullptr);

    editor->setSize (1650, 960);
    const auto knob = juce::Point<float> (196.0f, 246.0f); // K02, in the left half
    tips->displayTip ((knob * 1.5f).roundToInt(), p.ampMixKnob.slider.getTooltip());
    ASSERT_TRUE (tips->isVisible());

    // Right of and below the pointer, as the skin places tips in the panel's upper left quarter.
    const auto box = tips->getBounds().toFloat();
    EXPECT_GT (box.getX(), knob.x);
    EXPECT_GT (box.getY(), knob.y);
    EXPECT_TRUE (p.getLocalBounds().toFloat().contains (box));

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    writePng (image, "bass-panel-tooltip-1650x960.png");
    const auto inside = ((box.getCentre() + juce::Point<float> (0.0f, box.getHeight() * 0.4f)) * 1.5f).toInt();
    EXPECT_LT (colourDistance (image.getPixelAt (inside.x, inside.y), juce::Colour (0xff111316)), 30);
    tips->hideTip();
}

// What played while the editor was closed shows the moment it opens: the slots kept the
// loudest peak and the deepest reduction since the previous editor's last tick.
TEST_F (BassPanel, ReopenedEditorShowsWhatPlayedWhileClosed)
{
    driveHard();
    closeEditor();
    play (30, 0.9f);

    openEditor();
    EXPECT_GT (panel().meters.lit[0], 25);
    EXPECT_GT (panel().meters.lit[1], 0);
    EXPECT_GT (panel().compressKnob.gainReductionDb, 1.0f);
    EXPECT_GT (panel().limiterStrip.getNumLit(), 0);
}
