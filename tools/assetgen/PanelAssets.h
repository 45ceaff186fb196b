#pragma once

#include "PanelSpec.h"

#include <functional>
#include <map>

namespace assetgen
{
// Every file of a panel by asset name, each with the function that paints it. Sprites that
// several controls share (one LED per ring, one cell pair per selector size) appear once.
using PaintFunction = std::function<juce::Image()>;
std::map<juce::String, PaintFunction> panelImages (const PanelSpec&);
} // namespace assetgen
