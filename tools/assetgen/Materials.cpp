/*
 * Painting helpers that give the panel its surfaces: recesses, glass windows, raised faces and
 * screw heads. Each draws straight into the caller's Graphics at the given coordinates. Those that
 * narrow the clip restore it on return through a scoped save state, so the calls can follow one
 * another in any order.
 */
#include "Materials.h"

namespace assetgen::materials
{
juce::Path roundedRect (juce::Rectangle<float> area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

void softShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

void recess (juce::Graphics& g, juce::Rectangle<float> area, float corner, float depth)
{
    const auto outline = roundedRect (area, corner);

    // Lit lower lip, then the floor drawn over all but its bottom edge.
    g.setGradientFill ({ juce::Colour (0x00ffffff), 0.0f, area.getY(),
                         juce::Colour (0x26ffffff), 0.0f, area.getBottom(), false });
    // The lip is the outline grown by 1.5 px, with its corner grown by the same amount. Once the
    // floor covers the rest, only a 1.5 px ring stays visible, fading from clear at the top to
    // faint white at the bottom.
    g.fillPath (roundedRect (area.expanded (1.5f), corner + 1.5f));

    g.setGradientFill ({ juce::Colour (0xff0c0d0f), 0.0f, area.getY(),
                         juce::Colour (0xff16171a), 0.0f, area.getBottom(), false });
    g.fillPath (outline);

    // Shade falling from the upper lip onto the floor.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (outline);
    auto inner = outline;
    inner.applyTransform (juce::AffineTransform::translation (0.0f, depth));
    // A large rectangle with the floor outline, shifted down by depth, cut out of it under
    // even-odd winding. Its blurred shadow, clipped to the floor, darkens a band under the upper
    // edge. The rectangle reaches four depths beyond the area so the blur has shape to spread
    // from.
    juce::Path rim;
    rim.addRectangle (area.expanded (depth * 4.0f));
    rim.addPath (inner);
    rim.setUsingNonZeroWinding (false);
    // The blur radius is depth rounded but never below 1, so a depth of 0.4 still gets a 1 px
    // blur.
    softShadow (g, rim, juce::Colour (0xd0000000), juce::jmax (1, juce::roundToInt (depth)));
}

void roundRecess (juce::Graphics& g, juce::Point<float> centre, float radius, float depth)
{
    const auto area = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    recess (g, area, radius, depth);
}

void glass (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    // Bezel: a machined frame around the window.
    const auto bezel = area.expanded (3.0f);
    g.setGradientFill ({ juce::Colour (0xff0a0b0d), 0.0f, bezel.getY(),
                         juce::Colour (0xff3c3f45), 0.0f, bezel.getBottom(), false });
    // The bezel grows by 3 px and its corner by the same 3 px, so the frame stays 3 px wide around
    // the curves too.
    g.fillPath (roundedRect (bezel, corner + 3.0f));

    const auto window = roundedRect (area, corner);
    g.setGradientFill ({ juce::Colour (0xff06080a), 0.0f, area.getY(),
                         juce::Colour (0xff0f1316), 0.0f, area.getBottom(), false });
    g.fillPath (window);

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (window);

    // Inner shadow under the upper edge of the frame.
    g.setGradientFill ({ juce::Colour (0xb0000000), 0.0f, area.getY(),
                         juce::Colour (0x00000000), 0.0f, area.getY() + juce::jmin (18.0f, area.getHeight() * 0.35f), false });
    // The shadow fades over 35% of the window height, capped at 18 px: a 40 px window shades 14
    // px, a 100 px window 18 px.
    g.fillRect (area);

    // A faint sheen over the upper half, as from a light above the panel.
    const auto sheen = area.reduced (corner * 0.5f, 2.0f).withHeight (area.getHeight() * 0.45f);
    // The sheen is inset by half the corner at the sides and by 2 px top and bottom, and covers
    // 45% of the window height.
    g.setGradientFill ({ juce::Colour (0x0effffff), 0.0f, sheen.getY(), juce::Colour (0x00ffffff), 0.0f, sheen.getBottom(), false });
    g.fillRoundedRectangle (sheen, corner);

    g.setColour (juce::Colour (0x30ffffff));
    g.drawLine (area.getX() + corner, area.getBottom() - 0.75f, area.getRight() - corner, area.getBottom() - 0.75f, 1.0f);
}

void raisedFace (juce::Graphics& g, juce::Rectangle<float> face, float corner, juce::Colour top, juce::Colour bottom)
{
    const auto outline = roundedRect (face, corner);
    softShadow (g, outline, juce::Colour (0xb0000000), 7, { 0, 4 });

    g.setGradientFill ({ top, 0.0f, face.getY(), bottom, 0.0f, face.getBottom(), false });
    g.fillPath (outline);

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (outline);
    g.setGradientFill ({ juce::Colour (0x40ffffff), 0.0f, face.getY(),
                         juce::Colour (0x00ffffff), 0.0f, face.getY() + 6.0f, false });
    g.fillRect (face);
    g.setColour (juce::Colour (0x50000000));
    // With the clip set to the face, the 2 px stroke keeps only its inner half, leaving a dark 1
    // px edge inside the outline.
    g.strokePath (outline, juce::PathStrokeType (2.0f));
    g.setColour (juce::Colour (0x33ffffff));
    g.drawLine (face.getX() + corner, face.getY() + 1.5f, face.getRight() - corner, face.getY() + 1.5f, 1.5f);
}

void screw (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    juce::Path head;
    head.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    softShadow (g, head, juce::Colour (0xc0000000), 3, { 1, 2 });

    // A radial gradient, lightest above and left of centre, gives the head a domed look under
    // light from the top left.
    g.setGradientFill ({ juce::Colour (0xffb9bcc0), centre.x - radius * 0.6f, centre.y - radius * 0.7f,
                         juce::Colour (0xff4a4d52), centre.x + radius * 0.7f, centre.y + radius * 0.8f, true });
    g.fillPath (head);
    g.setColour (juce::Colour (0x90000000));
    g.strokePath (head, juce::PathStrokeType (1.2f));

    // Cross-head slot.
    for (const auto extra : { 0.0f, juce::MathConstants<float>::halfPi })
    {
        juce::Path slot;
        // The slot is built around the origin so the transform can first rotate it, by slotAngle
        // and then a further quarter turn for the cross, and only then move it to the centre.
        slot.addRoundedRectangle (-radius * 0.62f, -radius * 0.13f, radius * 1.24f, radius * 0.26f, radius * 0.1f);
        const auto t = juce::AffineTransform::rotation (slotAngle + extra).translated (centre);
        g.setColour (juce::Colour (0xff1b1c1f));
        g.fillPath (slot, t);
        g.setColour (juce::Colour (0x40ffffff));
        g.strokePath (slot, juce::PathStrokeType (0.8f), t.translated (0.6f, 0.8f));
    }
}
} // namespace assetgen::materials
