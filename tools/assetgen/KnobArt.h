#pragma once

#include <juce_graphics/juce_graphics.h>

// Machined knobs: a black knurled skirt with a white pointer under a spun aluminium cap. The
// light stays fixed while the knob turns, so only the ridges and pointers move between frames.
namespace assetgen::knobs
{
// The sheet of a knob class: 128 frames of frameSize2x, row-major in 16 columns by 8 rows,
// from -135 degrees (frame 0) to +135 degrees (frame 127).
juce::Image paintSheet (int radius, int frameSize2x);

// The well the knob stands in, painted into the background (artwork px).
void well (juce::Graphics&, juce::Point<float> centre, float knobRadius);
} // namespace assetgen::knobs
