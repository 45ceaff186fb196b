#pragma once

#include "PanelSpec.h"

namespace assetgen
{
// The panel background at 2200 x 1280: the faceplate, section plates, wells, glass, slots and
// every unlit lamp, each at the place the layout gives its widget. No text: captions are drawn
// at run time from the layout.
juce::Image paintBackground (const PanelSpec&);
} // namespace assetgen
