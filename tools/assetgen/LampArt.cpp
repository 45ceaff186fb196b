/*
 * Colour sets and painters for the panel's lamps: round dots, tick bars and rectangular meter and
 * strip segments. A Hue bundles four colours, read by the painters as core, body, glow and dark.
 * dot and tick always use amber, while segment takes its hue from the caller. forMeterSprite and
 * forStrip pick that hue from an asset name or a strip's lamp kind. Each painter draws an unlit
 * look, a recess in the dark colour, or a lit look, a glow first and then the bright body over it.
 */
#include "LampArt.h"
#include "Materials.h"

namespace assetgen::lamps
{
Hue amber()  { return { juce::Colour (0xfffff1cf), juce::Colour (0xffffa21e), juce::Colour (0xffff8a00), juce::Colour (0xff2e2418) }; }
Hue green()  { return { juce::Colour (0xffe4ffe6), juce::Colour (0xff3fdc6a), juce::Colour (0xff1fc052), juce::Colour (0xff111b14) }; }
Hue yellow() { return { juce::Colour (0xfffffbd8), juce::Colour (0xffffc83a), juce::Colour (0xffffb000), juce::Colour (0xff201d13) }; }
Hue red()    { return { juce::Colour (0xffffe0da), juce::Colour (0xffff4a36), juce::Colour (0xffff2a10), juce::Colour (0xff221312) }; }

Hue forMeterSprite (const juce::String& assetName)
{
    // Red is checked before yellow, and any other name falls back to green; this matches the names
    // meterSprite returns.
    return assetName.contains ("red") ? red() : assetName.contains ("yellow") ? yellow() : green();
}

Hue ofColour (juce::Colour body)
{
    // Derives all four colours from one body colour: a near-white core, the body itself, a more
    // saturated darker tone, and a very dark tone at brightness 0.11.
    return { body.interpolatedWith (juce::Colours::white, 0.8f), body, body.withMultipliedSaturation (1.1f).darker (0.1f),
             body.withMultipliedSaturation (0.45f).withBrightness (0.11f) };
}

Hue forStrip (const PanelSpec& panel, const StripSpec& strip)
{
    // Lamps marked ledColour follow the panel's LED colour; any other kind is yellow.
    return strip.lamp == StripLamp::ledColour ? ofColour (panel.ledColour) : yellow();
}

void dot (juce::Graphics& g, juce::Point<float> centre, float radius, float glowRadius, bool lit)
{
    const auto area = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };
    const auto hue = amber();

    if (! lit)
    {
        // A faint white disc shifted 0.6 px down sits under a black rim, so the unlit lamp reads
        // as a recess lit from above.
        g.setColour (juce::Colour (0x40ffffff));
        g.fillEllipse (area (radius + 0.8f).translated (0.0f, 0.6f));
        g.setColour (juce::Colour (0xff050505));
        g.fillEllipse (area (radius + 0.6f));
        g.setGradientFill ({ hue.dark.brighter (0.3f), centre.x, centre.y - radius * 0.5f,
                             hue.dark.darker (0.6f), centre.x, centre.y + radius, true });
        g.fillEllipse (area (radius));
        return;
    }

    // A radial glow out to glowRadius that fades from 0.55 to zero opacity, holding 0.28 at 35
    // percent of the way out.
    juce::ColourGradient glow (hue.glow.withAlpha (0.55f), centre, hue.glow.withAlpha (0.0f),
                               centre.translated (glowRadius, 0.0f), true);
    glow.addColour (0.35, hue.glow.withAlpha (0.28f));
    g.setGradientFill (glow);
    g.fillEllipse (area (glowRadius));

    // The bright core is offset up and left of the centre, so the lit lamp shows a highlight
    // towards the top left.
    juce::ColourGradient body (hue.core, centre.translated (-radius * 0.25f, -radius * 0.3f), hue.body.darker (0.15f),
                               centre.translated (radius, 0.0f), true);
    body.addColour (0.45, hue.body);
    g.setGradientFill (body);
    g.fillEllipse (area (radius + 0.6f));
}

void tick (juce::Graphics& g, juce::Point<float> centre, float angle, float width, float length, bool lit)
{
    // The bar is built around the origin, rotated by the angle in degrees and then moved to the
    // centre, so at 0 degrees its length points straight up and down.
    const auto turn = juce::AffineTransform::rotation (juce::degreesToRadians (angle)).translated (centre);
    juce::Path bar;
    bar.addRoundedRectangle (-width / 2.0f, -length / 2.0f, width, length, width * 0.45f);
    bar.applyTransform (turn);
    const auto hue = amber();

    if (! lit)
    {
        g.setColour (juce::Colour (0x33ffffff));
        g.fillPath (bar, juce::AffineTransform::translation (0.0f, 0.8f));
        g.setColour (hue.dark);
        g.fillPath (bar);
        return;
    }

    materials::softShadow (g, bar, hue.glow.withAlpha (0.85f), 3);
    g.setGradientFill ({ hue.core, centre.x, centre.y - length / 2.0f, hue.body, centre.x, centre.y + length / 2.0f, false });
    g.fillPath (bar);
}

void segment (juce::Graphics& g, juce::Point<float> centre, float width, float height, const Hue& hue, bool lit)
{
    const auto face = juce::Rectangle<float> (width, height).withCentre (centre);
    // Lit and unlit share this 2 px rounded outline; unlit adds a black frame 1 px wider around
    // it, and lit adds a glow and a darker 1 px stroke.
    const auto outline = materials::roundedRect (face, 2.0f);

    if (! lit)
    {
        g.setColour (juce::Colour (0xff030303));
        g.fillPath (materials::roundedRect (face.expanded (1.0f), 3.0f));
        g.setGradientFill ({ hue.dark, 0.0f, face.getY(), hue.dark.darker (0.6f), 0.0f, face.getBottom(), false });
        g.fillPath (outline);
        return;
    }

    materials::softShadow (g, outline, hue.glow.withAlpha (0.8f), 4);
    g.setGradientFill ({ hue.core, 0.0f, face.getY(), hue.body, 0.0f, face.getY() + face.getHeight() * 0.7f, false });
    g.fillPath (outline);
    g.setColour (hue.body.darker (0.35f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
} // namespace assetgen::lamps
