/*
 * Converts float canvas rectangles into integer component bounds with a pixel of slack, and lets
 * subclasses paint in canvas coordinates by translating back by their own position.
 */
#include "CanvasWidget.h"

namespace lf3d
{
namespace
{
    // Clamping in double before the cast keeps out-of-range values from overflowing int.
    int saturatingInt (double value)
    {
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                   (double) std::numeric_limits<int>::max(), value);
    }
} // namespace

juce::Rectangle<int> CanvasWidget::boundsAround (juce::Rectangle<float> drawnArea)
{
    const auto x1 = saturatingInt (std::floor ((double) drawnArea.getX()));
    const auto y1 = saturatingInt (std::floor ((double) drawnArea.getY()));
    const auto x2 = saturatingInt (std::ceil ((double) drawnArea.getRight()));
    const auto y2 = saturatingInt (std::ceil ((double) drawnArea.getBottom()));
    // 64-bit arithmetic keeps x2 - x1 + 2 from overflowing; (10.5, 20.2, 30, 10) gives x 10..41
    // and y 20..31, so bounds (9, 19, 33, 13).
    const auto width = juce::jmax ((juce::int64) 0, (juce::int64) x2 - x1 + 2);
    const auto height = juce::jmax ((juce::int64) 0, (juce::int64) y2 - y1 + 2);
    return { saturatingInt ((double) x1 - 1), saturatingInt ((double) y1 - 1),
             saturatingInt ((double) width), saturatingInt ((double) height) };
}

void CanvasWidget::setBoundsAround (juce::Rectangle<float> drawnArea)
{
    setBounds (boundsAround (drawnArea));
}

void CanvasWidget::applyCanvasTransform (juce::Graphics& g) const
{
    // With bounds placed at the canvas position, this translation maps canvas points back onto the
    // component.
    g.addTransform (juce::AffineTransform::translation ((float) -getX(), (float) -getY()));
}
} // namespace lf3d
