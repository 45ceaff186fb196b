/*
 * Lays out a strip of LEDs from the layout's "led_strips" entry. setLevel turns a value into a
 * count of lit LEDs and repaints only when that count moves. paint then draws the on sprite over
 * the first lit rectangles.
 */
#include "LedStrip3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
LedStrip3D::LedStrip3D (const juce::String& layoutId, float fullScaleValue)
    : fullScale (fullScaleValue)
{
    setInterceptsMouseClicks (false, false);

    const auto entry = lfskin::findLayoutItem ("led_strips", layoutId);
    ledOnImage = lfskin::loadAssetImage (entry["on_sprite"].toString());

    const auto& spriteSize = entry["sprite_size_2x"];
    const auto& leds = entry["leds"];
    juce::Rectangle<float> area;

    for (int i = 0; i < lfskin::elementCount (leds); ++i)
    {
        ledRects.push_back (lfskin::rectFrom2x (lfskin::element (leds, i)["draw_tl_2x"], spriteSize));
        // area starts out empty, so it ends up as the union of the LED rectangles alone.
        area = area.getUnion (ledRects.back());
    }

    setBoundsAround (area);
}

LedStrip3D::~LedStrip3D() = default;

void LedStrip3D::setLevel (float value)
{
    auto x = value / fullScale;
    // A NaN would survive the clamp and make the count meaningless.
    x = x > 0.0f ? juce::jmin (1.0f, x) : 0.0f;

    // For example, with 10 LEDs and a value of 4.5 against a full scale of 12, x is 0.375, which
    // gives 3.75 and rounds to 4 lit LEDs.
    const auto n = juce::roundToInt ((float) ledRects.size() * x);

    if (n == lit)
        return;

    lit = n;
    repaint();
}

void LedStrip3D::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    applyCanvasTransform (g);

    if (! ledOnImage.isValid())
        return;

    // The check against the size keeps lit from reading past the rectangles.
    for (int i = 0; i < lit && i < (int) ledRects.size(); ++i)
        g.drawImage (ledOnImage, ledRects[(size_t) i], juce::RectanglePlacement::stretchToFit);
}
} // namespace lf3d
