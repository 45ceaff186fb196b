#pragma once

#include "Knob3D.h"

namespace lf3d
{
// The large central knob of a panel: a knob with an arc of ticks that fills anticlockwise from
// 12 o'clock with the gain reduction (20 dB reaches -135 degrees), and a two-line readout in the
// display under it: the value and "GR  -x.x dB".
class HeroKnob3D : public Knob3D
{
public:
    HeroKnob3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                const juce::String& layoutId);
    ~HeroKnob3D() override;

    // Whether the tick at an angle (degrees, 0 = 12 o'clock, clockwise) is lit.
    static bool isTickLit (float angleDegrees, float gainReductionDb) noexcept;

    // The lower readout line for a gain reduction.
    static juce::String gainReductionText (float gainReductionDb);

    int countLitTicks() const noexcept;
    juce::Rectangle<float> getDisplayRect() const noexcept { return displayRect; }

    // Current gain reduction in dB (positive = reduction), written by the panel, which repaints
    // when it changed noticeably.
    float gainReductionDb = 0.0f;

protected:
    void paintReadout (juce::Graphics&) override;

private:
    juce::Point<float> tickCentre;
    juce::Point<float> tickSpriteSize; // artwork pixels
    float tickRadius = 0.0f;
    juce::Image tickImage;
    std::vector<float> tickAngles;
    juce::Rectangle<float> displayRect;
    lfskin::TextItem displayValueStyle, grStyle;
};
} // namespace lf3d
