// The panels' look-and-feel: where tooltips open, how large they grow, and knobs' sliders that
// draw nothing.

#include "skin/SkinLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// A parent the size of the 1100 × 640 canvas; its centre is (550, 320).
const juce::Rectangle<int> parent (0, 0, 1100, 640);

TEST (SkinTooltip, OpensAwayFromTheNearerEdge)
{
    lfskin::SkinLookAndFeel lf;
    const juce::String tip ("Drive into the amp");
    // The size at a neutral point, used to derive the expected positions below.
    const auto size = lf.getTooltipBounds (tip, { 100, 100 }, parent);

    // Worked: at (100, 100) the tip sits 24 right of and 6 below the mouse. At (900, 100), right
    // of centre, its right edge sits 12 left of the mouse. A point exactly on the centre counts as
    // upper left, while one pixel past it in both axes flips the tip left and above.
    const struct { int mouseX, mouseY, x, y; } cases[] {
        { 100, 100, 124, 106 },                                        // upper left: right and below
        { 900, 100, 900 - size.getWidth() - 12, 106 },                 // right of centre: to the left
        { 100, 500, 124, 500 - size.getHeight() - 6 },                 // lower half: above
        { 550, 320, 574, 326 },                                        // on the centre: right and below
        { 551, 321, 551 - size.getWidth() - 12, 321 - size.getHeight() - 6 },
    };

    for (const auto& c : cases)
    {
        const auto bounds = lf.getTooltipBounds (tip, { c.mouseX, c.mouseY }, parent);
        EXPECT_EQ (bounds.getPosition(), juce::Point<int> (c.x, c.y)) << c.mouseX << ", " << c.mouseY;
        // Placement moves the tip but never changes its width.
        EXPECT_EQ (bounds.getWidth(), size.getWidth());
    }
}

TEST (SkinTooltip, WrapsLongTextsAtThreeHundredPixels)
{
    lfskin::SkinLookAndFeel lf;
    const auto line = lf.getTooltipBounds ("Harmonic enhancer", { 100, 100 }, parent);
    const auto layout = lfskin::SkinLookAndFeel::makeTooltipLayout ("Harmonic enhancer");
    // Padding adds 28 to the rounded-up text width and 14 to the rounded-up text height.
    EXPECT_EQ (line.getWidth(), (int) std::ceil (layout.getWidth()) + 28);
    EXPECT_EQ (line.getHeight(), (int) std::ceil (layout.getHeight()) + 14);

    const juce::String longTip ("Oversampling for the amp and saturation, which costs processing power in exchange "
                                "for less aliasing of the distortion's harmonics at high drive settings");
    const auto wrapped = lf.getTooltipBounds (longTip, { 100, 100 }, parent);
    // 300 plus the 28 of padding bounds the wrapped width; more than 300 shows the text filled
    // most of a line.
    EXPECT_LE (wrapped.getWidth(), 328);
    EXPECT_GT (wrapped.getWidth(), 300);
    // Two text lines share one padding: 2 × (h + 14) − 14 = 2h + 14, where h is the height of one
    // line of text.
    EXPECT_GE (wrapped.getHeight(), 2 * line.getHeight() - 14);
}

TEST (SkinTooltip, StaysInsideTheParentArea)
{
    lfskin::SkinLookAndFeel lf;
    const auto nearEdge = lf.getTooltipBounds ("Output limiter amount", { 1099, 639 }, parent);
    EXPECT_TRUE (parent.contains (nearEdge));

    const juce::Rectangle<int> tiny (10, 10, 50, 20);
    // When the parent is too small for the tip, the whole parent is returned.
    EXPECT_EQ (lf.getTooltipBounds ("Output limiter amount", { 20, 20 }, tiny), tiny);
}

TEST (SkinTooltip, PaintsItsPanelAndText)
{
    lfskin::SkinLookAndFeel lf;
    juce::Image image (juce::Image::ARGB, 160, 30, true);
    juce::Graphics g (image);
    lf.drawTooltip (g, "Harmonic enhancer", 160, 30);
    // The panel near the top middle is drawn with alpha 0xf0, while the corner pixel stays
    // transparent.
    EXPECT_EQ (image.getPixelAt (80, 2).getAlpha(), 0xf0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corners";
}

TEST (SkinLookAndFeel, RotarySlidersDrawNothing)
{
    lfskin::SkinLookAndFeel lf;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lf);
    slider.setBounds (0, 0, 80, 80);
    slider.setValue (0.5);
    const auto image = slider.createComponentSnapshot (slider.getLocalBounds(), true, 1.0f);

    // Every pixel of the 80 × 80 snapshot must be fully transparent.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    slider.setLookAndFeel (nullptr);
}

TEST (SkinLookAndFeel, PopupMenusUseTheChakraFace)
{
    lfskin::SkinLookAndFeel lf;
    const auto font = lf.getPopupMenuFont();
    EXPECT_EQ (font.getTypefaceName(), "Chakra Petch");
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.06f);
}
} // namespace
