#pragma once

#include <juce_graphics/juce_graphics.h>

// Readers for values of the layout description. The layout is data, so every reader is total:
// a missing key, a value of the wrong type or an index past the end reads as void, 0 or empty
// and never reaches JUCE's unchecked var::operator[] (int).
namespace lfskin
{
// Element i of an array value; a void var when the value is no array or i is out of range.
const juce::var& element (const juce::var& array, int index);

// The number of elements of an array value; 0 for anything else.
int elementCount (const juce::var& array);

// A number; 0 when missing or not numeric.
float readNumber (const juce::var& value);

// "#RRGGBB" (any number of leading "#", then exactly six hexadecimal digits) as opaque ARGB;
// the default for anything else.
juce::Colour parseColour (const juce::var& value, juce::Colour defaultColour);

// [x, y] as a point; missing elements read as 0.
juce::Point<float> readPoint (const juce::var& value);

// Artwork rectangle (top left and size in artwork pixels) in canvas pixels: every value halved.
juce::Rectangle<float> rectFrom2x (const juce::var& topLeft, const juce::var& size);

juce::Rectangle<float> centredRect (juce::Point<float> centre, float width, float height);

// A [w, h] size value centred on a [x, y] point value.
juce::Rectangle<float> centredRect (const juce::var& centre, const juce::var& size);
} // namespace lfskin
