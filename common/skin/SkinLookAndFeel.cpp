/*
 * Supplies the panels' JUCE look-and-feel overrides: fixed dark popup and tooltip colours, and
 * popup menus in the ChakraPetch slot of the embedded typefaces. Rotary slider drawing paints
 * nothing. Tooltips take their size, placement and drawing from a layout built by
 * makeTooltipLayout. getTooltipBounds and drawTooltip each rebuild that layout, so the 28 x 14 px
 * padding added to the bounds must match the 14 px and 7 px insets used when drawing.
 */
#include "SkinLookAndFeel.h"
#include "EmbeddedAssets.h"

namespace lfskin
{
SkinLookAndFeel::~SkinLookAndFeel() = default;

void SkinLookAndFeel::setPanelColours()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff111316));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffeaf3ff));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff2a3038));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff111316));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffeaf3ff));
}

juce::Font SkinLookAndFeel::getPopupMenuFont()
{
    // Slot 2 is ChakraPetch-SemiBold; when that slot is null, makeFont falls back to JUCE's
    // default font.
    return makeFont (embeddedTypefaces()[2], 15.0f, 0.06f);
}

// Left empty, so a slider using this look shows only what other components draw over it.
void SkinLookAndFeel::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&)
{
}

juce::TextLayout SkinLookAndFeel::makeTooltipLayout (const juce::String& tipText)
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (tipText, makeFont (embeddedTypefaces()[3], 15.0f, 0.02f), juce::Colour (0xffeaf3ff));

    juce::TextLayout layout;
    // Text wider than 300 px wraps onto further lines, which raises the layout height used for the
    // bounds.
    layout.createLayout (text, 300.0f);
    return layout;
}

juce::Rectangle<int> SkinLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
{
    const auto layout = makeTooltipLayout (tipText);
    // The extra 28 and 14 are twice the insets drawTooltip uses; a layout of 120 x 18 gives a 148
    // x 32 tip.
    const auto w = (int) std::ceil (layout.getWidth()) + 28;
    const auto h = (int) std::ceil (layout.getHeight()) + 14;

    // Open away from the nearer edge of the parent, so the tip never covers the pointer.
    const auto x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - w - 12
                                                                                : screenPos.x + 24;
    // In the lower half of the parent the tip opens above the pointer, otherwise below it.
    const auto y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - h - 6
                                                                                 : screenPos.y + 6;
    // The box is moved to lie inside the parent area, so near an edge the 12 px and 24 px offsets
    // can shrink.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void SkinLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    g.setColour (juce::Colour (0xf0111316));
    g.fillRoundedRectangle (area, 4.0f);

    g.setColour (juce::Colour (0xfff5efe4).withAlpha ((juce::uint8) 0x59));
    // The half-pixel offset puts the 1 px stroke on pixel centres, so it stays crisp along the
    // component's edges.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0),
                            4.0f, 1.0f);

    // Same 14 px and 7 px insets that getTooltipBounds allowed for; jmax keeps a tiny component
    // from giving a negative area.
    makeTooltipLayout (text).draw (g, { 14.0f, 7.0f, (float) juce::jmax (width - 28, 0),
                                        (float) juce::jmax (height - 14, 0) });
}
} // namespace lfskin
