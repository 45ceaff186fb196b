#pragma once

#include "PanelSpec.h"

// Everything the layout file and the artwork both derive from a panel description. The layout
// writer and the painters call these same functions, so a lit sprite always lands exactly on
// the unlit look painted into the background.
namespace assetgen
{
constexpr float canvasWidth = 1100.0f, canvasHeight = 640.0f;
constexpr int knobFrames = 128, sheetColumns = 16, sheetRows = 8;

struct KnobClass
{
    int radius;               // knob body, canvas px
    int frame2x;              // one square frame of the sheet, artwork px
    float ringRadius;         // LED ring, canvas px
    int ledCount;
    const char* dotAsset;     // lit ring LED
    float dotRadius;          // canvas px, as the asset name says
    int dotSprite2x;
};

const KnobClass& knobClass (int radius);
juce::String knobSheetName (int radius);       // "knob_r30_128f_grid16x8.png"
juce::String knobFilmstripPath (int radius);   // "knobs/knob_r30_128f.png", as the layout names it

// The lit ring LED a knob of this panel uses.
struct RingDot
{
    juce::String asset;
    float radius;      // canvas px
    int sprite2x;
};
RingDot ringDot (const PanelSpec&, const KnobSpec&);

float ledAngle (int index, int count);         // degrees, 0 = 12 o'clock, clockwise, -135 .. 135
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float degrees);
std::vector<juce::Point<float>> ringLeds (const KnobSpec&);

// Knobs whose centres share a line form a row, and a row reads as one whatever its knob sizes:
// its captions share one line above the highest LED ring of the row, its value boxes one line
// below the lowest knob. The hero stands alone, with its caption above its arc.
juce::Rectangle<float> valueBox (const PanelSpec&, const KnobSpec&);   // empty for the hero
juce::Point<float> knobLabelAnchor (const PanelSpec&, const KnobSpec&);

// The hero's gain-reduction arc and the display below it.
constexpr float grTickRadius = 84.0f;
constexpr int grTickCount = 30;
constexpr int grTickWidth2x = 10, grTickHeight2x = 20;        // sprite
constexpr float grTickFaceWidth2x = 5.0f, grTickFaceLength2x = 14.0f;
float grTickAngle (int index);
juce::Rectangle<float> heroDisplay (const KnobSpec&);

// Buttons: the face (click area) and the sprite around it (face, shadow and glow), both
// centred on the button. All tabs of a panel share one pair of sprites.
juce::Point<float> buttonFace (const ButtonSpec&);
juce::Point<int> buttonSpriteSize2x (const ButtonSpec&);
juce::String buttonSprite (const ButtonSpec&, bool on);   // asset name, named after the face
juce::Point<float> buttonLabelAnchor (const ButtonSpec&);
juce::Point<float> buttonLedCentre (const ButtonSpec&);   // the LED window of an LED switch

// Segment selectors.
juce::Rectangle<float> segmentArea (const SegmentSpec&);
juce::Point<float> segmentCellCentre (const SegmentSpec&, int cell);
juce::String segmentCellSprite (const SegmentSpec&, bool on);
juce::Point<int> segmentSpriteSize2x (const SegmentSpec&);

// LED strips and the level meter.
constexpr int stripSpriteWidth2x = 24, stripSpriteHeight2x = 20;   // sprite, lamp plus glow
constexpr float stripFaceWidth2x = 12.0f, stripFaceHeight2x = 8.0f;
juce::Point<float> stripLed (const StripSpec&, int index);
juce::String stripSprite (const StripSpec&);   // the lit LED's asset name

constexpr int meterSpriteWidth2x = 44, meterSpriteHeight2x = 24;   // sprite, lamp plus glow
constexpr float meterFaceWidth2x = 32.0f, meterFaceHeight2x = 12.0f;
juce::Point<float> meterSegment (const MeterSpec&, int column, int index);
juce::String meterSprite (const MeterSpec&, int column, int index);   // green / yellow / red
juce::Rectangle<float> meterGlass (const MeterSpec&);

// The preset display every panel carries at the top.
juce::Rectangle<float> presetDisplay();

// Top left of a sprite of the given artwork size centred on a canvas point, in artwork px.
juce::Point<float> drawTopLeft2x (juce::Point<float> centre, float width2x, float height2x);

// "39.8" for 39.8, "61" for 61: numbers as the asset names spell them.
juce::String compactNumber (float value);
} // namespace assetgen
