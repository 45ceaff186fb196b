#include "Faceplate.h"
#include "skin/EmbeddedAssets.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
Faceplate::Faceplate()
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    setBufferedToImage (true);
    image = lfskin::loadAssetImage ("panel_bg.png");
}

Faceplate::~Faceplate() = default;

void Faceplate::paint (juce::Graphics& g)
{
    // An opaque component must cover every pixel; without the artwork the cached image would
    // otherwise show whatever memory it was given.
    g.fillAll (juce::Colours::black);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (image.isValid())
        g.drawImage (image, { 0.0f, 0.0f, 1100.0f, 640.0f }, juce::RectanglePlacement::stretchToFit);

    const auto& layout = lfskin::SkinLayout::get();

    // Captions inside a live area are drawn by the widget that owns that area.
    for (const auto& caption : layout.captions)
        if (! layout.isLive ({ caption.x, caption.y }))
            lfskin::drawTextItem (caption, g, caption.text, caption.colour, {});
}
} // namespace lf3d
