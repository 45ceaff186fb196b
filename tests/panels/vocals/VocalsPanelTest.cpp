#include "PanelFixture.h"

#include <tuple>

using namespace panel_tests;

namespace
{
// The vocals panel playing a voice-like note: a low fundamental with strong sibilance above
// the de-esser's split, so that the PUSH compressor, the de-esser, the leveller and the limiter
// each have something to do.
struct VocalsPanel : PanelFixture
{
    double voicePhase = 0.0, sibilancePhase = 0.0;

    float nextSample (float amplitude) override
    {
        constexpr auto twoPi = juce::MathConstants<double>::twoPi;
        const auto x = amplitude * (0.6f * (float) std::sin (voicePhase) + 0.4f * (float) std::sin (sibilancePhase));
        voicePhase += twoPi * 220.0 / sampleRate;
        sibilancePhase += twoPi * 7000.0 / sampleRate;
        return x;
    }

    void setNormalised (const juce::String& id, float value) { parameter (id).setValueNotifyingHost (value); }

    // Sets the four dynamics at once, as normalised values.
    void setDynamics (float push, float deEss, float control, float limit)
    {
        setNormalised ("push", push);
        setNormalised ("deEss", deEss);
        setNormalised ("control", control);
        setNormalised ("limit", limit);
    }
};
} // namespace

// The pictures a person checks: the panel playing, at the smallest, the default and the largest
// window, with every meter lit.
TEST_F (VocalsPanel, SnapshotsShowLiveMetersAndThePresetName)
{
    processor.setCurrentProgram (2);
    setDynamics (1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 20; ++i)
        playTick (0.9f);

    auto& p = panel();
    ASSERT_EQ (p.display.text, "ROCK SCREAM");
    EXPECT_GT (p.meters.lit[0], 20);
    EXPECT_GT (p.meters.lit[1], 0);
    EXPECT_GT (p.meters.lit[2], 20);
    EXPECT_GT (p.pushKnob.gainReductionDb, 0.5f);
    EXPECT_GT (p.deEssStrip.getNumLit(), 0);
    EXPECT_GT (p.limiterStrip.getNumLit(), 0);

    expectSnapshotsShowMetersAndName();
}

// The display names the processor's current program the moment the editor opens; an index that
// a restored state carries from outside the table shows the nearest end of it.
TEST_F (VocalsPanel, NewEditorShowsTheCurrentProgramAtOnce)
{
    const std::pair<int, const char*> cases[] { { 5, "BACKING VOCALS" }, { 1, "POP LEAD" }, { 99, "RADIO LO-FI" },
                                                { -3, "DEFAULT" } };
    for (const auto& [program, name] : cases)
        expectNewEditorShows (program, name);
}

TEST_F (VocalsPanel, HostProgramChangeShowsOnTheNextTick)
{
    ASSERT_EQ (panel().display.text, "DEFAULT");
    expectHostProgramShowsOnATick (6, "PODCAST VOICE");
}

// The GR column and the hero follow the PUSH compressor alone; the de-esser and the leveller
// light only their own strips, and the limiter only its own.
TEST_F (VocalsPanel, EachReductionLightsOnlyItsOwnMeter)
{
    struct Case
    {
        const char* what;
        float push, deEss, control;
        bool gr, l01, l02;
    };
    const Case cases[] {
        { "de-ess and control", 0.0f, 1.0f, 1.0f, false, true, true },
        { "de-ess alone", 0.0f, 1.0f, 0.0f, false, true, false },
        { "push alone", 1.0f, 0.0f, 0.0f, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setDynamics (c.push, c.deEss, c.control, 0.0f);
        play (60, 0.5f); // the ramps settle and the slots hold only these settings' reductions
        for (int i = 0; i < 60; ++i)
            panel().refresh();
        for (int i = 0; i < 10; ++i)
            playTick (0.5f);

        auto& p = panel();
        EXPECT_EQ (p.meters.lit[1] > 0, c.gr) << p.meters.lit[1];
        EXPECT_EQ (p.pushKnob.gainReductionDb > 0.05f, c.gr) << p.pushKnob.gainReductionDb;
        EXPECT_EQ (p.deEssStrip.getNumLit() > 0, c.l01) << p.deEssStrip.getNumLit();
        EXPECT_EQ (p.controlStrip.getNumLit() > 0, c.l02) << p.controlStrip.getNumLit();
        EXPECT_EQ (p.limiterStrip.getNumLit(), 0);
    }
}

// Clicks and drags through a window at 1.5 times the canvas, each reaching the control under
// the pointer and changing its parameter as one complete gesture; RESET reloads the preset as
// one gesture on every parameter the preset sets.
TEST_F (VocalsPanel, ControlsChangeTheirParameterAsOneGesture)
{
    constexpr float scale = 1.5f;
    editor->setSize (1650, 960);
    auto& p = panel();

    const std::tuple<lf3d::Segment3D*, int, const char*> cells[] { { &p.pushModeSelector, 2, "pushMode" },
                                                                   { &p.lowShelfSelector, 1, "lowShelf" } };
    for (const auto& [selector, cell, id] : cells)
    {
        SCOPED_TRACE (id);
        GestureLog log (parameter (id));
        EXPECT_EQ (clickCanvas (selector->getCells()[(size_t) cell].hitRect.getCentre(), scale), selector);
        EXPECT_EQ (valueOf (id), (float) cell);
        EXPECT_EQ (log.sequence, "BVE");
    }

    {
        SCOPED_TRACE ("de-ess knob");
        GestureLog log (parameter ("deEss"));
        const auto before = parameter ("deEss").getValue();
        // 60 canvas pixels up of the 240 that cover the whole range.
        EXPECT_EQ (dragKnob (layoutCentre ("knobs", "K09"), 60.0f, scale), &p.deEssKnob.slider);
        EXPECT_NEAR (parameter ("deEss").getValue() - before, 0.25f, 0.01f);
        expectOneDragGesture (log);
    }

    {
        SCOPED_TRACE ("push hero");
        const auto before = parameter ("push").getValue();
        // The hero takes 320 pixels for its range.
        EXPECT_EQ (dragKnob (layoutCentre ("knobs", "K11"), 80.0f, scale), &p.pushKnob.slider);
        EXPECT_NEAR (parameter ("push").getValue() - before, 0.25f, 0.01f);
    }

    {
        SCOPED_TRACE ("reset");
        processor.setCurrentProgram (5);
        const auto preset = parameter ("midTone").getValue();
        setFromHost ("midTone", 4000.0f);
        setFromHost ("input", 6.0f);
        setFromHost ("oversampling", 3.0f);

        expectResetGestures (scale, { "input", "oversampling" });
        EXPECT_EQ (parameter ("midTone").getValue(), preset);
        EXPECT_EQ (valueOf ("input"), 6.0f); // no preset touches these two
        EXPECT_EQ (valueOf ("oversampling"), 3.0f);
        EXPECT_EQ (processor.getCurrentProgram(), 5);
    }
}

// Every control at its place in the layout drives the parameter named for it: a knob found under
// its layout centre shows the value the host set, a selector cell pressed there sets its index.
TEST_F (VocalsPanel, EveryControlIsBoundToItsParameter)
{
    expectControlsBound ({ { "K01", "input" }, { "K02", "loCut" }, { "K03", "hiCut" }, { "K04", "low" },
                           { "K07", "lowFreq" }, { "K05", "mid" }, { "K08", "midTone" }, { "K06", "high" },
                           { "K09", "deEss" }, { "K10", "control" }, { "K12", "saturate" }, { "K13", "output" },
                           { "K14", "limit" }, { "K11", "push" } },
                         { { "S01", "highMode" }, { "S02", "lowShelf" }, { "S03", "pushMode" }, { "S04", "satMode" },
                           { "S05", "oversampling" } });
}

// Tooltips sit where the pointer rests, on the knob's slider or on the widget itself.
TEST_F (VocalsPanel, TooltipsWhereThePointerRests)
{
    auto& p = panel();
    const auto cellOf = [] (lf3d::Segment3D& s) { return s.getCells()[0].hitRect.getCentre(); };
    expectTooltips ({
        { &p.resetButton, p.resetButton.getHitRect().getCentre(), "Reload the current preset" },
        { &p.deEssKnob.slider, layoutCentre ("knobs", "K09"), "Reduces harsh S sounds" },
        { &p.controlKnob.slider, layoutCentre ("knobs", "K10"), "Levels out loud and quiet phrases" },
        { &p.lowShelfSelector, cellOf (p.lowShelfSelector), "LOW band shape: peak or shelf" },
        { &p.highModeSelector, cellOf (p.highModeSelector), "HIGH band character" },
        { &p.pushModeSelector, cellOf (p.pushModeSelector), "Character of the PUSH compressor" },
        { &p.limitKnob.slider, layoutCentre ("knobs", "K14"), "Output limiter amount" },
        { &p.oversamplingSelector, cellOf (p.oversamplingSelector), "Oversampling for saturation and limiter" },
        { &p.satModeSelector, cellOf (p.satModeSelector), "" },
        { &p.pushKnob.slider, layoutCentre ("knobs", "K11"), "" },
        { &p.inputKnob.slider, layoutCentre ("knobs", "K01"), "" },
    });
}

// The real pointer resting on S03 in a window on screen: nothing shows before the panel's
// tooltip delay, then its tip. Needs an X display (the test script starts one).
TEST_F (VocalsPanel, HoveringTheModeSelectorShowsItsTipAfterTheDelay)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty()
        || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no X display";

    auto& p = panel();
    juce::TooltipWindow* tips = nullptr;
    for (auto* child : p.getChildren())
        if (auto* t = dynamic_cast<juce::TooltipWindow*> (child))
            tips = t;
    ASSERT_NE (tips, nullptr);

    // The smallest window, in a corner of the screen away from the real pointer: the only
    // pointer the panel sees is the one this test moves, whatever other windows come and go.
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto pointer = mouse.getScreenPosition().roundToInt();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    editor->setSize (733, 426);
    const auto corner = juce::Point<int> (pointer.x < screen.getCentreX() ? screen.getRight() - 733 : screen.getX(),
                                          pointer.y < screen.getCentreY() ? screen.getBottom() - 426 : screen.getY());
    editor->setTopLeftPosition (corner);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    editor->toFront (true);
    pumpMessages (300);
    ASSERT_FALSE (editor->getScreenBounds().contains (mouse.getScreenPosition().roundToInt()));

    // The pointer arrives over the cell as the window system reports it to the window.
    const auto cell = p.pushModeSelector.getCells()[1].hitRect.getCentre();
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editor->getLocalPoint (&p, cell), {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());

    const auto start = juce::Time::getMillisecondCounter();
    pumpMessages (300);
    EXPECT_TRUE (! tips->isVisible() || juce::Time::getMillisecondCounter() - start >= 600u)
        << "a tip shows before the delay";

    // Tips show only while the process has the focus; other tests' windows on the same display
    // may take it meanwhile.
    while (! tips->isVisible() && juce::Time::getMillisecondCounter() - start < 6000)
    {
        if (! juce::Process::isForegroundProcess())
            editor->toFront (true);
        pumpMessages (20);
    }

    ASSERT_TRUE (tips->isVisible());
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 600u);
    EXPECT_EQ (mouse.getComponentUnderMouse(), &p.pushModeSelector);
    const juce::String tip ("Character of the PUSH compressor");
    EXPECT_EQ (tips->getTipFor (p.pushModeSelector), tip);
    // The window is sized for that text, as the skin lays it out.
    EXPECT_EQ (tips->getWidth(), (int) std::ceil (lfskin::SkinLookAndFeel::makeTooltipLayout (tip).getWidth()) + 28);
    tips->hideTip();
    editor->removeFromDesktop();
}

TEST_F (VocalsPanel, IdleTickRepaintsNothing)
{
    setDynamics (1.0f, 1.0f, 1.0f, 1.0f);
    expectOnlyPlayingTicksRepaint ([this] { playTick (0.9f); });
}
