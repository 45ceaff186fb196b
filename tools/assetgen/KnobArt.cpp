/*
 * Paints the knob sprite sheets and the collar each knob sits in. paintSheet turns a canvas radius
 * into KnobParts in artwork px, paints the round shadow-and-skirt base and the cap once as whole
 * images, and then composes every frame of the sheet from them. Each frame is stacked in a fixed
 * order: base, ridges rotated to the frame's angle, cap, then pointers at the same angle. The
 * ridges go under the cap so it hides their inner ends, and the pointers go last so they sit on
 * top. All lighting gradients stay unrotated.
 */
#include "KnobArt.h"
#include "Geometry.h"
#include "Materials.h"

namespace assetgen::knobs
{
namespace
{
    // All three values are in artwork px or counts, as set by paintSheet.
    struct KnobParts
    {
        float radius;      // skirt
        float capRadius;   // aluminium cap
        int ridges;
    };

    juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
    {
        // The square bounding box of a circle, which JUCE's ellipse and pie calls take.
        return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    }

    // Shadow and skirt body: round, so the same in every frame.
    juce::Image paintBase (const KnobParts& k, int size)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        const juce::Point<float> c (size / 2.0f, size / 2.0f);

        juce::Path body;
        body.addEllipse (disc (c, k.radius));
        // The shadow spread scales with the skirt but never drops below 2 px: a 60 px skirt gives
        // round (4.2) = 4.
        const auto spread = juce::jmax (2, juce::roundToInt (k.radius * 0.07f));
        materials::softShadow (g, body, juce::Colour (0xd0000000), spread,
                               { juce::roundToInt (k.radius * 0.03f), juce::roundToInt (k.radius * 0.08f) });

        // A diagonal gradient, light at the top left and dark at the bottom right, so the skirt
        // reads as lit from the top left.
        g.setGradientFill ({ juce::Colour (0xff3d4045), c.x - k.radius * 0.7f, c.y - k.radius * 0.7f,
                             juce::Colour (0xff08090a), c.x + k.radius * 0.7f, c.y + k.radius * 0.7f, false });
        g.fillPath (body);
        return image;
    }

    // The cap: spun aluminium with concentric turning marks and a bow-tie sheen.
    juce::Image paintCap (const KnobParts& k, int size)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        const juce::Point<float> c (size / 2.0f, size / 2.0f);
        const auto r = k.capRadius;

        // Step between skirt and cap, catching light on its upper side.
        juce::Path step;
        // The step is filled before the cap and is 6 percent of the skirt radius wider, so only a
        // thin lit band stays visible around the cap.
        step.addEllipse (disc (c, r + k.radius * 0.06f));
        g.setGradientFill ({ juce::Colour (0xff5d6066), c.x - r, c.y - r, juce::Colour (0xff0d0e10), c.x + r, c.y + r, false });
        g.fillPath (step);

        juce::Path cap;
        cap.addEllipse (disc (c, r));
        materials::softShadow (g, cap, juce::Colour (0x90000000), juce::jmax (1, juce::roundToInt (r * 0.05f)), { 0, 1 });

        juce::ColourGradient metal (juce::Colour (0xffd9dcdf), c.x - r * 0.35f, c.y - r * 0.45f,
                                    juce::Colour (0xff5f6369), c.x + r * 0.9f, c.y + r * 0.9f, true);
        metal.addColour (0.55, juce::Colour (0xff9da1a7));
        g.setGradientFill (metal);
        g.fillPath (cap);

        // The clip stays in force until the function returns, so the turning marks, the sheen and
        // the rim strokes below all stay inside the cap.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (cap);

        // Seeding from the cap radius makes the turning marks the same on every run and in every
        // frame of the sheet for a given size.
        juce::Random turning (7 + (int) r);

        // One ring per pixel from 1.5 px outward; a random shade above 0.5 gives a faint white
        // line and one below gives a faint black line, both at most about 5 to 6 percent opaque.
        for (auto ring = 1.5f; ring < r; ring += 1.0f)
        {
            const auto shade = turning.nextFloat();
            g.setColour (shade > 0.5f ? juce::Colours::white.withAlpha ((shade - 0.5f) * 0.10f)
                                      : juce::Colours::black.withAlpha ((0.5f - shade) * 0.12f));
            g.drawEllipse (disc (c, ring), 0.8f);
        }

        // Two wedges about pi radians apart, each 0.64 rad wide, form the bow tie; each gradient
        // runs from the centre out along its wedge's axis, using the same clockwise-from-twelve
        // angles as addPieSegment.
        for (const auto angle : { -0.78f, 2.36f })
        {
            juce::Path wedge;
            wedge.addPieSegment (disc (c, r), angle - 0.32f, angle + 0.32f, 0.0f);
            juce::ColourGradient sheen (juce::Colour (0x40ffffff), c, juce::Colour (0x00ffffff),
                                        c + juce::Point<float> (std::sin (angle), -std::cos (angle)) * r, false);
            sheen.addColour (0.75, juce::Colour (0x30ffffff));
            g.setGradientFill (sheen);
            g.fillPath (wedge);
        }

        g.setColour (juce::Colour (0x80000000));
        g.drawEllipse (disc (c, r - 0.5f), 1.0f);
        g.setGradientFill ({ juce::Colour (0x70ffffff), c.x - r, c.y - r, juce::Colour (0x00ffffff), c.x, c.y, false });
        g.drawEllipse (disc (c, r - 1.5f), 1.2f);
        return image;
    }

    void paintRidges (juce::Graphics& g, const KnobParts& k, juce::Point<float> c, float angle)
    {
        juce::Path ridges;
        // Each ridge fills 42 percent of its angular step over the outer 17 percent of the skirt:
        // 40 ridges give a 9 degree step and 3.78 degree ridges.
        const auto step = juce::MathConstants<float>::twoPi / (float) k.ridges;

        for (int i = 0; i < k.ridges; ++i)
            ridges.addPieSegment (disc (c, k.radius - 0.5f), i * step, i * step + step * 0.42f, 0.83f);

        // The ridges are built at angle 0 and rotated about the centre, while the gradient set
        // below is not rotated.
        ridges.applyTransform (juce::AffineTransform::rotation (angle, c.x, c.y));
        g.setGradientFill ({ juce::Colour (0x38ffffff), c.x - k.radius, c.y - k.radius,
                             juce::Colour (0x06ffffff), c.x + k.radius * 0.6f, c.y + k.radius * 0.6f, false });
        g.fillPath (ridges);

        // Rim highlight over the ridges: the edge is lit from the top left whatever the angle.
        g.setGradientFill ({ juce::Colour (0x50ffffff), c.x - k.radius, c.y - k.radius,
                             juce::Colour (0x00ffffff), c.x, c.y, false });
        g.drawEllipse (disc (c, k.radius - 1.0f), 1.5f);
    }

    void paintPointers (juce::Graphics& g, const KnobParts& k, juce::Point<float> c, float angle)
    {
        // Returns the point at a distance from the centre along the pointer direction, 0 radians
        // straight up.
        const auto along = [c, angle] (float distance)
        {
            return c + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
        };

        // White line across the skirt.
        const juce::Line<float> skirt (along (k.capRadius + k.radius * 0.09f), along (k.radius * 0.97f));
        // At least 2.4 px wide, so it does not vanish on small knobs: a 60 px skirt gives 4.5.
        const auto width = juce::jmax (2.4f, k.radius * 0.075f);
        g.setColour (juce::Colour (0x80000000));
        g.drawLine (skirt.withShortenedStart (-0.5f), width + 1.6f);
        g.setColour (juce::Colour (0xfff7f3ea));
        g.drawLine (skirt, width);

        // Engraved line on the cap.
        const juce::Line<float> cap (along (k.capRadius * 0.30f), along (k.capRadius * 0.86f));
        g.setColour (juce::Colour (0x60ffffff));
        // A pale copy shifted down and right under the dark line makes the engraving read as cut
        // into the cap and lit from the top left.
        g.drawLine (cap.getStart().x + 0.7f, cap.getStart().y + 0.9f, cap.getEnd().x + 0.7f, cap.getEnd().y + 0.9f, width * 0.6f);
        g.setColour (juce::Colour (0xc0141518));
        g.drawLine (cap, width * 0.6f);
    }
} // namespace

juce::Image paintSheet (int radius, int frameSize2x)
{
    // Canvas radius is doubled to artwork px: radius 30 gives a 60 px skirt, a 42 px cap and 40
    // ridges; radius 60 and above gets 72 ridges.
    const KnobParts parts { radius * 2.0f, radius * 2.0f * 0.70f, radius >= 60 ? 72 : 40 };
    const auto base = paintBase (parts, frameSize2x);
    const auto cap = paintCap (parts, frameSize2x);
    const juce::Point<float> c (frameSize2x / 2.0f, frameSize2x / 2.0f);

    juce::Image sheet (juce::Image::ARGB, frameSize2x * sheetColumns, frameSize2x * sheetRows, true);
    juce::Graphics g (sheet);

    for (int frame = 0; frame < knobFrames; ++frame)
    {
        // Row-major placement: frame 17 lands in column 1, row 1. The angle uses the same mapping
        // as ledAngle, so frame 0 is -135 degrees, frame 127 is +135 and frame 64 is about 1.06.
        const auto origin = juce::Point<int> ((frame % sheetColumns) * frameSize2x, (frame / sheetColumns) * frameSize2x);
        const auto angle = juce::degreesToRadians (-135.0f + 270.0f * (float) frame / (float) (knobFrames - 1));

        // Saving state per frame resets the clip and origin each pass; the clip keeps a frame's
        // shadow from spilling into its neighbours.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion ({ origin.x, origin.y, frameSize2x, frameSize2x });
        g.setOrigin (origin);
        g.drawImageAt (base, 0, 0);
        paintRidges (g, parts, c, angle);
        g.drawImageAt (cap, 0, 0);
        paintPointers (g, parts, c, angle);
    }

    return sheet;
}

// Works in whatever units the graphics context uses. The collar is 5 px wider than the knob. An
// outer band 2 px wider, fading from clear at the top to faint white at the bottom, reads as a lit
// lower lip before the dark inner fill covers its middle.
void well (juce::Graphics& g, juce::Point<float> centre, float knobRadius)
{
    // A shallow machined collar the knob sits in.
    const auto r = knobRadius + 5.0f;
    g.setGradientFill ({ juce::Colour (0x00ffffff), centre.x, centre.y - r,
                         juce::Colour (0x2effffff), centre.x, centre.y + r, false });
    g.fillEllipse (disc (centre, r + 2.0f));
    g.setGradientFill ({ juce::Colour (0xff0b0c0e), centre.x, centre.y - r, juce::Colour (0xff1d1f22), centre.x, centre.y + r, false });
    g.fillEllipse (disc (centre, r));
}
} // namespace assetgen::knobs
