#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace panel_tests
{
// What one module's compiled-in layout and artwork hold: the controls its panel builds, and how
// many captions, displays and images come with them.
struct LayoutRow
{
    struct Button { const char* id; const char* kind; const char* label; };
    // A selector's cells in order: each stands for the parameter's value of the same index.
    struct Segment { const char* id; const char* parameter; juce::StringArray labels; };
    struct Strip { const char* id; int leds; };

    const char* module;
    int knobs;               // K01 .. Kn
    const char* hero;        // the one knob without a value box
    std::vector<Button> buttons;
    std::vector<Segment> segments;
    std::vector<Strip> strips;
    int displays;
    int captions;
    int images;              // every file the module carries but layout.json and the fonts
};

// The row of the named module; fails the calling test when the table has none.
const LayoutRow* layoutRow (const juce::String& module);
} // namespace panel_tests
