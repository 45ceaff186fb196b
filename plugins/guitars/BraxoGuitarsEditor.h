#pragma once

#include "MainPanel.h"
#include "editor/PanelEditor.h"

// The guitars module's editor: the shared frame around the guitars panel.
class BraxoGuitarsEditor : public lfskin::PanelEditor<bgtr::MainPanel>
{
public:
    using PanelEditor::PanelEditor;
};
