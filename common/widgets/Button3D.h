#pragma once

#include "skin/TextItem.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace lf3d
{
// A sprite button of the panel (reset, LED switch or tab), drawn in canvas coordinates. Its
// sprites are larger than its click area; clicks outside the area fall through to what lies
// underneath. What a click does is set up by the panel with juce::Button's own API.
class Button3D : public juce::Button
{
public:
    // An empty label override keeps the layout's label.
    Button3D (const juce::String& layoutId, const juce::String& labelOverride);
    ~Button3D() override;

    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Rectangle<float> getHitRect() const noexcept { return hitRect; }
    const juce::String& getKind() const noexcept { return kind; }
    const juce::String& getLabel() const noexcept { return label; }

private:
    juce::String kind;
    juce::String label;
    std::vector<juce::Image> sprites; // off, then optionally on
    juce::Rectangle<float> spriteRect;
    juce::Rectangle<float> hitRect;
    lfskin::TextItem labelStyle;
    juce::Colour inkColour, tabColour;
};
} // namespace lf3d
