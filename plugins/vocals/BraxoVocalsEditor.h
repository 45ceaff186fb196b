#pragma once

#include "MainPanel.h"
#include "editor/PanelEditor.h"

// The vocals module's editor: the shared frame around the vocals panel.
class BraxoVocalsEditor : public lfskin::PanelEditor<bvox::MainPanel>
{
public:
    using PanelEditor::PanelEditor;
};
