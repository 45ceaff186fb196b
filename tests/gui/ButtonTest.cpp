#include "WidgetTestSupport.h"
#include "BraxoBassProcessor.h"
#include "widgets/Button3D.h"

#include <gtest/gtest.h>

using namespace widget_tests;

namespace
{
void pumpMessages (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Runs the message loop until the condition holds or two seconds have passed: a loaded machine
// may take longer than a person's click to deliver the messages.
template <typename Condition>
void pumpUntil (Condition condition)
{
    for (int waited = 0; ! condition() && waited < 2000; waited += 10)
        pumpMessages (10);
}

struct ClickSeen : juce::Button::Listener
{
    bool seen = false;
    void buttonClicked (juce::Button*) override { seen = true; }
};

// A click as a person makes it: JUCE flashes the down state and ends the flash on the first
// paint after it, so the button is painted once in between.
void click (juce::Button& button)
{
    ClickSeen click;
    button.addListener (&click);
    button.triggerClick();
    pumpUntil ([&] { return click.seen; });
    button.removeListener (&click);

    renderAlone (button);
    pumpUntil ([&] { return button.getState() == juce::Button::buttonNormal; });
}

float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getBrightness() * image.getPixelAt (x, y).getFloatAlpha();
    return (float) (sum / area.getWidth() / area.getHeight());
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

// RESET: a 90 x 50 sprite around a 70 x 30 click area centred on (682, 39).
TEST (Button3D, OnlyTheClickAreaTakesTheMouse)
{
    lf3d::Button3D reset ("B01", {});
    EXPECT_EQ (reset.getBounds(), juce::Rectangle<int> (637, 14, 90, 50));
    EXPECT_EQ (reset.getHitRect(), juce::Rectangle<float> (647.0f, 24.0f, 70.0f, 30.0f));

    juce::Component panel;
    panel.setBounds (0, 0, 1100, 640);
    panel.setVisible (true);
    panel.addAndMakeVisible (reset);

    struct Case { int x, y; bool takes; };
    const Case cases[] {
        { 682, 39, true },
        { 647, 24, true },  // left and top edges are inside
        { 716, 53, true },
        { 717, 39, false }, // right and bottom edges are outside
        { 682, 54, false },
        { 646, 39, false },
        { 640, 20, false }, // on the sprite, outside the click area
        { 720, 60, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (reset.hitTest (c.x - reset.getX(), c.y - reset.getY()), c.takes) << c.x << ", " << c.y;
        EXPECT_EQ (panel.getComponentAt (c.x, c.y) == &reset, c.takes) << c.x << ", " << c.y;
    }

    EXPECT_EQ (reset.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (Button3D, PressingResetDarkensAndSinksItUntilReleased)
{
    lf3d::Button3D reset ("B01", {});
    const auto area = (reset.getHitRect().reduced (2.0f) - reset.getPosition().toFloat()).toNearestInt();

    const auto up = renderAlone (reset);
    reset.setState (juce::Button::buttonDown);
    const auto down = renderAlone (reset);
    reset.setState (juce::Button::buttonNormal);
    const auto released = renderAlone (reset);

    EXPECT_LT (meanBrightness (down, area), meanBrightness (up, area) * 0.95f);
    EXPECT_TRUE (samePixels (up, released));
    EXPECT_FALSE (samePixels (up, down));

    writeSnapshot (reset, "button-B01-reset-up");
    reset.setState (juce::Button::buttonDown);
    writeSnapshot (reset, "button-B01-reset-down");
}

TEST (Button3D, LedSwitchIsBoundToItsParameterBothWays)
{
    BraxoBassProcessor processor;
    auto& bright = *processor.apvts.getParameter ("bright");
    lf3d::Button3D button ("B02", {});
    button.setClickingTogglesState (true);
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.apvts, "bright", button);
    GestureLog log (bright);

    EXPECT_EQ (button.getLabel(), "BRIGHT");
    const auto off = renderAlone (button);
    writeSnapshot (button, "button-B02-led-off");

    click (button);
    EXPECT_EQ (log.sequence, "BVE");
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
    EXPECT_EQ (bright.getValue(), 1.0f);
    EXPECT_TRUE (button.getToggleState());

    const auto on = renderAlone (button);
    EXPECT_FALSE (samePixels (off, on)); // the second sprite shows while on
    writeSnapshot (button, "button-B02-led-on");

    bright.setValueNotifyingHost (0.0f); // the host switches it off
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (samePixels (off, renderAlone (button)));
}

TEST (Button3D, LabelOverrideReplacesTheLayoutsLabel)
{
    EXPECT_EQ (lf3d::Button3D ("B01", {}).getLabel(), "RESET");
    EXPECT_EQ (lf3d::Button3D ("B01", "AGAIN").getLabel(), "AGAIN");
    EXPECT_EQ (lf3d::Button3D ("B01", {}).getKind(), "reset");
    EXPECT_EQ (lf3d::Button3D ("B02", {}).getKind(), "led");
}
