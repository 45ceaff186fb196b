/*
 * Builds the caption styles shared by every panel, each a fixed font, size, tracking and Theme.h
 * colour around the caller's text and position, and maps each font to its file.
 */
#include "Theme.h"

namespace assetgen::theme
{
namespace
{
    // Braced initialisation fills Caption in field order, so the arguments must stay in the order
    // text, font, at, size, tracking, colour, align.
    Caption make (const juce::String& text, CaptionFont font, juce::Point<float> at, float size, float tracking,
                  juce::Colour colour, const juce::String& align = "CENTER")
    {
        return { text, font, at, size, tracking, colour, align };
    }
} // namespace

Caption knobLabel (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::roboto, at, 11.0f, 1.45f, print);
}

Caption sectionTitle (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::barlow, at, 15.0f, 1.9f, title);
}

Caption smallPrint (const juce::String& text, juce::Point<float> at, const juce::String& align)
{
    return make (text, CaptionFont::roboto, at, 9.5f, 1.5f, dim, align);
}

Caption valueStyle (juce::Point<float> at)
{
    // The text stays empty; only the place and the look are set.
    return make ({}, CaptionFont::chakra, at, 13.0f, 1.1f, eWhite);
}

Caption cellLabel (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::chakra, at, 12.5f, 1.1f, dim);
}

Caption buttonLabel (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::barlow, at, 13.0f, 1.2f, ink);
}

Caption presetName (juce::Point<float> at)
{
    return make ("PRESET", CaptionFont::chakra, at, 17.0f, 1.25f, lcd);
}

Caption presetArrow (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::chakra, at, 15.0f, 1.0f, dim);
}

Caption heroValue (juce::Point<float> at)
{
    // Both hero captions carry fixed text: 0% here and GR 0.0 dB in heroReduction.
    return make ("0%", CaptionFont::chakra, at, 19.0f, 1.0f, eWhite);
}

Caption heroReduction (juce::Point<float> at)
{
    return make ("GR  0.0 dB", CaptionFont::chakra, at, 11.5f, 1.08f, amber);
}

Caption meterCaption (const juce::String& text, juce::Point<float> at)
{
    return make (text, CaptionFont::roboto, at, 8.5f, 1.2f, dim);
}

// This is the only style aligned LEFT and the only one whose colour the caller picks.
Caption brand (const juce::String& text, juce::Point<float> at, juce::Colour colour)
{
    return make (text, CaptionFont::barlow, at, 30.0f, 1.5f, colour, "LEFT");
}

// Roboto breaks out of the switch to share the final return, which also serves any value outside
// the three enumerators.
juce::String fontFile (CaptionFont font)
{
    switch (font)
    {
        case CaptionFont::chakra: return "ChakraPetch-SemiBold.ttf";
        case CaptionFont::barlow: return "BarlowCondensed-ExtraBold.ttf";
        case CaptionFont::roboto: break;
    }

    return "RobotoCondensed-Bold.ttf";
}
} // namespace assetgen::theme
