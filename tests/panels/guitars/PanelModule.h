#pragma once

#include "BraxoGuitarsEditor.h"
#include "BraxoGuitarsProcessor.h"

// The module these panel tests run on.
struct PanelModule
{
    using Processor = BraxoGuitarsProcessor;
    using Editor = BraxoGuitarsEditor;
    static constexpr const char* name = "guitars";
};
