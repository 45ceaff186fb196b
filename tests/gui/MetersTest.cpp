/*
 * Checks Meters3D, three 30-segment columns captioned IN, GR and OUT, and LedStrip3D, a row of
 * LEDs whose lit count follows a dB value. Tests render a widget alone and probe the pixel at the
 * centre of each segment or LED rectangle to see what was drawn. They also count repaints to show
 * that a widget repaints only when a lit count changes. Neither widget takes mouse clicks.
 */
#include "WidgetTestSupport.h"
#include "widgets/LedStrip3D.h"
#include "widgets/Meters3D.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
// Lists, comma-separated, the indices of one column's segments whose centre is drawn in an image
// rendered beforehand, for example "0,1,2"; one render serves all three columns.
juce::String drawnSegments (const juce::Image& image, const lf3d::Meters3D& meters, lf3d::Meters3D::Column column)
{
    juce::StringArray drawn;
    const auto& segments = meters.columns[(size_t) column];

    for (size_t i = 0; i < segments.size(); ++i)
        if (isDrawnAt (image, meters, segments[i].rect.getCentre()))
            drawn.add (juce::String ((int) i));

    return drawn.joinIntoString (",");
}

// Renders the strip and returns one character per rectangle in order: * where its centre is drawn
// and . where not, so five lit of twelve reads "*****.......".
juce::String drawnLeds (lf3d::LedStrip3D& strip, const std::vector<juce::Rectangle<float>>& rects)
{
    const auto image = renderAlone (strip);
    int count = 0;
    juce::String pattern;

    for (const auto& r : rects)
    {
        const auto drawn = isDrawnAt (image, strip, r.getCentre());
        pattern << (drawn ? "*" : ".");
        count += drawn ? 1 : 0;
    }

    return pattern;
}
} // namespace

TEST (Meters3D, ThreeColumnsOfThirtyWithTheirCaptionsAndNoMouse)
{
    lf3d::Meters3D meters;

    for (auto column : { lf3d::Meters3D::inColumn, lf3d::Meters3D::grColumn, lf3d::Meters3D::outColumn })
        EXPECT_EQ (meters.columnSize (column), 30);

    juce::StringArray captions;
    for (const auto& c : meters.captions)
    {
        captions.add (c.text);
        // Each caption's 30 x 14 box around its point must lie inside the meter bounds.
        EXPECT_TRUE (meters.getBounds().toFloat().contains (juce::Rectangle<float> (c.x - 15.0f, c.y - 7.0f, 30.0f, 14.0f)));
    }
    EXPECT_EQ (captions.joinIntoString (" "), "IN GR OUT");

    // Segment 0 is the bottom one.
    EXPECT_GT (meters.columns[0][0].rect.getY(), meters.columns[0][29].rect.getY());

    bool interceptsSelf = true, interceptsChildren = true;
    // Both flags start true, so the test fails unless the call writes false into each.
    meters.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf);
    EXPECT_FALSE (interceptsChildren);
}

TEST (Meters3D, LevelsLightFromTheBottomAndGainReductionHangsFromTheTop)
{
    lf3d::Meters3D meters;
    // A count of three shows as the bottom three segments on IN and OUT but as the top three, 27
    // to 29, on GR.
    meters.setLit ({ 3, 3, 3 });
    const auto image = renderAlone (meters);

    EXPECT_EQ (drawnSegments (image, meters, lf3d::Meters3D::inColumn), "0,1,2");
    EXPECT_EQ (drawnSegments (image, meters, lf3d::Meters3D::grColumn), "27,28,29");
    EXPECT_EQ (drawnSegments (image, meters, lf3d::Meters3D::outColumn), "0,1,2");

    meters.setLit ({ 0, 0, 30 });
    const auto full = renderAlone (meters);
    EXPECT_EQ (drawnSegments (full, meters, lf3d::Meters3D::inColumn), "");
    EXPECT_EQ (drawnSegments (full, meters, lf3d::Meters3D::grColumn), "");
    EXPECT_EQ (drawnSegments (full, meters, lf3d::Meters3D::outColumn).length(), juce::String ("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29").length());

    meters.setLit ({ 24, 8, 20 });
    writeSnapshot (meters, "meters-in24-gr8-out20");
    meters.setLit ({ 0, 0, 0 });
    writeSnapshot (meters, "meters-dark");
}

TEST (Meters3D, RepaintsOnlyWhenACountChanged)
{
    lf3d::Meters3D meters;
    RepaintCounter repaints (meters);

    // setLit returns whether any count changed and repaints only then; a new meter already shows {
    // 0, 0, 0 }.
    EXPECT_FALSE (meters.setLit ({ 0, 0, 0 }));
    EXPECT_EQ (repaints.get(), 0);

    EXPECT_TRUE (meters.setLit ({ 0, 1, 0 }));
    EXPECT_EQ (repaints.get(), 1);

    EXPECT_FALSE (meters.setLit ({ 0, 1, 0 }));
    EXPECT_EQ (repaints.get(), 1);
}

// setLevel lights round(count x value / full scale) LEDs, halves to even.
TEST (LedStrip3D, LightsItsShareOfTheFullScale)
{
    lf3d::LedStrip3D limiter ("L03", 12.0f);
    lf3d::LedStrip3D lowComp ("L01", 12.0f);
    ASSERT_EQ (limiter.getNumLeds(), 12);
    ASSERT_EQ (lowComp.getNumLeds(), 6);

    struct Case { lf3d::LedStrip3D& strip; float db; int lit; };
    // With 12 LEDs over 12 dB the count is round (db): 6.5 gives 6 and 1.5 gives 2 because halves
    // go to even, 20 clamps to 12, and negative and NaN give 0. With 6 LEDs it is round (db / 2):
    // 3 dB is 1.5 and gives 2, and 1 dB is 0.5 and gives 0.
    const Case cases[] {
        { limiter, 6.5f, 6 }, { limiter, 6.6f, 7 }, { limiter, 0.0f, 0 }, { limiter, -3.0f, 0 },
        { limiter, 20.0f, 12 }, { limiter, 0.5f, 0 }, { limiter, 0.6f, 1 }, { limiter, 1.5f, 2 },
        { limiter, 12.0f, 12 }, { limiter, std::nanf (""), 0 },
        { lowComp, 2.0f, 1 }, { lowComp, 1.0f, 0 }, { lowComp, 3.0f, 2 }, { lowComp, 4.0f, 2 }, { lowComp, 12.0f, 6 },
    };

    for (const auto& c : cases)
    {
        c.strip.setLevel (c.db);
        EXPECT_EQ (c.strip.getNumLit(), c.lit) << c.strip.getNumLeds() << " LEDs at " << c.db << " dB";
    }
}

TEST (LedStrip3D, DrawsOnlyTheLitLedsFromTheFirstAndRepaintsOnlyOnChange)
{
    lf3d::LedStrip3D strip ("L03", 12.0f);
    std::vector<juce::Rectangle<float>> rects;
    {
        // The LED rectangles as the layout places them, to look at the picture.
        const auto entry = lfskin::findLayoutItem ("led_strips", "L03");
        // Each LED's rectangle comes from its draw_tl_2x position and the entry's sprite_size_2x
        // via rectFrom2x.
        for (int i = 0; i < lfskin::elementCount (entry["leds"]); ++i)
            rects.push_back (lfskin::rectFrom2x (lfskin::element (entry["leds"], i)["draw_tl_2x"], entry["sprite_size_2x"]));
    }

    {
        RepaintCounter repaints (strip);
        // 5 dB on 12 LEDs over 12 dB lights 5, a change from none, so one repaint.
        strip.setLevel (5.0f);
        EXPECT_EQ (repaints.get(), 1);
        strip.setLevel (5.2f); // still five LEDs
        EXPECT_EQ (repaints.get(), 1);
    }

    EXPECT_EQ (drawnLeds (strip, rects), "*****.......");
    writeSnapshot (strip, "ledstrip-L03-5dB");

    bool interceptsSelf = true, interceptsChildren = true;
    strip.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf || interceptsChildren);
}
