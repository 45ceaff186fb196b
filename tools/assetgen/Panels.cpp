/*
 * Finds a panel's maker by name in a fixed table and returns a freshly built spec.
 */
#include "Panels.h"

#include <utility>

namespace assetgen
{
PanelSpec panelNamed (const juce::String& name)
{
    const std::pair<const char*, PanelSpec (*)()> panels[] {
        { "bass", bassPanel },
        { "vocals", vocalsPanel },
        { "guitars", guitarsPanel },
        { "drums", drumsPanel },
    };

    for (const auto& [panelName, make] : panels)
        if (name == panelName)
            return make();

    // Unknown names end here, and so do names that differ only in case.
    throw std::invalid_argument ("no panel named " + name.toStdString());
}
} // namespace assetgen
