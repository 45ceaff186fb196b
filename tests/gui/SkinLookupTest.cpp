// Lookups of the skin: compiled-in files by name, caption styles, colours, layout entries and
// the text box of a caption; and that malformed layout data reads as empty instead of crashing.

#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"
#include "skin/TextItem.h"

#include <gtest/gtest.h>

namespace
{
// One lookup path and the name whose lookup must return the very same bytes.
struct AssetCase
{
    const char* path;
    const char* sameBytesAs;   // null: not found
};

class FindAsset : public testing::TestWithParam<AssetCase> {};

TEST_P (FindAsset, MatchesTheLastPathSegmentExactly)
{
    const auto& c = GetParam();
    // Starts at -1 so the test shows that a failed lookup writes 0 rather than leaving the size
    // untouched.
    int size = -1;
    const auto* data = lfskin::findAsset (c.path, size);

    if (c.sameBytesAs == nullptr)
    {
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (size, 0);
        return;
    }

    int expectedSize = 0;
    const auto* expected = lfskin::findAsset (c.sameBytesAs, expectedSize);
    ASSERT_NE (expected, nullptr);
    // Pointer equality: paths with folders or a leading slash resolve to the same compiled-in
    // data.
    EXPECT_EQ (data, expected);
    EXPECT_EQ (size, expectedSize);
    EXPECT_GT (size, 0);
}

// Only the part after the last "/" is compared, case-sensitively and as the full file name, so a
// trailing slash leaves nothing to match.
INSTANTIATE_TEST_SUITE_P (Paths, FindAsset, testing::Values (
    AssetCase { "panel_bg.png", "panel_bg.png" },
    AssetCase { "art/sprites/panel_bg.png", "panel_bg.png" },
    AssetCase { "/panel_bg.png", "panel_bg.png" },
    AssetCase { "Panel_bg.png", nullptr },                 // case matters
    AssetCase { "panel_bg.png/", nullptr },                // nothing after the last "/"
    AssetCase { "", nullptr },
    AssetCase { "tab_on.png", nullptr },                   // another module's file
    AssetCase { "knobs/knob_r30_128f.png", nullptr },      // the layout's name, not the sheet's
    AssetCase { "seg_cell_39.8x23_off.png", "seg_cell_39.8x23_off.png" },
    AssetCase { "seg_cell_39_8x23_off.png", nullptr },     // the resource name is no file name
    AssetCase { "ChakraPetch-SemiBold.ttf", "ChakraPetch-SemiBold.ttf" },
    AssetCase { "ChakraPetchSemiBold.ttf", nullptr },
    AssetCase { "Rajdhani-Bold.ttf", "Rajdhani-Bold.ttf" }));

TEST (EmbeddedAssets, ImagesAndTypefacesAreSharedNotRebuilt)
{
    const auto first = lfskin::loadAssetImage ("gr_tick_on.png");
    const auto second = lfskin::loadAssetImage ("sprites/gr_tick_on.png");
    ASSERT_TRUE (first.isValid());
    // The same pixel data shows that the second load, through a different path, reuses the first
    // image.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_FALSE (lfskin::loadAssetImage ("tab_on.png").isValid());

    const auto& faces = lfskin::embeddedTypefaces();
    // The same address on two calls shows that one list is shared.
    EXPECT_EQ (&faces, &lfskin::embeddedTypefaces());
    // The expected family name for each slot; Barlow Condensed fills two slots.
    const char* names[] { "Barlow Condensed", "Barlow Condensed", "Chakra Petch", "Roboto Condensed" };

    for (size_t i = 0; i < faces.size(); ++i)
    {
        ASSERT_NE (faces[i], nullptr) << "slot " << i;
        EXPECT_EQ (faces[i]->getName(), names[i]) << "slot " << i;
    }
}

TEST (EmbeddedAssets, MakeFontKeepsTheTypefaceHeightAndKerning)
{
    // Slot 2 holds the Chakra Petch face, as the test above checks.
    const auto font = lfskin::makeFont (lfskin::embeddedTypefaces()[2], 15.0f, 0.06f);
    EXPECT_EQ (font.getTypefaceName(), "Chakra Petch");
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.06f);

    // With no typeface, the font still takes the requested height.
    const auto fallback = lfskin::makeFont (nullptr, 12.0f, 0.0f);
    EXPECT_FLOAT_EQ (fallback.getHeight(), 12.0f);
}

struct ColourCase
{
    juce::var value;
    juce::uint32 expected;
};

class ParseColour : public testing::TestWithParam<ColourCase> {};

TEST_P (ParseColour, ReadsSixHexDigitsAfterAnyHashes)
{
    const auto fallback = juce::Colour (0xff123456);
    // The fallback is returned whenever the value is not exactly six hex digits after the hashes;
    // a parsed colour is always fully opaque.
    EXPECT_EQ (lfskin::parseColour (GetParam().value, fallback).getARGB(), GetParam().expected)
        << GetParam().value.toString();
}

// Worked: "#8C8A86", "8C8A86" and "##8C8A86" all give 0xff8c8a86, with full alpha added. Five
// digits, eight digits, non-hex letters, an empty string and a void var all return the fallback
// 0xff123456.
INSTANTIATE_TEST_SUITE_P (Values, ParseColour, testing::Values (
    ColourCase { "#8C8A86", 0xff8c8a86 },
    ColourCase { "8C8A86", 0xff8c8a86 },
    ColourCase { "##8C8A86", 0xff8c8a86 },
    ColourCase { "#ffa21e", 0xffffa21e },
    ColourCase { "#8C8A8", 0xff123456 },
    ColourCase { "#8C8A8600", 0xff123456 },
    ColourCase { "#GG8A86", 0xff123456 },
    ColourCase { "", 0xff123456 },
    ColourCase { juce::var(), 0xff123456 }));

// A small layout: captions at known places and one display.
const lfskin::SkinLayout& testLayout()
{
    // Parsed once into a static and shared by every test that calls it. "A" stands alone near
    // (100, 100), the two "<" captions are far apart, and "B" and "C" are 20 apart vertically with
    // missing keys and a five-digit colour. The display's 20 × 20 glass about (50, 50) gives one
    // live area, and "knobs" holds a duplicate id and a bare number.
    static const auto layout = lfskin::SkinLayout::fromJson (R"({
        "texts": [
            { "text": "A", "font": "RobotoCondensed-Bold.ttf", "x": 100, "y": 100, "size_px_1x": 11, "tracking": 1.2, "color": "#112233", "align": "LEFT" },
            { "text": "<", "font": "ChakraPetch-SemiBold.ttf", "x": 316, "y": 39, "size_px_1x": 15, "tracking": 1, "color": "#8C8A86", "align": "CENTER" },
            { "text": "<", "font": "ChakraPetch-SemiBold.ttf", "x": 900, "y": 600, "size_px_1x": 15, "tracking": 1, "color": "#8C8A86", "align": "CENTER" },
            { "text": "B", "x": 200, "y": 300 },
            { "text": "C", "x": 200, "y": 320, "color": "#12345" }
        ],
        "displays": [ { "kind": "display", "center_1x": [50, 50], "glass_size_1x": [20, 20] } ],
        "knobs": [ { "id": "K01" }, { "id": "K01", "second": true }, 7 ]
    })");
    return layout;
}

TEST (FindTextStyle, TakesANearbyCaptionOrTheDefaultAnchoredAtThePoint)
{
    const auto& layout = testLayout();

    // A point 11.9 px from caption A matches it; the next call, 12 px away, does not, so the
    // nearby radius ends before 12.
    const auto near = lfskin::findTextStyle (layout, { 111.9f, 100.0f }, {});
    EXPECT_EQ (near.text, "A");
    EXPECT_EQ (near.colour.getARGB(), 0xff112233u);

    const auto far = lfskin::findTextStyle (layout, { 112.0f, 100.0f }, {});
    EXPECT_TRUE (far.text.isEmpty());
    // With no caption nearby, the default style is anchored at the query point itself.
    EXPECT_EQ (far.font, "ChakraPetch-SemiBold.ttf");
    EXPECT_EQ (juce::Point<float> (far.x, far.y), juce::Point<float> (112.0f, 100.0f));
    EXPECT_FLOAT_EQ (far.size, 16.5f);
    EXPECT_FLOAT_EQ (far.tracking, 1.05f);
    EXPECT_EQ (far.colour.getARGB(), 0xfff5efe4u);
    EXPECT_EQ (far.align, "CENTER");

    // With a text, the nearest caption of that text at any distance.
    EXPECT_EQ (lfskin::findTextStyle (layout, { 465.0f, 39.0f }, "<").x, 316.0f);
    // (465, 39) is 149 from the "<" at (316, 39) and much farther from (900, 600); (800, 500) is
    // about 141 from (900, 600), so each call picks the nearer caption of that text.
    EXPECT_EQ (lfskin::findTextStyle (layout, { 800.0f, 500.0f }, "<").x, 900.0f);

    // A text that no caption holds gives the default style at the query point.
    const auto none = lfskin::findTextStyle (layout, { 5.0f, 6.0f }, "Q");
    EXPECT_EQ (juce::Point<float> (none.x, none.y), juce::Point<float> (5.0f, 6.0f));
    EXPECT_FLOAT_EQ (none.size, 16.5f);

    // Equally near: the earlier caption.
    EXPECT_EQ (lfskin::findTextStyle (layout, { 200.0f, 310.0f }, {}).text, "B");
}

TEST (SkinLayout, CaptionsReadMissingKeysAsEmptyAndZero)
{
    // Caption B has only its text and position; C has a five-digit colour that fails to parse.
    const auto& captions = testLayout().captions;
    ASSERT_EQ (captions.size(), 5u);
    EXPECT_TRUE (captions[3].font.isEmpty());
    EXPECT_TRUE (captions[3].align.isEmpty());
    EXPECT_FLOAT_EQ (captions[3].size, 0.0f);
    EXPECT_FLOAT_EQ (captions[3].tracking, 0.0f);
    // Missing and malformed colours both read as opaque white.
    EXPECT_EQ (captions[3].colour.getARGB(), 0xffffffffu);
    EXPECT_EQ (captions[4].colour.getARGB(), 0xffffffffu);
}

TEST (SkinLayout, LiveAreasIncludeTheirLeftAndTopEdgesOnly)
{
    const auto& layout = testLayout();
    // The display rect spans 40..60 in each axis (centre 50 minus and plus half of 20), so 40 is
    // inside and 60 outside.
    const struct { float x, y; bool live; } points[] {
        { 40.0f, 40.0f, true }, { 59.99f, 59.99f, true }, { 50.0f, 50.0f, true },
        { 60.0f, 50.0f, false }, { 50.0f, 60.0f, false }, { 39.99f, 50.0f, false },
    };

    for (const auto& p : points)
        EXPECT_EQ (layout.isLive ({ p.x, p.y }), p.live) << p.x << ", " << p.y;
}

TEST (FindLayoutItem, MatchesIdsExactlyAndFirst)
{
    const auto& layout = testLayout();
    EXPECT_TRUE (lfskin::findLayoutItem (layout, "knobs", "K01").isObject());
    // The first "K01" entry has no "second" key, so the first match wins over the later one.
    EXPECT_FALSE (lfskin::findLayoutItem (layout, "knobs", "K01")["second"].isBool());
    // A lowercase id, an unknown id, an unknown group and an empty group all give void.
    EXPECT_TRUE (lfskin::findLayoutItem (layout, "knobs", "k01").isVoid());
    EXPECT_TRUE (lfskin::findLayoutItem (layout, "knobs", "K99").isVoid());
    EXPECT_TRUE (lfskin::findLayoutItem (layout, "buttons", "K01").isVoid());
    EXPECT_TRUE (lfskin::findLayoutItem (layout, "", "K01").isVoid());

    // The module's own layout.
    EXPECT_TRUE (lfskin::findLayoutItem ("knobs", "K01").isObject());
    EXPECT_TRUE (lfskin::findLayoutItem ("knobs", "K99").isVoid());
    EXPECT_TRUE (lfskin::findLayoutItem ("knobs", "k01").isVoid());
}

TEST (LayoutValues, MalformedDataReadsAsVoidZeroOrEmpty)
{
    // Every shape of wrong data a layout could hold; none may reach an unchecked array access.
    const auto odd = lfskin::SkinLayout::fromJson (R"({
        "texts": 5,
        "displays": [ { "center_1x": 3 }, { "glass_size_1x": [ "a" ] }, 4 ],
        "buttons": [ {} ],
        "segments": "none",
        "knobs": { "id": "K01" }
    })");
    // "texts" is a number rather than an array, so no captions are read.
    EXPECT_TRUE (odd.captions.empty());
    // The wrongly shaped entries still yield four live areas, each of them empty.
    ASSERT_EQ (odd.liveRects.size(), 4u);

    for (const auto& r : odd.liveRects)
        EXPECT_TRUE (r.isEmpty());

    // "knobs" is an object rather than an array, so the lookup finds no item.
    EXPECT_TRUE (lfskin::findLayoutItem (odd, "knobs", "K01").isVoid());

    // Unparsable JSON leaves the root void and both lists empty.
    const auto broken = lfskin::SkinLayout::fromJson ("{ not json");
    EXPECT_TRUE (broken.root.isVoid());
    EXPECT_TRUE (broken.captions.empty());
    EXPECT_TRUE (broken.liveRects.empty());

    const juce::var pair = juce::Array<juce::var> { 4, 6.5 };
    const juce::var one = juce::Array<juce::var> { 4 };
    EXPECT_EQ (lfskin::readPoint (pair), juce::Point<float> (4.0f, 6.5f));
    // A one-element array gives y 0; a void or a string gives the origin.
    EXPECT_EQ (lfskin::readPoint (one), juce::Point<float> (4.0f, 0.0f));
    EXPECT_EQ (lfskin::readPoint ({}), juce::Point<float>());
    EXPECT_EQ (lfskin::readPoint ("12"), juce::Point<float>());
    EXPECT_TRUE (lfskin::element ({}, 0).isVoid());
    // Index 2 on a two-element array and index -1 are out of range and give void.
    EXPECT_TRUE (lfskin::element (pair, 2).isVoid());
    EXPECT_TRUE (lfskin::element (pair, -1).isVoid());
    EXPECT_EQ (lfskin::elementCount ("text"), 0);
    // Worked: position (4, 6.5) and size (20, 10) are halved to x 2, y 3.25, width 10, height 5.
    // With a void position and a one-element size, the rectangle sits at the origin, 2 wide and 0
    // high.
    EXPECT_EQ (lfskin::rectFrom2x (pair, juce::Array<juce::var> { 20, 10 }), juce::Rectangle<float> (2.0f, 3.25f, 10.0f, 5.0f));
    EXPECT_EQ (lfskin::rectFrom2x ({}, one), juce::Rectangle<float> (0.0f, 0.0f, 2.0f, 0.0f));
}

// One alignment string with its anchor, the expected left and right edges, and the expected
// justification flags.
struct BoxCase
{
    const char* align;
    float anchorX;
    float left, right;
    int justification;
};

class TextBox : public testing::TestWithParam<BoxCase> {};

TEST_P (TextBox, IsSixHundredWideOnTheSideTheAlignmentSays)
{
    const auto& c = GetParam();
    lfskin::TextItem style;
    style.align = c.align;
    style.x = c.anchorX;
    style.y = 50.0f;
    // For height 16 and offset (0, 2), the box is expected to be 20 high and centred on y 50 + 2 =
    // 52.
    const auto box = lfskin::textBoxFor (style, 16.0f, { 0.0f, 2.0f });
    EXPECT_FLOAT_EQ (box.area.getX(), c.left) << c.align;
    EXPECT_FLOAT_EQ (box.area.getRight(), c.right) << c.align;
    EXPECT_FLOAT_EQ (box.area.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (box.area.getCentreY(), 52.0f);
    EXPECT_EQ (box.justification.getFlags(), c.justification) << c.align;
}

INSTANTIATE_TEST_SUITE_P (Alignments, TextBox, testing::Values (
    BoxCase { "RIGHT", 300.0f, -300.0f, 300.0f, juce::Justification::centredRight },
    BoxCase { "LEFT", 300.0f, 300.0f, 900.0f, juce::Justification::centredLeft },
    BoxCase { "CENTER", 300.0f, 0.0f, 600.0f, juce::Justification::centred },
    BoxCase { "left", 300.0f, 0.0f, 600.0f, juce::Justification::centred },
    BoxCase { "", 300.0f, 0.0f, 600.0f, juce::Justification::centred }));

// A font file name, the face it should map to, and the constants that correct its height and
// tracking.
struct FaceCase
{
    const char* fontName;
    const char* typeface;
    float heightFactor;
    float trackingOffset, trackingScale, kerningDivisor;
};

class CaptionFace : public testing::TestWithParam<FaceCase> {};

TEST_P (CaptionFace, CorrectsSizeAndTracking)
{
    const auto& c = GetParam();
    const auto font = lfskin::fontForTextItem (c.fontName, 20.0f, 1.3f);
    EXPECT_EQ (font.getTypefaceName(), c.typeface) << c.fontName;
    EXPECT_FLOAT_EQ (font.getHeight(), 20.0f * c.heightFactor) << c.fontName;
    // Kerning is (tracking − offset) × scale / divisor; for Chakra Petch, (1.3 − 1.094) × 0.9 /
    // 1.3 ≈ 0.1426.
    EXPECT_NEAR (font.getExtraKerningFactor(), (1.3f - c.trackingOffset) * c.trackingScale / c.kerningDivisor, 1.0e-6f) << c.fontName;
}

// "Rajdhani-Bold.ttf" and the partial name "chakra" both fall back to Roboto Condensed and its
// factors.
INSTANTIATE_TEST_SUITE_P (Faces, CaptionFace, testing::Values (
    FaceCase { "ChakraPetch-SemiBold.ttf", "Chakra Petch", 0.84f, 1.094f, 0.9f, 1.3f },
    FaceCase { "BarlowCondensed-ExtraBold.ttf", "Barlow Condensed", 0.93f, 1.02f, 0.55f, 1.2f },
    FaceCase { "BarlowCondensed-SemiBold.ttf", "Barlow Condensed", 0.93f, 1.02f, 0.55f, 1.2f },
    FaceCase { "RobotoCondensed-Bold.ttf", "Roboto Condensed", 1.0f, 1.11f, 0.8f, 1.171875f },
    FaceCase { "Rajdhani-Bold.ttf", "Roboto Condensed", 1.0f, 1.11f, 0.8f, 1.171875f },
    FaceCase { "chakra", "Roboto Condensed", 1.0f, 1.11f, 0.8f, 1.171875f }));

// The columns of an image that hold any ink.
juce::Range<int> inkColumns (const juce::Image& image)
{
    juce::Range<int> ink;

    // Scans column by column; the inner loop stops at the first inked pixel, and the union keeps
    // the span from the leftmost to the rightmost inked column, gaps included.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                ink = ink.isEmpty() ? juce::Range<int> (x, x + 1) : ink.getUnionWith (juce::Range<int> (x, x + 1));
                break;
            }

    return ink;
}

TEST (DrawTextItem, PutsTheTextOnTheSideOfTheAnchorItsAlignmentSays)
{
    const struct { const char* align; bool leftOfAnchor, rightOfAnchor; } cases[] {
        { "LEFT", false, true }, { "RIGHT", true, false }, { "CENTER", true, true },
    };

    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 400, 40, true);
        juce::Graphics g (image);
        lfskin::TextItem style;
        style.font = "BarlowCondensed-ExtraBold.ttf";
        style.size = 20.0f;
        style.align = c.align;
        style.x = 190.0f;
        style.y = 15.0f;
        // The offset (10, 5) moves the anchor to x 200 in the image; the 5 px margins at 195 and
        // 205 below tell which side of it the ink reaches.
        lfskin::drawTextItem (style, g, "RESET", juce::Colours::white, { 10.0f, 5.0f });

        const auto ink = inkColumns (image);
        ASSERT_FALSE (ink.isEmpty()) << c.align;
        EXPECT_EQ (ink.getStart() < 195, c.leftOfAnchor) << c.align;
        EXPECT_EQ (ink.getEnd() > 205, c.rightOfAnchor) << c.align;
    }
}
} // namespace
