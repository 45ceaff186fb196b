#pragma once

#include "CanvasWidget.h"
#include "skin/TextItem.h"

#include <functional>

namespace lf3d
{
// The display at the top of a panel: one line of text between "<" and ">" on the panel's glass
// (the glass itself is artwork). A click near its left edge steps back, near its right edge
// steps forward, anywhere else in between asks for a menu; the panel decides what each means.
class Lcd3D : public CanvasWidget
{
public:
    // Zones at either end of the glass that step instead of opening the menu.
    static constexpr float stepZoneWidth = 40.0f;

    Lcd3D();
    ~Lcd3D() override;

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void()> onPrev, onNext, onCentreClick;

    // What the display shows; the panel writes it through show, which repaints only when it changed.
    juce::String text;
    void show (const juce::String& newText);

    juce::Rectangle<float> getGlass() const noexcept { return glass; }

private:
    juce::Rectangle<float> glass;
    lfskin::TextItem nameStyle, prevStyle, nextStyle;
};
} // namespace lf3d
