/*
 * Paints the whole panel background, with every control unlit, into one image at twice the canvas
 * size. paintBackground calls the painters in a fixed order, each drawing over the last: plate,
 * header, screws, sections, grilles, preset glass, then knobs, buttons, selectors, strips and
 * meter. Positions come from the Geometry functions the layout also uses, scaled by art(), so lit
 * sprites placed from the layout cover the unlit lamps painted here.
 */
#include "PanelArt.h"
#include "ControlArt.h"
#include "Geometry.h"
#include "KnobArt.h"
#include "LampArt.h"
#include "Materials.h"

namespace assetgen
{
namespace
{
    constexpr float s = 2.0f;   // canvas to artwork

    // Multiplies canvas coordinates by s: the canvas point (30, 55) becomes (60, 110) in artwork
    // pixels.
    juce::Rectangle<float> art (juce::Rectangle<float> canvas) { return canvas * s; }
    juce::Point<float> art (juce::Point<float> canvas) { return canvas * s; }

    void paintPlate (juce::Graphics& g)
    {
        const auto w = (int) (canvasWidth * s), h = (int) (canvasHeight * s);
        g.setGradientFill ({ juce::Colour (0xff2c2e33), 0.0f, 0.0f, juce::Colour (0xff1b1c1f), 0.0f, (float) h, false });
        g.fillAll();

        // Brushed grain along the rows: constant along each row so the PNG stays small.
        juce::Random grain (1100640);

        // Each row gets one value in [-0.5, 0.5) from a fixed-seed generator, so every run paints
        // the same rows. Positive values lighten the row by up to 2.25% white, and negative ones
        // darken it by up to 3.5% black.
        for (int y = 0; y < h; ++y)
        {
            const auto v = grain.nextFloat() - 0.5f;
            g.setColour (v > 0.0f ? juce::Colours::white.withAlpha (v * 0.045f) : juce::Colours::black.withAlpha (-v * 0.07f));
            g.fillRect (0, y, w, 1);
        }

        // Darker edges, as on a plate lit from the front.
        juce::ColourGradient vignette (juce::Colour (0x00000000), w * 0.5f, h * 0.45f, juce::Colour (0x50000000), 0.0f, 0.0f, true);
        // The vignette is radial: clear at half width and 45% height, darkening out to the
        // distance of the top-left corner.
        g.setGradientFill (vignette);
        g.fillAll();

        // Bevelled outer edge.
        g.setColour (juce::Colour (0x26ffffff));
        g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f), 2.0f);
        g.setColour (juce::Colour (0xff000000));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), 1.5f);
    }

    void paintHeader (juce::Graphics& g, juce::Colour accent)
    {
        // The header band is 70 canvas units tall, 140 pixels. A dark 2 px line closes it from
        // inside, and a light 2 px line sits just below it.
        const auto band = art ({ 0.0f, 0.0f, canvasWidth, 70.0f });
        g.setGradientFill ({ juce::Colour (0x18ffffff), 0.0f, band.getY(), juce::Colour (0x00ffffff), 0.0f, band.getBottom(), false });
        g.fillRect (band);
        g.setColour (juce::Colour (0xa0000000));
        g.fillRect (band.withTop (band.getBottom() - 2.0f));
        g.setColour (juce::Colour (0x1effffff));
        g.fillRect (band.withTop (band.getBottom()).withHeight (2.0f));

        // The module's accent under the brand.
        g.setGradientFill ({ accent, art (juce::Point<float> (30.0f, 0.0f)).x, 0.0f,
                             accent.withAlpha (0.0f), art (juce::Point<float> (250.0f, 0.0f)).x, 0.0f, false });
        // The bar runs from canvas x 30 to 250, and the gradient fades from full accent at its
        // left end to transparent exactly at its right end.
        g.fillRect (art ({ 30.0f, 55.0f, 220.0f, 1.5f }));
    }

    void paintSection (juce::Graphics& g, const SectionSpec& section, juce::Colour accent)
    {
        const auto area = art (section.area);
        const auto corner = 14.0f;
        const auto outline = materials::roundedRect (area, corner);

        // A plate set slightly into the panel.
        g.setColour (juce::Colour (0x22ffffff));
        // The light copy 2 px lower is painted first, so only a thin lip shows below the plate's
        // bottom edge.
        g.fillPath (materials::roundedRect (area.translated (0.0f, 2.0f), corner));
        g.setGradientFill ({ juce::Colour (0xff1d1e22), 0.0f, area.getY(), juce::Colour (0xff16171a), 0.0f, area.getBottom(), false });
        g.fillPath (outline);

        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (outline);

        // Title strip across the top.
        const auto strip = area.withHeight (22.0f * s);
        // The title strip is 22 canvas units tall. The layout centres each section's title 11
        // units below the section top, inside this strip.
        g.setGradientFill ({ juce::Colour (0xff111214), 0.0f, strip.getY(), juce::Colour (0xff0c0d0f), 0.0f, strip.getBottom(), false });
        g.fillRect (strip);
        g.setColour (juce::Colour (0x18ffffff));
        g.fillRect (strip.withTop (strip.getBottom()).withHeight (1.5f));
        g.setColour (accent);
        // Two accent marks, each 5 px wide and, after trimming 12 px top and bottom, 20 px shorter
        // than the strip, each 14 px in from its side.
        g.fillRect (strip.withWidth (5.0f).reduced (0.0f, 12.0f).translated (14.0f, 0.0f));
        g.fillRect (strip.withLeft (strip.getRight() - 19.0f).withWidth (5.0f).reduced (0.0f, 12.0f));

        // Inner shadow along the top edge.
        juce::Path rim;
        // Everything outside the plate outline shifted 3 px down is blurred inside the clip,
        // shading the plate under its top edge.
        rim.addRectangle (area.expanded (20.0f));
        rim.addPath (materials::roundedRect (area.translated (0.0f, 3.0f), corner));
        rim.setUsingNonZeroWinding (false);
        materials::softShadow (g, rim, juce::Colour (0xc0000000), 4);
    }

    void paintGrille (juce::Graphics& g, juce::Rectangle<float> canvasArea)
    {
        const auto area = art (canvasArea);
        materials::recess (g, area, 10.0f, 3.0f);
        const auto pitch = 15.0f, hole = 4.2f;
        int row = 0;

        // Rows step by 0.866 of the pitch, and odd rows start half a pitch further right, giving a
        // staggered hexagonal pattern. Rows and holes stop half a pitch short of the far edges.
        for (auto y = area.getY() + pitch * 0.8f; y < area.getBottom() - pitch * 0.5f; y += pitch * 0.866f, ++row)
        {
            for (auto x = area.getX() + pitch * (row % 2 == 0 ? 0.8f : 1.3f); x < area.getRight() - pitch * 0.5f; x += pitch)
            {
                const auto r = juce::Rectangle<float> (hole * 2.0f, hole * 2.0f).withCentre ({ x, y });
                g.setColour (juce::Colour (0x22ffffff));
                g.fillEllipse (r.translated (0.0f, 1.2f));
                g.setColour (juce::Colour (0xff000000));
                g.fillEllipse (r);
            }
        }
    }

    void paintKnob (juce::Graphics& g, const PanelSpec& panel, const KnobSpec& knob)
    {
        const auto& k = knobClass (knob.radius);
        knobs::well (g, art (knob.centre), knob.radius * s);

        // Ring dots are painted unlit with no glow, at the radius ringDot gives, for the lit
        // sprites from the layout to cover.
        for (const auto& led : ringLeds (knob))
            lamps::dot (g, art (led), ringDot (panel, knob).radius * s, 0.0f, false);

        if (knob.bipolar)
        {
            // A notch above the ring marks the centre of the travel.
            const auto top = art (onCircle (knob.centre, k.ringRadius + 7.0f, 0.0f));
            g.setColour (juce::Colour (0xff8c8a86));
            g.fillRect (juce::Rectangle<float> (2.5f, 6.0f).withCentre (top));
        }

        if (knob.hero)
        {
            // The ticks sit at the same grTickAngle angles and grTickRadius that the layout writes
            // into gr_ticks.
            for (int i = 0; i < grTickCount; ++i)
            {
                const auto a = grTickAngle (i);
                lamps::tick (g, art (onCircle (knob.centre, grTickRadius, a)), a, grTickFaceWidth2x, grTickFaceLength2x, false);
            }

            materials::glass (g, art (heroDisplay (knob)), 8.0f);
        }
        else
        {
            materials::glass (g, art (valueBox (panel, knob)), 5.0f);
        }
    }

    void paintButton (juce::Graphics& g, const ButtonSpec& button)
    {
        const auto size = buttonFace (button);
        const auto face = juce::Rectangle<float> (size.x, size.y).withCentre (button.centre);
        controls::mountingSlot (g, art (face.expanded (4.0f)));
    }

    void paintSegment (juce::Graphics& g, const SegmentSpec& segment)
    {
        controls::mountingSlot (g, art (segmentArea (segment).expanded (3.0f, 2.0f)));

        for (int i = 0; i < segment.labels.size(); ++i)
            controls::selectorCell (g, art (segmentCellCentre (segment, i)), art (juce::Point<float> (segment.cellWidth, segment.cellHeight)), false);
    }

    void paintStrip (juce::Graphics& g, const StripSpec& strip, const lamps::Hue& hue)
    {
        const auto first = stripLed (strip, 0), last = stripLed (strip, strip.count - 1);
        // The slot spans from the first LED's centre to the last one's, widened by 6 units left
        // and right and 5 units above and below.
        const auto slot = juce::Rectangle<float> (first, last).expanded (6.0f, 5.0f);
        materials::recess (g, art (slot), 5.0f, 2.0f);

        for (int i = 0; i < strip.count; ++i)
            lamps::segment (g, art (stripLed (strip, i)), stripFaceWidth2x, stripFaceHeight2x, hue, false);
    }

    void paintMeter (juce::Graphics& g, const MeterSpec& meter)
    {
        materials::glass (g, art (meterGlass (meter)), 8.0f);

        // Each unlit segment takes the hue of its own lit sprite, looked up from the sprite's
        // name, so dark and lit segments match in colour.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < meter.segments; ++i)
                lamps::segment (g, art (meterSegment (meter, c, i)), meterFaceWidth2x, meterFaceHeight2x,
                                lamps::forMeterSprite (meterSprite (meter, c, i)), false);

        // Scale marks between the columns, every sixth segment.
        g.setColour (juce::Colour (0x50ffffff));

        // A mark every sixth segment, starting at segment 0, centred between the in and gr columns
        // and between the gr and out columns.
        for (int i = 0; i < meter.segments; i += 6)
            for (int c = 0; c < 2; ++c)
            {
                const auto a = meterSegment (meter, c, i), b = meterSegment (meter, c + 1, i);
                const auto mid = art ((a + b) / 2.0f);
                g.fillRect (juce::Rectangle<float> (6.0f, 1.5f).withCentre (mid));
            }
    }

    void paintScrews (juce::Graphics& g)
    {
        const float inset = 11.0f;
        const juce::Point<float> corners[] { { inset, inset }, { canvasWidth - inset, inset },
                                             { inset, canvasHeight - inset }, { canvasWidth - inset, canvasHeight - inset } };
        // turn is raised before each use, so the four screws get slots at 1.0, 1.7, 2.4 and 3.1
        // radians.
        float turn = 0.3f;

        for (const auto& c : corners)
            materials::screw (g, art (c), 9.0f, turn += 0.7f);
    }
} // namespace

juce::Image paintBackground (const PanelSpec& panel)
{
    juce::Image image (juce::Image::RGB, (int) (canvasWidth * s), (int) (canvasHeight * s), true);
    juce::Graphics g (image);

    paintPlate (g);
    paintHeader (g, panel.accent);
    paintScrews (g);

    for (const auto& section : panel.sections)
        paintSection (g, section, panel.accent);

    for (const auto& grille : panel.grilles)
        paintGrille (g, grille);

    materials::glass (g, art (presetDisplay()), 10.0f);

    for (const auto& knob : panel.knobs)
        paintKnob (g, panel, knob);

    for (const auto& button : panel.buttons)
        paintButton (g, button);

    for (const auto& segment : panel.segments)
        paintSegment (g, segment);

    for (const auto& strip : panel.strips)
        paintStrip (g, strip, lamps::forStrip (panel, strip));

    paintMeter (g, panel.meter);
    return image;
}
} // namespace assetgen
