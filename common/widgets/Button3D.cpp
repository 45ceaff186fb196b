/*
 * Builds a sprite button from its "buttons" layout entry. The constructor reads the kind, label,
 * sprites, sprite and hit rectangles, label style and text colours once, and sizes the component
 * to the sprite. hitTest and paintButton work in canvas coordinates by offsetting with the
 * component position. The hit rectangle alone decides clicks, and the toggle state picks the
 * sprite and, for tabs, the label colour.
 */
#include "Button3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
Button3D::Button3D (const juce::String& layoutId, const juce::String& labelOverride)
    : juce::Button (layoutId), inkColour (0), tabColour (0)
{
    // An unknown id yields a void entry: no sprites, empty rectangles, an empty kind and, without
    // an override, an empty label.
    const auto entry = lfskin::findLayoutItem ("buttons", layoutId);
    kind = entry["kind"].toString();
    label = labelOverride.isNotEmpty() ? labelOverride : entry["label"].toString();

    const auto& spriteNames = entry["sprites"];

    for (int i = 0; i < lfskin::elementCount (spriteNames); ++i)
        sprites.push_back (lfskin::loadAssetImage (lfskin::element (spriteNames, i).toString()));

    spriteRect = lfskin::rectFrom2x (entry["draw_tl_2x"], entry["sprite_size_2x"]);
    hitRect = lfskin::centredRect (entry["center_1x"], entry["size_1x"]);

    const auto labelCentre = lfskin::readPoint (entry["label_center_1x"]);
    // The nearest caption only lends font and tracking; its position is then forced to the label
    // centre and its size scaled, so the default 16.5 becomes 19.8.
    labelStyle = lfskin::findTextStyle (labelCentre, {});
    labelStyle.x = labelCentre.x;
    labelStyle.y = labelCentre.y;
    labelStyle.size *= 1.2f;

    const auto& colours = lfskin::SkinLayout::get().root["colors_text"];
    inkColour = lfskin::parseColour (colours["ink"], juce::Colour (0xfff5efe4));
    tabColour = lfskin::parseColour (colours["tab"], juce::Colour (0xff050505));

    // The sprite exactly, with no margin: the sprite's shadow is part of it.
    const auto x1 = (int) std::floor (spriteRect.getX());
    const auto y1 = (int) std::floor (spriteRect.getY());
    // Outward rounding: a sprite at x 10.25 and 50 wide gives x 10 and width ceil(60.25) - 10 =
    // 51.
    setBounds (x1, y1, (int) std::ceil (spriteRect.getRight()) - x1, (int) std::ceil (spriteRect.getBottom()) - y1);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

Button3D::~Button3D() = default;

bool Button3D::hitTest (int x, int y)
{
    // Local coordinates plus the component position give canvas coordinates, the space hitRect is
    // stored in.
    return hitRect.contains ((float) (x + getX()), (float) (y + getY()));
}

void Button3D::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Undoes the component offset so the canvas-space rectangles can be drawn unchanged.
    g.addTransform (juce::AffineTransform::translation ((float) -getX(), (float) -getY()));

    const auto on = getToggleState();
    // A pressed button draws sprite, overlay and label 1 px lower.
    const auto dy = shouldDrawButtonAsDown ? 1.0f : 0.0f;

    // Sprite 1 is used only when toggled on and a second sprite exists; otherwise the off sprite.
    const auto spriteIndex = on && sprites.size() > 1 ? (size_t) 1 : (size_t) 0;

    if (spriteIndex < sprites.size() && sprites[spriteIndex].isValid())
        g.drawImage (sprites[spriteIndex], spriteRect.translated (0.0f, dy), juce::RectanglePlacement::stretchToFit);

    // Only reset buttons get the dark pressed overlay, inset 1 px from the hit area.
    if (shouldDrawButtonAsDown && kind == "reset")
    {
        g.setColour (juce::Colour (0x2e000000));
        g.fillRoundedRectangle (hitRect.getX() + 1.0f, hitRect.getY() + 1.0f + dy,
                                juce::jmax (0.0f, hitRect.getWidth() - 2.0f),
                                juce::jmax (0.0f, hitRect.getHeight() - 2.0f), 4.0f);
    }

    // The tab colour is used only for a tab that is on; every other label uses the ink colour.
    const auto colour = kind == "tab" && on ? tabColour : inkColour;
    lfskin::drawTextItem (labelStyle, g, label, colour, { 0.0f, dy });
}
} // namespace lf3d
