// The faceplate of the bass panel, rendered without a display: the artwork with the static
// captions over it, the captions of live areas left to their widgets.

#include "TestOutput.h"
#include "skin/EmbeddedAssets.h"
#include "skin/SkinLayout.h"
#include "widgets/Faceplate.h"

#include <gtest/gtest.h>

namespace
{
// Takes a snapshot of an 1100 × 640 faceplate at the given scale; scale 2 gives a 2200 × 1280
// image.
juce::Image renderFaceplate (float scale)
{
    lf3d::Faceplate faceplate;
    faceplate.setBounds (0, 0, 1100, 640);
    return faceplate.createComponentSnapshot (faceplate.getLocalBounds(), true, scale);
}

// The artwork alone, as the faceplate draws it.
juce::Image renderBackground()
{
    // The image starts cleared to transparent, so any pixel the artwork leaves uncovered differs
    // from the faceplate.
    juce::Image image (juce::Image::ARGB, 1100, 640, true);
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (lfskin::loadAssetImage ("panel_bg.png"), { 0.0f, 0.0f, 1100.0f, 640.0f }, juce::RectanglePlacement::stretchToFit);
    return image;
}

// Counts the pixels that differ exactly within area; area must lie inside both images.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

TEST (Faceplate, RendersTheBassPanelWithoutADisplay)
{
    const auto image = renderFaceplate (2.0f);
    ASSERT_EQ (image.getWidth(), 2200);
    ASSERT_EQ (image.getHeight(), 1280);

    // Every 7th pixel in each direction is checked for full alpha, to show the faceplate covers
    // its whole area.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;

    const auto file = testOutputFile ("bass-faceplate.png");
    // The file is deleted first because FileOutputStream appends to a file that already exists.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

TEST (Faceplate, PrintsStaticCaptionsAndLeavesLiveAreasToTheirWidgets)
{
    const auto withCaptions = renderFaceplate (1.0f);
    const auto artwork = renderBackground();
    const auto& layout = lfskin::SkinLayout::get();
    int printed = 0, left = 0;

    for (const auto& caption : layout.captions)
    {
        // An empty caption draws nothing, so it could not be told apart from the artwork.
        if (caption.text.isEmpty())
            continue;

        // A small box around the anchor: any caption's text covers part of it.
        const auto x = caption.align == "LEFT" ? caption.x + 2.0f : caption.align == "RIGHT" ? caption.x - 16.0f : caption.x - 7.0f;
        // The 14 × 6 box starts 2 px right of a left-aligned anchor, ends 2 px left of a
        // right-aligned one, and is centred on any other.
        const auto around = juce::Rectangle<float> (x, caption.y - 3.0f, 14.0f, 6.0f).toNearestInt();
        const auto changed = differingPixels (withCaptions, artwork, around) > 0;

        // A caption in a live area must leave the artwork untouched; every other caption must
        // change at least one pixel.
        if (layout.isLive ({ caption.x, caption.y }))
        {
            EXPECT_FALSE (changed) << "\"" << caption.text << "\" lies in a live area yet is printed";
            ++left;
        }
        else
        {
            EXPECT_TRUE (changed) << "\"" << caption.text << "\" is missing from the faceplate";
            ++printed;
        }
    }

    // These lower bounds make sure the loop saw real layout data rather than a near-empty caption
    // list.
    EXPECT_GT (printed, 20);
    EXPECT_GT (left, 10);
}

TEST (Faceplate, NeverTakesTheMouse)
{
    lf3d::Faceplate faceplate;
    bool self = true, children = true;
    faceplate.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_TRUE (faceplate.isOpaque());

    juce::Component panel;
    panel.setBounds (0, 0, 1100, 640);
    panel.setVisible (true);
    faceplate.setBounds (panel.getLocalBounds());
    panel.addAndMakeVisible (faceplate);
    // The centre point falls through to the panel, because the faceplate refuses clicks for itself
    // and its children.
    EXPECT_EQ (panel.getComponentAt (550, 320), &panel);
}
} // namespace
