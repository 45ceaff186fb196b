#pragma once

#include <juce_graphics/juce_graphics.h>

// Surface treatments shared by every piece of artwork, in artwork pixels. Light comes from the
// top left, so upper edges of raised parts and lower edges of recesses catch it.
namespace assetgen::materials
{
// A blurred copy of the shape, offset: drop shadows under raised parts and glows around lamps.
void softShadow (juce::Graphics&, const juce::Path&, juce::Colour, int radius, juce::Point<int> offset = {});

// A hole cut into the panel: dark floor, shaded upper lip, lit lower lip.
void recess (juce::Graphics&, juce::Rectangle<float> area, float corner, float depth);
void roundRecess (juce::Graphics&, juce::Point<float> centre, float radius, float depth);

// Dark glass behind a display, with its bezel, inner shadow and a faint glare.
void glass (juce::Graphics&, juce::Rectangle<float> area, float corner);

// A raised face: shadow underneath, vertical gradient, highlight along the top edge.
void raisedFace (juce::Graphics&, juce::Rectangle<float> face, float corner, juce::Colour top, juce::Colour bottom);

// A machined screw head seen from above.
void screw (juce::Graphics&, juce::Point<float> centre, float radius, float slotAngle);

juce::Path roundedRect (juce::Rectangle<float> area, float corner);
} // namespace assetgen::materials
