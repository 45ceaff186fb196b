#pragma once

#include "PanelSpec.h"

// One description per panel, each in its own file.
namespace assetgen
{
PanelSpec bassPanel();
PanelSpec guitarsPanel();
PanelSpec drumsPanel();

// The panel of the given name ("bass"); throws when there is none.
PanelSpec panelNamed (const juce::String& name);
} // namespace assetgen
