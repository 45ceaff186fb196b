#pragma once

#include "MainPanel.h"
#include "editor/PanelEditor.h"

// The drums module's editor: the shared frame around the drums panel.
class BraxoDrumsEditor : public lfskin::PanelEditor<braxo::MainPanel>
{
public:
    using PanelEditor::PanelEditor;
};
