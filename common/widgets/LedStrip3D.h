#pragma once

#include "CanvasWidget.h"

#include <vector>

namespace lf3d
{
// A row of LEDs showing one gain reduction, lit from the first LED in proportion to its full
// scale. Display only: clicks pass through.
class LedStrip3D : public CanvasWidget
{
public:
    LedStrip3D (const juce::String& layoutId, float fullScale);
    ~LedStrip3D() override;

    // Lights round(count * value / fullScale) LEDs (clamped, halves to even); repaints only
    // when that number changed.
    void setLevel (float value);

    int getNumLeds() const noexcept { return (int) ledRects.size(); }
    int getNumLit() const noexcept { return lit; }

    void paint (juce::Graphics&) override;

private:
    float fullScale;
    juce::Image ledOnImage;
    std::vector<juce::Rectangle<float>> ledRects;
    int lit = 0;
};
} // namespace lf3d
