#pragma once

#include "BraxoBassEditor.h"
#include "BraxoBassProcessor.h"

// The module these panel tests run on.
struct PanelModule
{
    using Processor = BraxoBassProcessor;
    using Editor = BraxoBassEditor;
    static constexpr const char* name = "bass";
};
