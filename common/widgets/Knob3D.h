#pragma once

#include "CanvasWidget.h"
#include "skin/TextItem.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>
#include <vector>

namespace lf3d
{
// The rotary control of the panels: a knob from a 128-frame film strip, a ring of LEDs lit up
// to the value (or from the ring's middle to the value when bipolar) and an optional value
// readout. Mouse input goes to an invisible slider over the knob, bound to the parameter, so
// drags, double-clicks and host automation flow both ways with begin and end of gesture.
class Knob3D : public CanvasWidget
{
public:
    static constexpr int numFrames = 128;

    Knob3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
            const juce::String& layoutId, bool bipolar, int dragPixels);
    ~Knob3D() override;

    void paint (juce::Graphics&) override;

    // Film-strip frame (0..127) for a proportion of the parameter's range.
    static int frameForProportion (double proportion) noexcept;

    // Whether ring LED i of n is lit at a proportion of the range.
    static bool isLedLit (int index, int numLeds, double proportion, bool bipolar) noexcept;

    // The parameter's proportion of its range as the slider shows it.
    double getProportion();

    const std::vector<juce::Rectangle<float>>& getLedRects() const noexcept { return ledRects; }
    juce::Rectangle<float> getKnobRect() const noexcept { return knobRect; }
    juce::Rectangle<float> getValueBox() const noexcept { return valueBox; }

    // Input surface; public so that the panel can set the knob's tooltip on it.
    juce::Slider slider;

protected:
    // What is drawn after the knob and its ring: the value readout here.
    virtual void paintReadout (juce::Graphics&);

    // Centres the slider square on the knob; again whenever the knob's bounds change.
    void placeSlider();

    juce::Point<float> centre;
    juce::Rectangle<float> area;
    float ledRadius = 0.0f;
    bool bipolar = false;
    juce::Image filmStrip;
    juce::Image ledOnImage;
    std::array<juce::Image, numFrames> frames;
    std::vector<juce::Rectangle<float>> ledRects;
    juce::Rectangle<float> knobRect;
    juce::Rectangle<float> valueBox;
    lfskin::TextItem valueStyle;
    juce::Colour valueColour;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};
} // namespace lf3d
