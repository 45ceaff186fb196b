#pragma once

#include "CanvasWidget.h"
#include "skin/TextItem.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

namespace lf3d
{
struct SegmentCell
{
    juce::String label;
    juce::Rectangle<float> spriteRect; // drawn sprite
    juce::Rectangle<float> hitRect;    // click area, narrower than the sprite
    lfskin::TextItem style;
};

// A row of cells with exactly one lit, bound to a choice or switch parameter whose value is the
// lit cell's index. A press on a cell sets the parameter as one complete gesture; a change of
// the parameter from anywhere moves the lit cell.
class Segment3D : public CanvasWidget, public juce::SettableTooltipClient
{
public:
    Segment3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
               const juce::String& layoutId);
    ~Segment3D() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    const std::vector<SegmentCell>& getCells() const noexcept { return cells; }
    int getSelected() const noexcept { return selected; }

private:
    std::vector<SegmentCell> cells;
    juce::Image offImage, onImage;
    juce::Colour selectedColour, dimColour;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    int selected = 0;
};
} // namespace lf3d
