/*
 * Turns layout captions into drawn text. fromVar reads a caption object, and fontForTextItem picks
 * the embedded face by font-name prefix and corrects its size and tracking. textBoxFor derives the
 * box and justification from the align string. drawTextItem chains the last two to draw one line.
 */
#include "TextItem.h"
#include "EmbeddedAssets.h"
#include "LayoutValues.h"

namespace lfskin
{
namespace
{
    // The caption faces render narrower or wider than the design's letter-spacing assumes;
    // each carries its size factor and the mapping from design tracking to JUCE's kerning.
    struct CaptionFace
    {
        int slot; // of embeddedTypefaces()
        float sizeFactor, trackingOffset, trackingScale, kerningDivisor;
    };

    constexpr CaptionFace roboto { 3, 1.0f, 1.11f, 0.8f, 1.171875f };
    constexpr CaptionFace chakra { 2, 0.84f, 1.094f, 0.9f, 1.3f };
    constexpr CaptionFace barlow { 0, 0.93f, 1.02f, 0.55f, 1.2f };

    constexpr float textBoxWidth = 600.0f;
} // namespace

TextItem TextItem::fromVar (const juce::var& caption)
{
    TextItem item;
    item.text = caption["text"].toString();
    item.font = caption["font"].toString();
    item.x = readNumber (caption["x"]);
    item.y = readNumber (caption["y"]);
    item.size = readNumber (caption["size_px_1x"]);
    item.tracking = readNumber (caption["tracking"]);
    item.colour = parseColour (caption["color"], juce::Colour (0xffffffff));
    item.align = caption["align"].toString();
    return item;
}

juce::Font fontForTextItem (const juce::String& fontName, float size, float tracking)
{
    // Any name that starts with neither prefix, including an empty one, takes the Roboto face.
    const auto& face = fontName.startsWith ("Chakra") ? chakra
                     : fontName.startsWith ("Barlow") ? barlow
                                                      : roboto;
    // For "ChakraPetch..." at size 16.5 and tracking 1.05: height 16.5 * 0.84 = 13.86, kerning
    // (1.05 - 1.094) * 0.9 / 1.3 ≈ -0.0305.
    return makeFont (embeddedTypefaces()[(size_t) face.slot], size * face.sizeFactor,
                     (tracking - face.trackingOffset) * face.trackingScale / face.kerningDivisor);
}

TextBox textBoxFor (const TextItem& style, float fontHeight, juce::Point<float> offset)
{
    // A font height of 14 gives a box 18 high whose top sits 9 px above the anchor.
    const auto h = fontHeight + 4.0f;
    const auto anchor = juce::Point<float> (style.x, style.y) + offset;
    const auto top = anchor.y - h / 2.0f;

    // Only exact "LEFT" and "RIGHT" are recognised; any other value, including lowercase or empty,
    // centres the box on the anchor.
    if (style.align == "LEFT")
        return { { anchor.x, top, textBoxWidth, h }, juce::Justification::centredLeft };

    if (style.align == "RIGHT")
        return { { anchor.x - textBoxWidth, top, textBoxWidth, h }, juce::Justification::centredRight };

    return { { anchor.x - textBoxWidth / 2.0f, top, textBoxWidth, h }, juce::Justification::centred };
}

void drawTextItem (const TextItem& style, juce::Graphics& g, const juce::String& text,
                   juce::Colour colour, juce::Point<float> offset)
{
    const auto font = fontForTextItem (style.font, style.size, style.tracking);
    const auto box = textBoxFor (style, font.getHeight(), offset);
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, box.area, box.justification, false);
}
} // namespace lfskin
