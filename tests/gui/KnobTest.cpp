/*
 * Tests the film-strip knobs against the bass processor's parameters. The static rules for
 * choosing a frame and lighting ring LEDs are checked first. Knobs attached to apvts are then
 * rendered alone and compared pixel by pixel with frames cut from the sheet and with their LED
 * positions. Later tests cover bounds and hit areas, drags and double clicks as gestures seen by a
 * log, host updates and their repaints, readout text, and the hero knob's gain-reduction text,
 * ticks and repaint threshold.
 */
#include "WidgetTestSupport.h"
#include "BraxoBassProcessor.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"
#include "widgets/HeroKnob3D.h"
#include "widgets/Knob3D.h"
#include "widgets/MeterBallistics.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
// Each fixture test gets a fresh processor, so values set in one test don't reach another.
struct KnobFixture : testing::Test
{
    BraxoBassProcessor processor;

    // Dereferences the result without a check, so the ID must exist.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.apvts.getParameter (id); }

    // Takes a value in the parameter's own units and converts it to 0..1 before notifying, as a
    // host would.
    void setFromHost (const char* id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
};

// Indices of ring LEDs, as "first-last" runs separated by commas ("" for none).
juce::String describe (const std::vector<int>& indices)
{
    // For {0, 1, 2, 5, 7, 8} this builds "0-2,5,7-8"; the indices are expected in rising order.
    juce::StringArray runs;

    for (size_t i = 0; i < indices.size();)
    {
        auto j = i;
        // Extends the run while each next index is one more than the last.
        while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1)
            ++j;
        runs.add (i == j ? juce::String (indices[i]) : juce::String (indices[i]) + "-" + juce::String (indices[j]));
        i = j + 1;
    }

    return runs.joinIntoString (",");
}

// An LED counts as lit when something is drawn at the centre of its rect in the knob rendered
// alone.
juce::String drawnLeds (lf3d::Knob3D& knob)
{
    const auto image = renderAlone (knob);
    std::vector<int> lit;

    for (size_t i = 0; i < knob.getLedRects().size(); ++i)
        if (isDrawnAt (image, knob, knob.getLedRects()[i].getCentre()))
            lit.push_back ((int) i);

    return describe (lit);
}

// The film-strip frame whose picture the knob shows: the knob's body rendered alone, compared
// with every frame cut from the sheet by the 16 x 8 grid, inside the knob's face (the LEDs lie
// outside it).
int shownFrame (lf3d::Knob3D& knob, const juce::String& sheetName, int frameSize)
{
    // Brute force over all 128 frames: each frame is drawn where the knob draws its body, and the
    // two are compared by brightness and alpha inside the face only.
    const auto rendered = renderAlone (knob);
    const auto sheet = lfskin::loadAssetImage (sheetName);
    const auto knobRect = knob.getKnobRect();
    // The face is the knob rect shrunk by a fifth of its width on each side, which leaves out the
    // LED ring.
    const auto face = knobRect.reduced (knobRect.getWidth() * 0.2f).toNearestInt();

    auto best = -1;
    auto bestDifference = std::numeric_limits<double>::max();

    for (int frame = 0; frame < 128; ++frame)
    {
        juce::Image reference (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
        {
            juce::Graphics g (reference);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // The knob rect is in parent coordinates, so the reference is shifted by the knob's
            // position to line up with the rendered image.
            g.addTransform (juce::AffineTransform::translation ((float) -knob.getX(), (float) -knob.getY()));
            // Frame f lies at column f % 16 and row f / 16, so frame 37 is column 5, row 2.
            g.drawImage (sheet.getClippedImage ({ (frame % 16) * frameSize, (frame / 16) * frameSize, frameSize, frameSize }),
                         knobRect, juce::RectanglePlacement::stretchToFit);
        }

        double difference = 0.0;

        for (int y = face.getY(); y < face.getBottom(); ++y)
        {
            for (int x = face.getX(); x < face.getRight(); ++x)
            {
                const auto a = rendered.getPixelAt (x - knob.getX(), y - knob.getY());
                const auto b = reference.getPixelAt (x - knob.getX(), y - knob.getY());
                difference += std::abs (a.getBrightness() - b.getBrightness()) + std::abs (a.getFloatAlpha() - b.getFloatAlpha());
            }
        }

        // The comparison is strict, so on a tie the lower frame wins.
        if (difference < bestDifference)
        {
            bestDifference = difference;
            best = frame;
        }
    }

    return best;
}
} // namespace

// The frame is the proportion times 127, rounded half to even. 0.5 gives 63.5 and so 64, 1/254
// gives 0.5 and so 0, and 3/254 gives 1.5 and so 2. Values outside 0..1 clamp to 0 or 127.
TEST (Knob3DRules, FrameRoundsHalvesToEvenAndClamps)
{
    struct Case { double p; int frame; };
    const Case cases[] { { 0.0, 0 }, { 1.0, 127 }, { 0.5, 64 }, { 0.4961, 63 }, { 0.25, 32 },
                         { 1.0 / 254.0, 0 }, { 3.0 / 254.0, 2 }, { -0.5, 0 }, { 1.5, 127 } };

    for (const auto& c : cases)
        EXPECT_EQ (lf3d::Knob3D::frameForProportion (c.p), c.frame) << c.p;
}

TEST (Knob3DRules, RingOfTwentyFourLeds)
{
    struct Case { bool bipolar; double p; const char* lit; };
    // A unipolar ring always lights LED 0 and grows toward the value. A bipolar ring of 24 lights
    // nothing at the centre and grows down from LED 11 or up from LED 12.
    const Case cases[] {
        { false, 0.0, "0" }, { false, 1.0, "0-23" }, { false, 0.5, "0-11" }, { false, 11.0 / 23.0 - 0.00005, "0-11" },
        { true, 0.5, "" }, { true, 1.0, "12-23" }, { true, 0.0, "0-11" }, { true, 0.75, "12-17" }, { true, 0.3, "7-11" },
    };

    for (const auto& c : cases)
    {
        std::vector<int> lit;
        for (int i = 0; i < 24; ++i)
            if (lf3d::Knob3D::isLedLit (i, 24, c.p, c.bipolar))
                lit.push_back (i);

        EXPECT_EQ (describe (lit), c.lit) << (c.bipolar ? "bipolar " : "") << c.p;
    }

    EXPECT_TRUE (lf3d::Knob3D::isLedLit (0, 1, 0.0, false)); // a ring of one LED sits at the start
}

// What a person sees for a parameter value: the knob picture from the film strip and the lit
// ring LEDs, on the shipped knobs with 27 LEDs ("input") and 25 LEDs ("low", bipolar).
TEST_F (KnobFixture, ShowsTheFrameAndLedsOfTheParameterValue)
{
    struct Case { const char* layoutId; const char* parameterId; bool bipolar; float value; int frame; const char* lit; };
    // input runs from 0 to 1 and low from -12 to 12, so low 0 is proportion 0.5 and frame 64, and
    // low 6 is proportion 0.75 and frame 95. With 25 LEDs the ring has a middle LED, number 12,
    // which stays lit, unlike the 24-LED ring above.
    const Case cases[] {
        { "K01", "input", false, 0.0f, 0, "0" },
        { "K01", "input", false, 1.0f, 127, "0-26" },
        { "K01", "input", false, 0.5f, 64, "0-13" },
        { "K01", "input", false, 0.496f, 63, "0-12" },
        { "K01", "input", false, 0.25f, 32, "0-6" },
        { "K05", "low", true, 0.0f, 64, "12" },   // the middle LED is always lit
        { "K05", "low", true, 12.0f, 127, "12-24" },
        { "K05", "low", true, -12.0f, 0, "0-12" },
        { "K05", "low", true, 6.0f, 95, "12-18" },
        { "K05", "low", true, -3.0f, 48, "9-12" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.layoutId) + " = " + juce::String (c.value));
        // 240 is the drag distance in pixels for the full range, as the drag test below shows.
        lf3d::Knob3D knob (processor.apvts, c.parameterId, c.layoutId, c.bipolar, 240);
        setFromHost (c.parameterId, c.value);

        const auto entry = lfskin::findLayoutItem ("knobs", c.layoutId);
        // The grid sheet's name is the film strip's name with _grid16x8 inserted before .png; the
        // frame size is the first element of frame_size_2x.
        const auto sheet = entry["filmstrip"].toString().replace (".png", "_grid16x8.png");
        const auto frameSize = (int) lfskin::readNumber (lfskin::element (entry["frame_size_2x"], 0));

        // Both the computed frame and the drawn picture must match, so the drawing is held to the
        // rule tested above.
        EXPECT_EQ (lf3d::Knob3D::frameForProportion (knob.getProportion()), c.frame);
        EXPECT_EQ (shownFrame (knob, sheet, frameSize), c.frame);
        EXPECT_EQ (drawnLeds (knob), c.lit);
        writeSnapshot (knob, juce::String ("knob-") + c.layoutId + (c.bipolar ? "-bipolar-" : "-") + juce::String (c.value, 3));
    }
}

TEST_F (KnobFixture, BoundsHoldTheRingAndTheReadoutWithAPixelToSpare)
{
    lf3d::Knob3D knob (processor.apvts, "input", "K01", false, 240);

    // Value box 54 x 16 centred at (84, 294): the readout may run 14 px wider on each side and
    // 2 px higher and lower, then one more pixel all round.
    EXPECT_EQ (knob.getValueBox(), juce::Rectangle<float> (57.0f, 286.0f, 54.0f, 16.0f));
    EXPECT_EQ (knob.getBottom(), 305);
    EXPECT_LE (knob.getX(), 42);

    for (const auto& led : knob.getLedRects())
        EXPECT_TRUE (knob.getBounds().reduced (1).toFloat().contains (led)) << led.toString();

    EXPECT_TRUE (knob.getBounds().reduced (1).toFloat().contains (knob.getKnobRect()));

    // The hero has no value box; its bounds take in the display under it instead.
    lf3d::HeroKnob3D hero (processor.apvts, "compress", "K15");
    EXPECT_EQ (hero.getDisplayRect(), juce::Rectangle<float> (640.0f, 322.0f, 150.0f, 48.0f));
    EXPECT_EQ (hero.getBottom(), 375);
    // An empty rectangle stands for no value box.
    EXPECT_EQ (hero.getValueBox(), juce::Rectangle<float>());
}

// Presses inside the square over the ring go to the slider; the rest of the knob's area
// (the readout) takes them and does nothing.
TEST_F (KnobFixture, SliderSquareCoversTheRingOnly)
{
    lf3d::Knob3D knob (processor.apvts, "input", "K01", false, 240);
    knob.setVisible (true);
    const auto square = knob.slider.getBounds() + knob.getPosition();

    EXPECT_EQ (square, juce::Rectangle<int> (41, 203, 86, 86)); // 2 x (radius 39 + 4), centred on (84, 246)
    // The centre of the ring hits the slider, while the centre of the readout hits the knob
    // itself.
    EXPECT_EQ (knob.getComponentAt (toLocal (knob, { 84.0f, 246.0f }).toInt()), &knob.slider);
    EXPECT_EQ (knob.getComponentAt (toLocal (knob, { 84.0f, 294.0f }).toInt()), &knob);
    EXPECT_EQ (knob.slider.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    lf3d::HeroKnob3D hero (processor.apvts, "compress", "K15");
    // The hero's square is 152 px wide, centred on (715, 236).
    EXPECT_EQ (hero.slider.getBounds() + hero.getPosition(), juce::Rectangle<int> (715 - 76, 236 - 76, 152, 152));
}

TEST_F (KnobFixture, DragIsOneGestureAndCoversTheRangeInDragPixels)
{
    lf3d::Knob3D knob (processor.apvts, "input", "K01", false, 240);
    setFromHost ("input", 0.2f);
    GestureLog log (parameter ("input"));
    auto& s = knob.slider;
    // The start point is in slider coordinates, and both drag steps are measured from it; movement
    // right and movement up both raise the value.
    const juce::Point<float> start (43.0f, 43.0f);

    // 60 px up and 30 px right: 90 of 240 px = 0.375 of the range.
    s.mouseDown (mouseEventAt (s, start));
    s.mouseDrag (mouseEventAt (s, start + juce::Point<float> (10.0f, -20.0f), start));
    s.mouseDrag (mouseEventAt (s, start + juce::Point<float> (30.0f, -60.0f), start));
    s.mouseUp (mouseEventAt (s, start + juce::Point<float> (30.0f, -60.0f), start));

    EXPECT_EQ (log.begins, 1);
    EXPECT_EQ (log.ends, 1);
    EXPECT_TRUE (log.sequence.startsWith ("B") && log.sequence.endsWith ("E")) << log.sequence;
    // 0.2 + 0.375 = 0.575 in input's 0..1 range.
    EXPECT_NEAR (parameter ("input").convertFrom0to1 (parameter ("input").getValue()), 0.575f, 0.0011f);

    // A drag down past the end stops at the minimum.
    log.clear();
    s.mouseDown (mouseEventAt (s, start));
    // 400 px is more than the 240 px full range, so the value clamps at 0.
    s.mouseDrag (mouseEventAt (s, start + juce::Point<float> (0.0f, 400.0f), start));
    s.mouseUp (mouseEventAt (s, start + juce::Point<float> (0.0f, 400.0f), start));
    EXPECT_EQ (parameter ("input").getValue(), 0.0f);
    EXPECT_EQ (log.begins, 1);
    EXPECT_EQ (log.ends, 1);
}

TEST_F (KnobFixture, DoubleClickReturnsToTheDefaultAsOneGesture)
{
    lf3d::Knob3D knob (processor.apvts, "low", "K05", true, 240);
    setFromHost ("low", 7.5f);
    GestureLog log (parameter ("low"));

    // BVE means one begin, one value change and one end; the default for low is 0.
    knob.slider.mouseDoubleClick (mouseEventAt (knob.slider, { 40.0f, 40.0f }));

    EXPECT_EQ (log.sequence, "BVE");
    EXPECT_FLOAT_EQ (parameter ("low").convertFrom0to1 (parameter ("low").getValue()), 0.0f);
}

TEST_F (KnobFixture, HostChangesMoveTheKnobAndRepaintOnlyWhenTheValueChanged)
{
    lf3d::Knob3D knob (processor.apvts, "limit", "K17", false, 240);
    RepaintCounter repaints (knob);

    setFromHost ("limit", 6.0f);
    // The slider follows the host value and shows the same text as the parameter.
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 6.0);
    EXPECT_EQ (knob.slider.getTextFromValue (knob.slider.getValue()), parameter ("limit").getCurrentValueAsText());
    EXPECT_GT (repaints.get(), 0);

    repaints.reset();
    // Setting the same value again must cause no repaint.
    setFromHost ("limit", 6.0f);
    EXPECT_EQ (repaints.get(), 0);
}

TEST_F (KnobFixture, ReadoutShowsTheParameterText)
{
    lf3d::Knob3D knob (processor.apvts, "input", "K01", false, 240);
    lf3d::HeroKnob3D hero (processor.apvts, "compress", "K15");
    setFromHost ("input", 0.45f);
    setFromHost ("compress", 0.45f);

    // Both knobs take their text from the parameter, so 0.45 shows as 45%.
    EXPECT_EQ (knob.slider.getTextFromValue (knob.slider.getValue()), "45%");
    EXPECT_EQ (hero.slider.getTextFromValue (hero.slider.getValue()), "45%");
}

TEST (HeroKnob3DRules, GainReductionText)
{
    // The text has two spaces after GR, one decimal and a minus sign for reduction; amounts shown
    // as 0.0 carry no sign.
    EXPECT_EQ (lf3d::HeroKnob3D::gainReductionText (0.0f), "GR  0.0 dB");
    EXPECT_EQ (lf3d::HeroKnob3D::gainReductionText (0.05f), "GR  0.0 dB");
    EXPECT_EQ (lf3d::HeroKnob3D::gainReductionText (0.06f), "GR  -0.1 dB");
    EXPECT_EQ (lf3d::HeroKnob3D::gainReductionText (6.0f), "GR  -6.0 dB");
    EXPECT_EQ (lf3d::HeroKnob3D::gainReductionText (12.34f), "GR  -12.3 dB");
}

// The arc fills anticlockwise from 12 o'clock; the drawn ticks are checked on the picture.
TEST_F (KnobFixture, GainReductionLightsTheTicksOfTheArc)
{
    lf3d::HeroKnob3D hero (processor.apvts, "compress", "K15");
    const auto& ticks = lfskin::SkinLayout::get().root["gr_ticks"];
    // The tick positions come from the skin layout's gr_ticks centre, radius and angles.
    const auto tickCentre = lfskin::readPoint (ticks["center_1x"]);
    const auto radius = lfskin::readNumber (ticks["radius_1x"]);
    const auto& angles = ticks["angles"];

    struct Case { float db; int lit; };
    // 0.68 dB lights nothing and 0.7 dB lights the first tick; 20 dB and 25 dB both light 15.
    const Case cases[] { { 0.0f, 0 }, { 0.05f, 0 }, { 0.06f, 0 }, { 0.68f, 0 }, { 0.7f, 1 },
                         { 10.0f, 7 }, { 20.0f, 15 }, { 25.0f, 15 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        hero.gainReductionDb = c.db;
        EXPECT_EQ (hero.countLitTicks(), c.lit);

        const auto image = renderAlone (hero);
        int drawn = 0;

        for (int i = 0; i < lfskin::elementCount (angles); ++i)
        {
            const auto a = lfskin::readNumber (lfskin::element (angles, i));
            // Angles are measured from 12 o'clock: subtracting 90° turns them into screen angles,
            // where -90° points up.
            const auto radians = juce::degreesToRadians (a - 90.0f);
            const juce::Point<float> at (tickCentre.x + radius * std::cos (radians), tickCentre.y + radius * std::sin (radians));

            if (isDrawnAt (image, hero, at))
            {
                ++drawn;
                EXPECT_LE (a, 0.0f); // ticks at positive angles never light
            }
        }

        EXPECT_EQ (drawn, c.lit);
        writeSnapshot (hero, "heroknob-K15-gr-" + juce::String (c.db, 2) + "dB");
    }
}

TEST_F (KnobFixture, HeroRepaintsOnlyBeyondAFractionOfADecibel)
{
    lf3d::HeroKnob3D hero (processor.apvts, "compress", "K15");
    RepaintCounter repaints (hero);
    hero.gainReductionDb = 3.0f;

    // A change of 0.04 dB is ignored and leaves the stored value, while a change of 0.06 dB is
    // stored and repaints once.
    EXPECT_FALSE (lf3d::showGainReduction (hero, 3.04f));
    EXPECT_EQ (hero.gainReductionDb, 3.0f);
    EXPECT_EQ (repaints.get(), 0);

    EXPECT_TRUE (lf3d::showGainReduction (hero, 3.06f));
    EXPECT_EQ (hero.gainReductionDb, 3.06f);
    EXPECT_EQ (repaints.get(), 1);
}

TEST_F (KnobFixture, UnknownParameterLeavesAKnobThatOnlyDraws)
{
    lf3d::Knob3D knob (processor.apvts, "noSuchParameter", "K01", false, 240);
    // With no attachment the slider keeps JUCE's default range of 0..10, so 10 is the top, which
    // is frame 127.
    knob.slider.setValue (10.0); // JUCE's default range
    EXPECT_EQ (lf3d::Knob3D::frameForProportion (knob.getProportion()), 127);
}
