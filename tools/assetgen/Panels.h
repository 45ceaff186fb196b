#pragma once

#include "PanelSpec.h"

// One description per panel, each in its own file.
namespace assetgen
{
PanelSpec bassPanel();
PanelSpec vocalsPanel();
PanelSpec guitarsPanel();
PanelSpec drumsPanel();

// The panel of the given name ("bass", "vocals", "guitars", "drums"); throws when there is none.
PanelSpec panelNamed (const juce::String& name);
} // namespace assetgen
