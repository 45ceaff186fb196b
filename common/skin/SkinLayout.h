#pragma once

#include "TextItem.h"

#include <vector>

namespace lfskin
{
// The module's layout description ("layout.json"), parsed once: the document, its captions and
// the live rectangles (glass displays, buttons and selectors) in which widgets draw their own
// text, so that the faceplate leaves the captions there out.
struct SkinLayout
{
    juce::var root;
    std::vector<TextItem> captions;
    std::vector<juce::Rectangle<float>> liveRects;

    // The model of the compiled-in "layout.json", built on first use; empty when the file is
    // missing or not valid JSON.
    static const SkinLayout& get();

    // The model of a layout text (the compiled-in one, or any other for checks).
    static SkinLayout fromJson (const juce::String& json);

    // True when the point lies in a live rectangle (left and top edges included).
    bool isLive (juce::Point<float> point) const;
};

// The first element of root[arrayKey] whose "id" equals id exactly; a void var when there is none.
juce::var findLayoutItem (const SkinLayout& layout, const juce::String& arrayKey, const juce::String& id);
juce::var findLayoutItem (const juce::String& arrayKey, const juce::String& id);

// The caption nearest to a point: any caption within 12 px when text is empty, else the nearest
// caption with exactly that text at any distance; otherwise a default style anchored at the point.
TextItem findTextStyle (const SkinLayout& layout, juce::Point<float> point, const juce::String& text);
TextItem findTextStyle (juce::Point<float> point, const juce::String& text);
} // namespace lfskin
