#pragma once

#include <juce_graphics/juce_graphics.h>

// Buttons and selector cells, in artwork pixels, each centred on the given point.
namespace assetgen::controls
{
void pushButton (juce::Graphics&, juce::Point<float> centre, juce::Point<float> face);
void ledSwitch (juce::Graphics&, juce::Point<float> centre, juce::Point<float> face, juce::Point<float> led, bool on);
// A drum tab: a dark key that lights up in the module's colour while its drum is chosen.
void tab (juce::Graphics&, juce::Point<float> centre, juce::Point<float> face, juce::Colour lit, bool on);
void selectorCell (juce::Graphics&, juce::Point<float> centre, juce::Point<float> face, bool on);

// The slot a button or selector sits in, painted into the background.
void mountingSlot (juce::Graphics&, juce::Rectangle<float> area);
} // namespace assetgen::controls
