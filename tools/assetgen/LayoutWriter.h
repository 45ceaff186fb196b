#pragma once

#include "PanelSpec.h"

namespace assetgen
{
// The panel's layout description ("layout.json") as a JSON value.
juce::var makeLayout (const PanelSpec&);
} // namespace assetgen
