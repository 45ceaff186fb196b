/*
 * Builds the top display from the first entry of kind "display" in the skin's displays list, then
 * draws the shown text with the "<" and ">" marks. A click is resolved on release into one of
 * three callbacks according to where it lands along the glass. The panel sets what each callback
 * does and writes the text through show.
 */
#include "Lcd3D.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
Lcd3D::Lcd3D()
{
    // Only the first matching entry is used; if no entry matches, glass stays an empty rectangle.
    const auto& displays = lfskin::SkinLayout::get().root["displays"];

    for (int i = 0; i < lfskin::elementCount (displays); ++i)
    {
        const auto& display = lfskin::element (displays, i);

        if (display["kind"].toString() == "display")
        {
            glass = lfskin::centredRect (display["center_1x"], display["glass_size_1x"]);
            break;
        }
    }

    const auto centre = glass.getCentre();
    // All three styles are looked up at the glass centre and told apart by their text: empty for
    // the name, "<" and ">" for the arrows.
    nameStyle = lfskin::findTextStyle (centre, {});
    prevStyle = lfskin::findTextStyle (centre, "<");
    nextStyle = lfskin::findTextStyle (centre, ">");

    setBoundsAround (glass);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

Lcd3D::~Lcd3D() = default;

void Lcd3D::paint (juce::Graphics& g)
{
    applyCanvasTransform (g);
    lfskin::drawTextItem (nameStyle, g, text, nameStyle.colour, {});
    lfskin::drawTextItem (prevStyle, g, prevStyle.text, prevStyle.colour, {});
    lfskin::drawTextItem (nextStyle, g, nextStyle.text, nextStyle.colour, {});
}

void Lcd3D::mouseUp (const juce::MouseEvent& e)
{
    // A press that was dragged off the display before its release is no click.
    if (e.x < 0 || e.y < 0 || e.x >= getWidth() || e.y >= getHeight())
        return;

    // Adding the widget's position puts the click in the same coordinates as glass. With glass
    // from 100 to 400, 130 steps back, 370 steps forward and 200 opens the menu.
    const auto canvasX = (float) getX() + e.position.x;
    const auto& action = canvasX < glass.getX() + stepZoneWidth       ? onPrev
                       : canvasX > glass.getRight() - stepZoneWidth   ? onNext
                                                                      : onCentreClick;
    // A callback that was never set makes the click do nothing.
    if (action)
        action();
}

void Lcd3D::show (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    repaint();
}
} // namespace lf3d
