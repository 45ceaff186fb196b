/*
 * Drives an Lcd3D with mouse releases and offscreen renders. Calls records each callback as one
 * character of a log, so one string shows which callbacks ran and in what order, and an empty log
 * means none ran. releaseAt takes a point in panel coordinates and converts it to the widget's own
 * before mouseUp.
 */
#include "WidgetTestSupport.h"
#include "widgets/Lcd3D.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
struct Calls
{
    juce::String log;

    void attach (lf3d::Lcd3D& display)
    {
        display.onPrev = [this] { log << "<"; };
        display.onNext = [this] { log << ">"; };
        display.onCentreClick = [this] { log << "m"; };
    }
};

void releaseAt (lf3d::Lcd3D& display, juce::Point<float> canvasPoint)
{
    display.mouseUp (mouseEventAt (display, toLocal (display, canvasPoint)));
}
} // namespace

// The glass spans x 300..630: 40 px at either end step, the rest opens the menu.
TEST (Lcd3D, ReleaseZones)
{
    lf3d::Lcd3D display;
    Calls calls;
    calls.attach (display);

    struct Case { float x; const char* call; };
    // Pairs straddle both borders: 339.9 steps back while 340.0 (300 + 40) opens the menu, and
    // 590.0 (630 - 40) still opens it while 590.1 steps forward.
    const Case cases[] { { 300.5f, "<" }, { 339.9f, "<" }, { 340.0f, "m" }, { 465.0f, "m" }, { 590.0f, "m" },
                         { 590.1f, ">" }, { 629.5f, ">" } };

    for (const auto& c : cases)
    {
        calls.log.clear();
        // y 39 lies inside the bounds checked below, which run from 18 to 60.
        releaseAt (display, { c.x, 39.0f });
        EXPECT_EQ (calls.log, c.call) << c.x;
    }

    EXPECT_EQ (display.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (Lcd3D, AReleaseDraggedOffTheDisplayCallsNothing)
{
    lf3d::Lcd3D display;
    Calls calls;
    calls.attach (display);

    // Each point lies just past one edge; local.getRight() and getBottom() equal the width and
    // height, which fall outside the component.
    const auto local = juce::Rectangle<float> ((float) display.getWidth(), (float) display.getHeight());
    for (auto p : { juce::Point<float> (-1.0f, 10.0f), juce::Point<float> (10.0f, -1.0f),
                    juce::Point<float> (local.getRight(), 10.0f), juce::Point<float> (10.0f, local.getBottom()) })
        display.mouseUp (mouseEventAt (display, p, { 10.0f, 10.0f }));

    EXPECT_EQ (calls.log, "");
}

// A display with no callbacks set (an empty std::function throws when called) takes clicks in
// every zone without calling anything and without changing what it shows.
TEST (Lcd3D, WithoutCallbacksClicksDoNothing)
{
    lf3d::Lcd3D display;
    display.show ("DEFAULT");
    // 310, 465 and 620 fall in the left, centre and right zones.
    for (auto x : { 310.0f, 465.0f, 620.0f })
        EXPECT_NO_THROW (releaseAt (display, { x, 39.0f })) << x;
    EXPECT_EQ (display.text, "DEFAULT");
}

TEST (Lcd3D, DrawsTheSignsEvenWithoutText)
{
    lf3d::Lcd3D display;
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (299, 18, 332, 42));

    const auto blank = renderAlone (display);
    // Scans a square of 2 x half + 1 points a side in 1 px steps and reports whether any of them
    // is drawn.
    const auto anyDrawnNear = [&] (const juce::Image& image, juce::Point<float> centre, float half)
    {
        for (auto y = centre.y - half; y <= centre.y + half; y += 1.0f)
            for (auto x = centre.x - half; x <= centre.x + half; x += 1.0f)
                if (isDrawnAt (image, display, { x, y }))
                    return true;
        return false;
    };

    EXPECT_TRUE (anyDrawnNear (blank, { 316.0f, 39.0f }, 5.0f));
    EXPECT_TRUE (anyDrawnNear (blank, { 612.0f, 39.0f }, 5.0f));
    // With no text, nothing is drawn within 12 px of the glass centre.
    EXPECT_FALSE (anyDrawnNear (blank, { 465.0f, 39.0f }, 12.0f));
    writeSnapshot (display, "lcd-empty");

    display.text = "PICK ROCK";
    const auto named = renderAlone (display);
    EXPECT_TRUE (anyDrawnNear (named, { 465.0f, 39.0f }, 12.0f));
    writeSnapshot (display, "lcd-pick-rock");
}
