#pragma once

#include "PanelSpec.h"

// Lamps in both states, in artwork pixels. The lit look becomes a sprite, the unlit look is
// painted into the panel background at the same centre.
namespace assetgen::lamps
{
struct Hue
{
    juce::Colour core, body, glow, dark;
};

Hue amber();
Hue green();
Hue yellow();
Hue red();
Hue forMeterSprite (const juce::String& assetName);
Hue ofColour (juce::Colour body);   // a lamp whose lit body is this colour
Hue forStrip (const PanelSpec&, const StripSpec&);

// A round LED of the given radius; lit ones glow out to glowRadius.
void dot (juce::Graphics&, juce::Point<float> centre, float radius, float glowRadius, bool lit);

// A short bar pointing away from a centre, turned by angle degrees (0 = pointing up).
void tick (juce::Graphics&, juce::Point<float> centre, float angle, float width, float length, bool lit);

// A rectangular segment of a meter or LED strip.
void segment (juce::Graphics&, juce::Point<float> centre, float width, float height, const Hue&, bool lit);
} // namespace assetgen::lamps
