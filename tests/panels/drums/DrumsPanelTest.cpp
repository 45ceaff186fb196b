#include "PanelFixture.h"
#include "DrumStartingPoint.h"
#include "DrumTabs.h"
#include "DrumsParameters.h"

#include <climits>

using namespace panel_tests;

namespace
{
const juce::String factory = juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  FACTORY"));

enum Drum { kick, snare, snareBottom, tom, hat, oh, room, bus };

// The drums panel with a loop playing: kick on one and three, snare on two and four, closed
// hats on the eighths, at 120 bpm. Loud enough to make the compressor and the clipper work.
struct DrumsPanel : PanelFixture
{
    juce::Random noise { 16 };
    long long loopSample = 0;

    float nextSample (float amplitude) override
    {
        const auto eighth = (long long) (sampleRate * 0.25);
        const auto step = (loopSample / eighth) % 8;
        const auto t = (double) (loopSample % eighth) / sampleRate;
        ++loopSample;

        auto x = 0.3 * (noise.nextDouble() * 2.0 - 1.0) * std::exp (-t / 0.015); // hat
        if (step == 0 || step == 4)
        {
            // A falling pitch from 110 to 45 Hz: the phase is the integral of the frequency.
            const auto phaseNow = juce::MathConstants<double>::twoPi * (45.0 * t + 65.0 * 0.03 * (1.0 - std::exp (-t / 0.03)));
            x += std::sin (phaseNow) * std::exp (-t / 0.2);
        }
        if (step == 2 || step == 6)
            x += (0.8 * (noise.nextDouble() * 2.0 - 1.0) + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 190.0 * t))
               * std::exp (-t / 0.07);

        return amplitude * (float) x;
    }

    braxo::MainPanel& drums() { return panel(); }

    // Lit tabs, by drum index.
    std::vector<int> litTabs()
    {
        std::vector<int> lit;
        for (int i = 0; i < drums().tabs.size(); ++i)
            if (drums().tabs[i]->getToggleState())
                lit.push_back (braxo::tabDrums[(size_t) i]);
        return lit;
    }

    lf3d::Button3D& tabFor (int drum)
    {
        for (int i = 0; i < (int) braxo::tabDrums.size(); ++i)
            if (braxo::tabDrums[(size_t) i] == drum)
                return *drums().tabs[i];
        throw std::invalid_argument ("no tab");
    }

    void click (juce::Button& b) { clickCanvas (dynamic_cast<lf3d::Button3D&> (b).getHitRect().getCentre(), 1.0f); }

    void clickDisplay (float fromLeft)
    {
        const auto glass = drums().display.getGlass();
        clickCanvas ({ fromLeft < 0.0f ? glass.getRight() + fromLeft : glass.getX() + fromLeft, glass.getCentreY() }, 1.0f);
    }

    // Edits a user might have made on top of a starting point.
    void editAway()
    {
        setFromHost ("lowCut", 700.0f);
        setFromHost ("comp", 0.95f);
        setFromHost ("slam", 1.0f);
        setFromHost ("output", -12.0f);
    }

    void expectStartingPointOf (int drum)
    {
        const auto p = braxo::drumStartingPoints ((unsigned int) drum);
        EXPECT_EQ (valueOf ("drum"), (float) drum);
        EXPECT_NEAR (valueOf ("lowCut"), p.lowCut, p.lowCut * 1.0e-4f);
        EXPECT_NEAR (valueOf ("comp"), p.comp, 1.0e-4f);
        EXPECT_EQ (valueOf ("slam") > 0.5f, p.slam);
        EXPECT_NEAR (valueOf ("output"), p.output, 1.0e-3f);
    }
};
} // namespace

// The pictures a person checks: the loop played hard into the compressor and the clipper, at the
// smallest, the default and the largest window, with the drum's name on the display.
TEST_F (DrumsPanel, SnapshotsShowTheLoopOnTheMetersAndTheDrum)
{
    setFromHost ("comp", 0.9f);
    setFromHost ("drive", 0.8f);
    setFromHost ("clip", 1.0f);
    for (int i = 0; i < 24; ++i)
        playTick (0.9f);

    auto& p = drums();
    ASSERT_EQ (p.display.text, "KICK" + factory);
    EXPECT_GT (p.meters.lit[0], 20);
    EXPECT_GT (p.meters.lit[1], 3);
    EXPECT_GT (p.meters.lit[2], 15);
    EXPECT_GT (p.compKnob.gainReductionDb, 1.0f);
    EXPECT_GT (p.clipStrip.getNumLit(), 0);

    expectSnapshotsShowMetersAndName();
}

// A new instance starts on KICK, so a new editor lights the first tab and names KICK at once.
TEST_F (DrumsPanel, NewEditorShowsKickLit)
{
    EXPECT_EQ (litTabs(), std::vector<int> { kick });
    EXPECT_EQ (drums().display.text, "KICK" + factory);

    // The tabs, in order, as one radio group, each named for its drum.
    ASSERT_EQ (drums().tabs.size(), 7);
    const char* labels[] { "KICK", "SNARE", "TOM", "HAT", "OH", "ROOM", "BUS" };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (drums().tabs[i]->getLabel(), labels[i]);
        EXPECT_EQ (drums().tabs[i]->getRadioGroupId(), 1001);
    }
}

// Every tab, clicked in the window over a user's edits, loads its drum's starting point as one
// gesture per parameter, lights alone and names its drum; clicking the lit tab again reloads it.
TEST_F (DrumsPanel, TabsLoadTheirDrumsStartingPoint)
{
    for (const auto drum : { kick, bus, hat, snare, room, tom, oh, oh })
    {
        SCOPED_TRACE (braxo::drumNames()[drum]);
        editAway();
        GestureLog log (parameter ("lowCut"));
        click (tabFor (drum));

        expectStartingPointOf (drum);
        EXPECT_EQ (log.sequence, "BVE");
        EXPECT_EQ (litTabs(), std::vector<int> { drum });
        EXPECT_EQ (drums().display.text, braxo::drumNames()[drum] + factory);
    }
}

// The display steps through the tabs from either end of its glass; its centre and RESET reload
// the current drum over the user's edits.
TEST_F (DrumsPanel, DisplayAndResetStepAndReload)
{
    clickDisplay (10.0f);
    expectStartingPointOf (bus);
    EXPECT_EQ (litTabs(), std::vector<int> { bus });

    clickDisplay (-10.0f);
    expectStartingPointOf (kick);

    clickDisplay (-10.0f);
    expectStartingPointOf (snare);

    editAway();
    clickDisplay (165.0f);
    expectStartingPointOf (snare);

    editAway();
    click (drums().resetButton);
    expectStartingPointOf (snare);
}

// SN BTM has no tab and is reached only from the host: nothing lights, the display names it,
// the host's change loads nothing, RESET reloads it and the ends leave it for TOM and KICK.
TEST_F (DrumsPanel, SnareBottomFromTheHost)
{
    editAway();
    setFromHost ("drum", (float) snareBottom);
    drums().refresh();

    EXPECT_TRUE (litTabs().empty());
    EXPECT_EQ (drums().display.text, "SN BTM" + factory);
    EXPECT_EQ (valueOf ("lowCut"), 700.0f) << "a host change of drum loads no starting point";

    click (drums().resetButton);
    expectStartingPointOf (snareBottom);
    EXPECT_TRUE (litTabs().empty());

    clickDisplay (-10.0f);
    expectStartingPointOf (tom);

    setFromHost ("drum", (float) snareBottom);
    clickDisplay (10.0f);
    expectStartingPointOf (kick);
}

// SLAM toggles "slam" as one complete gesture and lights; the host's change of "phase" lights
// PHASE. The switches never load a starting point.
TEST_F (DrumsPanel, SwitchesFollowTheirParameters)
{
    auto& p = drums();
    ASSERT_FALSE (p.slamButton.getToggleState());

    {
        GestureLog log (parameter ("slam"));
        click (p.slamButton);
        EXPECT_EQ (log.sequence, "BVE");
        EXPECT_EQ (valueOf ("slam"), 1.0f);
        EXPECT_TRUE (p.slamButton.getToggleState());
    }

    setFromHost ("phase", 1.0f);
    EXPECT_TRUE (p.phaseButton.getToggleState());
    setFromHost ("phase", 0.0f);
    EXPECT_FALSE (p.phaseButton.getToggleState());

    EXPECT_EQ (valueOf ("drum"), (float) kick);
    EXPECT_EQ (litTabs(), std::vector<int> { kick });
}

// A switch binds only to a parameter the state has; bound, it shows the parameter's value at once.
TEST_F (DrumsPanel, AttachButtonNeedsItsParameter)
{
    lf3d::Button3D button { "B10", {} };
    button.setClickingTogglesState (true);
    EXPECT_EQ (braxo::attachButton (processor.apvts, "slamm", button), nullptr);

    setFromHost ("slam", 1.0f);
    const auto attachment = braxo::attachButton (processor.apvts, "slam", button);
    ASSERT_NE (attachment, nullptr);
    EXPECT_TRUE (button.getToggleState());
}

// Each meter slot reaches its own widget: the clip amount the LED strip, the compressor's gain
// reduction the GR column and the hero knob's readout.
TEST_F (DrumsPanel, MeterSlotsReachTheirWidgets)
{
    using Slot = BraxoDrumsProcessor::MeterSlot;
    struct Case { float clipDb, compressorGr; int clipLeds, grSegments; };
    const Case cases[] { { 6.0f, 0.0f, 6, 0 }, { 12.0f, 10.0f, 12, 15 }, { 30.0f, 20.0f, 12, 30 }, { 0.6f, 0.0f, 1, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.clipDb) + " dB clip, " + juce::String (c.compressorGr) + " dB GR");
        closeEditor();
        openEditor();
        raiseMeter (processor.meters[Slot::clipDb], c.clipDb);
        raiseMeter (processor.meters[Slot::compressorGr], c.compressorGr);
        drums().refresh();

        EXPECT_EQ (drums().clipStrip.getNumLit(), c.clipLeds);
        EXPECT_EQ (drums().meters.lit[1], c.grSegments);
        EXPECT_FLOAT_EQ (drums().compKnob.gainReductionDb, c.compressorGr);
    }
}

TEST (StepDrum, CyclesOverTheSevenTabs)
{
    struct Case { int drum, step, expected; };
    const Case cases[] {
        { kick, 1, snare }, { snare, 1, tom }, { tom, 1, hat }, { room, 1, bus }, { bus, 1, kick },
        { kick, -1, bus }, { tom, -1, snare }, { hat, -2, snare },
        { snareBottom, 1, tom }, { snareBottom, -1, kick }, { snareBottom, 0, snare },
        { kick, 7, kick }, { kick, -7, kick }, { kick, 15, snare }, { kick, -15, bus },
        { 99, 1, snare }, { -1, -1, bus }, { bus, 0, bus },
        // 2^31 - 1 is 1 and -2^31 is -2 modulo 7: no overflow on the way.
        { kick, INT_MAX, snare }, { bus, INT_MAX, kick }, { kick, INT_MIN, room }, { snare, INT_MIN, bus },
    };

    for (const auto& c : cases)
        EXPECT_EQ (braxo::stepDrum (c.drum, c.step), c.expected) << c.drum << " by " << c.step;
}

// A quiet panel costs nothing on its tick: once the meters have fallen, an unchanged drum and
// unchanged meters toggle and repaint nothing.
TEST_F (DrumsPanel, IdleTickChangesNothing)
{
    setFromHost ("comp", 0.9f);
    setFromHost ("clip", 1.0f);
    playThenFallQuiet ([this] { playTick (0.9f); });

    const auto lit = litTabs();
    EXPECT_EQ (repaintsOverIdleTicks(), 0);
    EXPECT_EQ (litTabs(), lit);

    setFromHost ("drum", (float) hat);
    EXPECT_GT (repaintsOverIdleTicks(), 0) << "a host change of drum shows on the next tick";
    EXPECT_EQ (litTabs(), std::vector<int> { hat });
    EXPECT_EQ (repaintsOverIdleTicks(), 0);
}

// Tooltips sit where the mouse rests: on the tabs and switches, on a knob's slider, on the
// selector.
TEST_F (DrumsPanel, TooltipsWhereThePointerRests)
{
    auto& p = drums();
    const auto knobAt = [] (const char* id) { return layoutCentre ("knobs", id); };
    expectTooltips ({
        { &tabFor (hat), tabFor (hat).getHitRect().getCentre(), "Load the starting point for HAT" },
        { &tabFor (kick), tabFor (kick).getHitRect().getCentre(), "Load the starting point for KICK" },
        { &p.resetButton, p.resetButton.getHitRect().getCentre(), "Reload factory settings" },
        { &p.slamButton, p.slamButton.getHitRect().getCentre(), "Fast, heavy compression" },
        { &p.phaseButton, p.phaseButton.getHitRect().getCentre(), "Invert polarity" },
        { &p.tightKnob.slider, knobAt ("K05"), "Shortens the low-end tail below FREQ without touching the hit" },
        { &p.smoothKnob.slider, knobAt ("K07"), "Smooths harsh highs above FREQ" },
        { &p.oversamplingSelector, p.oversamplingSelector.getCells()[2].hitRect.getCentre(), "Oversampling for Drive and Clip" },
        { &p.lowCutKnob.slider, knobAt ("K01"), "" },
        { &p.compKnob.slider, knobAt ("K09"), "" },
    });
}

// Every control at its place in the layout drives the parameter named for it.
TEST_F (DrumsPanel, EveryControlIsBoundToItsParameter)
{
    expectControlsBound ({ { "K01", "lowCut" }, { "K02", "highCut" }, { "K03", "mid" }, { "K04", "midFreq" },
                           { "K05", "tight" }, { "K06", "tightFreq" }, { "K07", "smooth" }, { "K08", "smoothFreq" },
                           { "K09", "comp" }, { "K10", "drive" }, { "K11", "clip" }, { "K12", "output" } },
                         { { "S01", "oversampling" } });
}
