#pragma once

#include "PanelSpec.h"

// The shared look of every panel: text colours and the caption styles the layout gives to
// labels, selectors, buttons and displays.
namespace assetgen::theme
{
const juce::Colour eWhite { 0xfff4f1ea };   // values on glass
const juce::Colour amber { 0xffffa21e };    // lit accents, selected cells, gain reduction
const juce::Colour dim { 0xff8c8a86 };      // secondary print, unselected cells
const juce::Colour ink { 0xfff5efe4 };      // button labels
const juce::Colour print { 0xffc9c3b6 };    // knob labels on the panel
const juce::Colour title { 0xffe6dfd2 };    // section titles
const juce::Colour lcd { 0xffffb23e };      // preset name

Caption knobLabel (const juce::String& text, juce::Point<float> at);
Caption sectionTitle (const juce::String& text, juce::Point<float> at);
Caption smallPrint (const juce::String& text, juce::Point<float> at, const juce::String& align = "CENTER");
Caption valueStyle (juce::Point<float> at);
Caption cellLabel (const juce::String& text, juce::Point<float> at);
Caption buttonLabel (const juce::String& text, juce::Point<float> at);
Caption presetName (juce::Point<float> at);
Caption presetArrow (const juce::String& text, juce::Point<float> at);
Caption heroValue (juce::Point<float> at);
Caption heroReduction (juce::Point<float> at);
Caption meterCaption (const juce::String& text, juce::Point<float> at);
Caption brand (const juce::String& text, juce::Point<float> at, juce::Colour colour);

juce::String fontFile (CaptionFont);
} // namespace assetgen::theme
