#pragma once

#include "BraxoDrumsEditor.h"
#include "BraxoDrumsProcessor.h"

// The module these panel tests run on.
struct PanelModule
{
    using Processor = BraxoDrumsProcessor;
    using Editor = BraxoDrumsEditor;
    static constexpr const char* name = "drums";
};
