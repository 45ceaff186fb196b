#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lfskin
{
// The panels' look-and-feel: JUCE's V4 look with the skin's popup-menu font, the skin's tooltips,
// and rotary sliders that draw nothing (the knob widgets draw themselves from sprites).
class SkinLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~SkinLookAndFeel() override;

    // The popup-menu and tooltip colours every panel sets on its own look-and-feel.
    void setPanelColours();

    juce::Font getPopupMenuFont() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // A tip text laid out centred, at most 300 px wide.
    static juce::TextLayout makeTooltipLayout (const juce::String& tipText);
};
} // namespace lfskin
