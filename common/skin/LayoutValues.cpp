/*
 * Total readers over the parsed layout's juce::var values. element and elementCount guard every
 * array access, readNumber accepts only numeric or boolean vars, and the point and rectangle
 * builders are built on these, so malformed layout data yields zeros and defaults rather than
 * failures.
 */
#include "LayoutValues.h"

namespace lfskin
{
const juce::var& element (const juce::var& array, int index)
{
    if (const auto* elements = array.getArray())
        if (juce::isPositiveAndBelow (index, elements->size()))
            return elements->getReference (index);

    // The result is returned by reference, so the fallback must outlive the call; a function-local
    // static void var does.
    static const juce::var none;
    return none;
}

int elementCount (const juce::var& array)
{
    if (const auto* elements = array.getArray())
        return elements->size();

    return 0;
}

float readNumber (const juce::var& value)
{
    // Strings are not converted, so a quoted "12" reads as 0; a bool reads as 0 or 1.
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return static_cast<float> (static_cast<double> (value));

    return 0.0f;
}

juce::Colour parseColour (const juce::var& value, juce::Colour defaultColour)
{
    if (value.isVoid() || value.isUndefined())
        return defaultColour;

    auto digits = value.toString();

    while (digits.startsWithChar ('#'))
        digits = digits.substring (1);

    if (digits.length() != 6 || ! digits.containsOnly ("0123456789abcdefABCDEF"))
        return defaultColour;

    // Prefixing "ff" makes the colour fully opaque: "##1a2b3c" strips to "1a2b3c" and parses as
    // 0xff1a2b3c.
    return juce::Colour (("ff" + digits).getHexValue32());
}

juce::Point<float> readPoint (const juce::var& value)
{
    return { readNumber (element (value, 0)), readNumber (element (value, 1)) };
}

juce::Rectangle<float> rectFrom2x (const juce::var& topLeft, const juce::var& size)
{
    // Artwork values are at twice canvas scale: a top left of [40, 20] and a size of [100, 60]
    // give the canvas rectangle (20, 10, 50, 30).
    return { readNumber (element (topLeft, 0)) * 0.5f, readNumber (element (topLeft, 1)) * 0.5f,
             readNumber (element (size, 0)) * 0.5f, readNumber (element (size, 1)) * 0.5f };
}

juce::Rectangle<float> centredRect (juce::Point<float> centre, float width, float height)
{
    return { centre.x - width / 2.0f, centre.y - height / 2.0f, width, height };
}

juce::Rectangle<float> centredRect (const juce::var& centre, const juce::var& size)
{
    const auto wh = readPoint (size);
    return centredRect (readPoint (centre), wh.x, wh.y);
}
} // namespace lfskin
