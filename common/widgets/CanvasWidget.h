#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lf3d
{
// Base of the widgets that draw in canvas coordinates (1100 x 640): a widget places itself over
// the union of what it draws and paints with the layout's coordinates unchanged.
class CanvasWidget : public juce::Component
{
public:
    // The union of the drawn rectangles rounded outwards to whole pixels (saturating at the
    // integer range) and grown by one pixel on every side.
    static juce::Rectangle<int> boundsAround (juce::Rectangle<float> drawnArea);

protected:
    CanvasWidget() = default;

    void setBoundsAround (juce::Rectangle<float> drawnArea);

    // Call first in paint: from then on the graphics context takes canvas coordinates.
    void applyCanvasTransform (juce::Graphics& g) const;
};
} // namespace lf3d
