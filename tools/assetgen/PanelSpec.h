#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>
#include <vector>

// The description of one panel, in canvas pixels (1100 x 640). Each panel file fills one in;
// everything else (artwork sizes, LED positions, value boxes, caption styles) follows from it.
namespace assetgen
{
enum class CaptionFont { roboto, chakra, barlow };

struct Caption
{
    juce::String text;
    CaptionFont font = CaptionFont::roboto;
    juce::Point<float> at;
    float size = 11.0f;
    float tracking = 1.2f;
    juce::Colour colour;
    juce::String align { "CENTER" };
};

struct KnobSpec
{
    juce::String id, label;
    juce::Point<float> centre;
    int radius = 28;        // a knob class of Geometry.h (24 .. 31, 64 for the hero)
    bool hero = false;      // no value box; gain-reduction arc and a display below instead
    bool bipolar = false;   // the scale marks its middle
};

struct ButtonSpec
{
    juce::String id, kind, label;   // kind "reset", "led" or "tab"
    juce::Point<float> centre;
    juce::Point<float> face;        // click area and button face; empty: the kind's usual size
};

struct SegmentSpec
{
    juce::String id;
    juce::Point<float> centre;
    juce::StringArray labels;
    float cellWidth = 36.0f, cellHeight = 21.0f;   // the cell face, which names its sprites
    float pitch = 39.0f;                           // cell to cell; also the width of a click area
    float height = 24.0f;                          // of the whole control (the click areas)
};

// What an LED strip lights in: the shared yellow, or the panel's own LED colour.
enum class StripLamp { yellow, ledColour };

struct StripSpec
{
    juce::String id;
    juce::Point<float> centre;   // a horizontal row of LEDs centred here
    int count = 12;
    float pitch = 8.0f;
    StripLamp lamp = StripLamp::yellow;
};

struct MeterSpec
{
    std::array<float, 3> columnX {};   // "in", "gr", "out"
    float bottomY = 0.0f;              // centre of segment 0
    float pitch = 10.0f;
    int segments = 30;
    bool redZone = true;               // the top of IN and OUT lights red; else yellow up to the top
};

struct SectionSpec
{
    juce::String title;
    juce::Rectangle<float> area;
};

struct PanelSpec
{
    juce::String name;      // "bass": selects the panel on the command line
    juce::String plugin;    // "BRAXO BASS"
    // The module's own colour: the rule under the brand, the section markers and the brand's
    // second word, so that two modules side by side are told apart at a glance.
    juce::Colour accent { 0xffffa21e };
    juce::Colour ledColour { 0xffffa21e };   // the layout's "led_color"
    // The ring LED sizes the panel carries (radius in canvas px); a knob whose class has another
    // size takes the next larger one. Empty: every knob class brings its own.
    std::vector<float> ringDots;
    std::vector<SectionSpec> sections;
    std::vector<KnobSpec> knobs;
    std::vector<ButtonSpec> buttons;
    std::vector<SegmentSpec> segments;
    std::vector<StripSpec> strips;
    MeterSpec meter;
    std::vector<Caption> captions;                   // brand, selector titles, strip labels
    std::vector<juce::Rectangle<float>> grilles;     // perforated decoration
};
} // namespace assetgen
