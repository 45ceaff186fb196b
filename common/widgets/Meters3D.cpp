/*
 * Builds the three meter columns from the skin's "meter" entry and collects the IN, GR and OUT
 * captions lying just below them. setLit stores the three lit counts and repaints only when they
 * change. paint lights the in and out columns from segment 0 and the gr column from the far end of
 * its list, then draws the captions.
 */
#include "Meters3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
Meters3D::Meters3D()
{
    setInterceptsMouseClicks (false, false);

    const auto& layout = lfskin::SkinLayout::get();
    const auto& meter = layout.root["meter"];
    const auto& spriteSize = meter["sprite_size_2x"];
    juce::Rectangle<float> area;

    // The names are in the same order as the Column enum, so columns[c] matches Column c.
    const char* const names[] = { "in", "gr", "out" };

    for (size_t c = 0; c < columns.size(); ++c)
    {
        const auto& segments = meter["columns"][names[c]]["segments"];

        for (int i = 0; i < lfskin::elementCount (segments); ++i)
        {
            const auto& segment = lfskin::element (segments, i);
            // Each segment loads its own on sprite, and the segment is added to its column in
            // layout order.
            MeterSegment s { lfskin::rectFrom2x (segment["draw_tl_2x"], spriteSize),
                             lfskin::loadAssetImage (segment["on_sprite"].toString()) };
            area = area.getUnion (s.rect);
            columns[c].push_back (std::move (s));
        }
    }

    // Only the captions just under the columns belong to the meter.
    const auto bottom = area.getBottom();

    // A caption belongs to the meter when its y lies more than 2 above the columns' bottom and
    // less than 30 below it. With a bottom of 300, that means y between 298 and 330, both ends
    // excluded.
    for (const auto& caption : layout.captions)
    {
        if ((caption.text == "IN" || caption.text == "GR" || caption.text == "OUT")
            && bottom - 2.0f < caption.y && caption.y < bottom + 30.0f)
        {
            captions.push_back (caption);
            // A 30 by 14 box is placed around the caption point so the bounds cover its text.
            area = area.getUnion ({ caption.x - 15.0f, caption.y - 7.0f, 30.0f, 14.0f });
        }
    }

    setBoundsAround (area);
}

Meters3D::~Meters3D() = default;

bool Meters3D::setLit (const std::array<int, 3>& counts)
{
    if (counts == lit)
        return false;

    lit = counts;
    repaint();
    return true;
}

void Meters3D::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    applyCanvasTransform (g);

    for (size_t c = 0; c < columns.size(); ++c)
    {
        const auto& column = columns[c];
        const auto n = (int) column.size();

        for (int j = 0; j < n; ++j)
        {
            // The gr column lights from the end of its list: with 10 segments and 3 lit, segments
            // 7, 8 and 9 are drawn.
            const auto isLit = c == (size_t) grColumn ? j >= n - lit[c] : j < lit[c];
            const auto& segment = column[(size_t) j];

            if (isLit && segment.image.isValid())
                g.drawImage (segment.image, segment.rect, juce::RectanglePlacement::stretchToFit);
        }
    }

    for (const auto& caption : captions)
        lfskin::drawTextItem (caption, g, caption.text, caption.colour, {});
}
} // namespace lf3d
