#pragma once

#include "BraxoVocalsEditor.h"
#include "BraxoVocalsProcessor.h"

// The module these panel tests run on.
struct PanelModule
{
    using Processor = BraxoVocalsProcessor;
    using Editor = BraxoVocalsEditor;
    static constexpr const char* name = "vocals";
};
