#pragma once

#include "MainPanel.h"
#include "editor/PanelEditor.h"

// The bass module's editor: the shared frame around the bass panel.
class BraxoBassEditor : public lfskin::PanelEditor<bbass::MainPanel>
{
public:
    using PanelEditor::PanelEditor;
};
