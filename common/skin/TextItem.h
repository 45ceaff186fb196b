#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lfskin
{
// One caption of the layout, or a text style taken from one.
struct TextItem
{
    juce::String text;
    juce::String font;
    float x = 0.0f, y = 0.0f;
    float size = 14.0f;
    float tracking = 1.0f;
    juce::Colour colour { 0xfff5efe4 };
    juce::String align { "CENTER" };

    // A caption object of the layout's "texts"; missing strings read empty, missing numbers 0.
    static TextItem fromVar (const juce::var& caption);
};

// The caption face for a font file name ("Chakra..." or "Barlow...", else Roboto Condensed),
// with that face's size and tracking corrections.
juce::Font fontForTextItem (const juce::String& fontName, float size, float tracking);

// Where drawTextItem puts a line: a 600 px wide box, one font height + 4 high, centred
// vertically on the anchor and placed left of, right of or around it by the style's align.
struct TextBox
{
    juce::Rectangle<float> area;
    juce::Justification justification;
};

TextBox textBoxFor (const TextItem& style, float fontHeight, juce::Point<float> offset);

// Draws one line in the style's font at the style's anchor plus offset; the style's own text
// and colour are not used.
void drawTextItem (const TextItem& style, juce::Graphics& g, const juce::String& text,
                   juce::Colour colour, juce::Point<float> offset);
} // namespace lfskin
