/*
 * Tests the five-cell amp-type selector bound to the processor's "ampType" parameter, along with
 * selectors built on the same processor for other parameters. Each test gets a fresh processor
 * from the fixture. The fixture moves the parameter the way a host would and clicks the widget at
 * canvas points, which pressAt shifts into the widget's own coordinates. The tests check which
 * click areas hit, the begin/value/end gestures a host sees, repainting, amber drawing of the lit
 * cell, state restore, the default selection and an unbound parameter.
 */
#include "WidgetTestSupport.h"
#include "BraxoBassProcessor.h"
#include "widgets/Segment3D.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
struct SegmentFixture : testing::Test
{
    BraxoBassProcessor processor;
    // Members initialise in declaration order, so this reference and the selector are set up only
    // after the processor and its apvts exist.
    juce::RangedAudioParameter& ampType = *processor.apvts.getParameter ("ampType");
    lf3d::Segment3D selector { processor.apvts, "ampType", "S01" };

    // Converts the cell index to the parameter's normalised 0..1 value and sets it with host
    // notification, which the selector is expected to follow.
    void setFromHost (int index) { ampType.setValueNotifyingHost (ampType.convertTo0to1 ((float) index)); }
    // Maps the normalised value back to an index and rounds it, so small float error in the round
    // trip still gives a whole cell number.
    int parameterIndex() const { return juce::roundToInt (ampType.convertFrom0to1 (ampType.getValue())); }

    void pressAt (juce::Point<float> canvasPoint)
    {
        selector.mouseDown (mouseEventAt (selector, toLocal (selector, canvasPoint)));
    }
};

// Pixels of a label drawn in the selected colour (amber) around a cell's centre.
int amberPixelsAt (const juce::Image& image, const juce::Component& widget, juce::Point<float> centre)
{
    int count = 0;
    // A 32 x 10 box in canvas coordinates, centred on the cell; subtracting the widget's position
    // below maps each canvas pixel into the image rendered alone.
    const auto box = juce::Rectangle<float> (centre.x - 16.0f, centre.y - 5.0f, 32.0f, 10.0f).toNearestInt();

    for (int y = box.getY(); y < box.getBottom(); ++y)
    {
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x - widget.getX(), y - widget.getY());
            // Strong red, middling green and little blue count as amber; for example (255, 160,
            // 40) counts, while white (255, 255, 255) fails both the green and the blue limit.
            if (c.getRed() > 200 && c.getGreen() > 110 && c.getGreen() < 200 && c.getBlue() < 100)
                ++count;
        }
    }

    return count;
}
} // namespace

// Five cells over 214 px: click areas 42.8 px wide and as high as the control (26 px at
// y 125..151), narrower than the cell sprites.
TEST_F (SegmentFixture, CellsClickAreasAreNarrowerThanTheirSprites)
{
    const auto& cells = selector.getCells();
    ASSERT_EQ (cells.size(), 5u);
    const char* labels[] { "CLEAN", "WARM", "CRUNCH", "DIST", "FUZZ" };

    for (size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ (cells[i].label, labels[i]);
        EXPECT_FLOAT_EQ (cells[i].hitRect.getWidth(), 42.8f);
        EXPECT_FLOAT_EQ (cells[i].hitRect.getHeight(), 26.0f);
        EXPECT_FLOAT_EQ (cells[i].hitRect.getY(), 125.0f);
        EXPECT_GT (cells[i].spriteRect.getWidth(), cells[i].hitRect.getWidth());
        EXPECT_TRUE (selector.getBounds().toFloat().contains (cells[i].spriteRect));
    }

    // Worked: cell 0's centre 54.4 minus and plus half of 42.8 gives 33.0..75.8, so 75.7 stays in
    // cell 0 and 75.9 lands in cell 1; cell 3 is centred at 33.0 + 3.5 × 42.8 = 182.8 and cell 4
    // at 225.6. Cell 2 is the starting cell, so a miss expects 2.
    struct Case { float x, y; int result; };
    const Case cases[] {
        { 54.4f, 138.0f, 0 },
        { 33.1f, 138.0f, 0 },
        { 75.7f, 138.0f, 0 },
        { 75.9f, 138.0f, 1 },  // on cell 0's sprite, inside cell 1's click area
        { 182.8f, 138.0f, 3 },
        { 225.6f, 150.9f, 4 },
        { 31.0f, 138.0f, 2 },  // on cell 0's sprite, left of every click area: unchanged
        { 54.4f, 124.0f, 2 },  // above the click areas
        { 54.4f, 151.0f, 2 },  // the bottom edge is outside
    };

    for (const auto& c : cases)
    {
        // Set before the log is attached, so this host change is not recorded; a press that
        // changes the cell must then log exactly one begin, value and end, and a miss must log
        // nothing.
        setFromHost (2);
        GestureLog log (ampType);
        pressAt ({ c.x, c.y });
        EXPECT_EQ (parameterIndex(), c.result) << c.x << ", " << c.y;
        EXPECT_EQ (log.sequence, c.result == 2 ? "" : "BVE") << c.x << ", " << c.y;
    }
}

TEST_F (SegmentFixture, ClickingTheLitCellSendsNothing)
{
    setFromHost (1);
    GestureLog log (ampType);
    // Pressing the already selected cell must send the host no gesture and keep the selection.
    pressAt (selector.getCells()[1].hitRect.getCentre());
    EXPECT_EQ (log.sequence, "");
    EXPECT_EQ (selector.getSelected(), 1);
}

TEST_F (SegmentFixture, HostChangesLightTheirCellInTheSelectedColour)
{
    {
        // Scoped so the counter is removed before the image below is rendered, since the component
        // draws nothing while the counter is installed.
        RepaintCounter repaints (selector);
        setFromHost (3);
        EXPECT_EQ (selector.getSelected(), 3);
        EXPECT_GT (repaints.get(), 0);
    }

    // Only cell 3 may show amber around its centre; every other cell must show none.
    const auto image = renderAlone (selector);
    for (size_t i = 0; i < selector.getCells().size(); ++i)
    {
        const auto amber = amberPixelsAt (image, selector, selector.getCells()[i].hitRect.getCentre());
        if (i == 3)
            EXPECT_GT (amber, 10);
        else
            EXPECT_EQ (amber, 0) << "cell " << i;
    }

    // Snapshots for cell 3 and then cell 0 are written to the test output.
    writeSnapshot (selector, "segment-S01-cell3");
    setFromHost (0);
    writeSnapshot (selector, "segment-S01-cell0");
}

TEST_F (SegmentFixture, RestoredStateLightsItsCellWithoutAClick)
{
    setFromHost (2);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    setFromHost (0);
    ASSERT_EQ (selector.getSelected(), 0);

    // Restoring the state saved at cell 2 must move the selector back with no mouse input.
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (selector.getSelected(), 2);
}

TEST_F (SegmentFixture, OversamplingSelectorStartsOnTheParameterValue)
{
    lf3d::Segment3D oversampling (processor.apvts, "oversampling", "S03");
    EXPECT_EQ (oversampling.getSelected(), 2); // 4X, the parameter's default
    ASSERT_EQ (oversampling.getCells().size(), 4u);
    EXPECT_EQ (oversampling.getCells()[2].label, "4X");
    // The selector also shows a pointing-hand cursor.
    EXPECT_EQ (oversampling.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    writeSnapshot (oversampling, "segment-S03-4x");
}

TEST_F (SegmentFixture, UnknownParameterLightsTheFirstCellAndIgnoresClicks)
{
    // A parameter name the tree lacks leaves the selector on cell 0, and a press on cell 2 changes
    // nothing.
    lf3d::Segment3D unbound (processor.apvts, "noSuchParameter", "S02");
    EXPECT_EQ (unbound.getSelected(), 0);
    unbound.mouseDown (mouseEventAt (unbound, toLocal (unbound, unbound.getCells()[2].hitRect.getCentre())));
    EXPECT_EQ (unbound.getSelected(), 0);
}
