#include "Panels.h"

namespace assetgen
{
PanelSpec panelNamed (const juce::String& name)
{
    if (name == "bass")
        return bassPanel();

    throw std::invalid_argument ("no panel named " + name.toStdString());
}
} // namespace assetgen
