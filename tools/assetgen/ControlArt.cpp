/*
 * Paints the panel's controls with the materials and lamps helpers. Each centred routine turns the
 * control's centre and face size into a face rectangle, then layers fills, shadows, strokes and
 * lamps in painting order, each later layer covering the one before. Lit and unlit states take
 * separate paths, and in tab and selectorCell the unlit path returns early.
 */
#include "ControlArt.h"
#include "LampArt.h"
#include "Materials.h"

namespace assetgen::controls
{
namespace
{
    // The face point is a width and height pair, not a position: centre (100, 50) with face (40,
    // 20) gives x 80 to 120 and y 40 to 60.
    juce::Rectangle<float> faceRect (juce::Point<float> centre, juce::Point<float> face)
    {
        return juce::Rectangle<float> (face.x, face.y).withCentre (centre);
    }
} // namespace

void pushButton (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> face)
{
    materials::raisedFace (g, faceRect (centre, face), 8.0f, juce::Colour (0xff4a4d53), juce::Colour (0xff26282c));
}

void ledSwitch (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> face, juce::Point<float> led, bool on)
{
    const auto area = faceRect (centre, face);
    materials::raisedFace (g, area, 8.0f, juce::Colour (0xff45484e), juce::Colour (0xff232529));

    // The lamp window, and when lit the light it throws onto the face.
    const auto radius = 6.0f;
    // The recess is drawn first, with radius 8, so the glow and the lamp are painted over it.
    materials::roundRecess (g, led, radius + 2.0f, 2.0f);

    if (on)
    {
        // The saved state restores the clip when the block ends, so the lamp drawn after it is not
        // clipped to the face.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (materials::roundedRect (area, 8.0f));
        // The spill is radial, centred on the lamp, and fades to transparent at 0.55 x the face
        // width to its right.
        juce::ColourGradient spill (juce::Colour (0x55ff9a1a), led, juce::Colour (0x00ff9a1a),
                                    led.translated (face.x * 0.55f, 0.0f), true);
        g.setGradientFill (spill);
        g.fillRect (area);
    }

    lamps::dot (g, led, radius, on ? 16.0f : radius, on);
}

void tab (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> face, juce::Colour lit, bool on)
{
    const auto area = faceRect (centre, face);
    const auto corner = 6.0f;

    if (! on)
    {
        materials::raisedFace (g, area, corner, juce::Colour (0xff3c3f45), juce::Colour (0xff1f2125));

        // An unlit strip of the tab's colour along the lower edge, so an idle tab hints at its light.
        const auto bar = juce::Rectangle<float> (area.getWidth() - 24.0f, 3.0f).withCentre ({ area.getCentreX(), area.getBottom() - 6.0f });
        // The strip built on the line above is 24 narrower than the face and centred 6 above its
        // bottom; an 80-wide face gets a 56-wide strip. It is filled at half the lit colour's
        // saturation and brightness 0.28.
        g.setColour (lit.withMultipliedSaturation (0.5f).withBrightness (0.28f));
        g.fillPath (materials::roundedRect (bar, 1.5f));
        return;
    }

    // Lit from inside: the whole face glows, brightest along its top, with a soft halo around it.
    const auto outline = materials::roundedRect (area, corner);
    // The halo goes first so the face fill and stroke are painted over it.
    materials::softShadow (g, outline, lit.withAlpha (0.55f), 7);
    // Both end points have x 0, so the gradient runs only top to bottom: from the lit colour
    // blended 45% toward white down to a darkened lit colour.
    g.setGradientFill ({ lit.interpolatedWith (juce::Colours::white, 0.45f), 0.0f, area.getY(),
                         lit.darker (0.25f), 0.0f, area.getBottom(), false });
    g.fillPath (outline);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    // The highlight is inset by the corner radius at each end so it stays inside the rounded top.
    g.drawLine (area.getX() + corner, area.getY() + 1.5f, area.getRight() - corner, area.getY() + 1.5f, 1.5f);
    g.setColour (lit.darker (0.7f));
    g.strokePath (outline, juce::PathStrokeType (1.5f));
}

void selectorCell (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> face, bool on)
{
    const auto area = faceRect (centre, face);
    const auto outline = materials::roundedRect (area, 5.0f);

    if (! on)
    {
        g.setGradientFill ({ juce::Colour (0xff2b2d32), 0.0f, area.getY(), juce::Colour (0xff1a1b1e), 0.0f, area.getBottom(), false });
        g.fillPath (outline);
        g.setColour (juce::Colour (0x26ffffff));
        g.drawLine (area.getX() + 5.0f, area.getY() + 1.2f, area.getRight() - 5.0f, area.getY() + 1.2f, 1.2f);
        g.setColour (juce::Colour (0xc0000000));
        g.strokePath (outline, juce::PathStrokeType (1.5f));
        return;
    }

    // Lit from behind: a warm glass face with an amber bar along its lower edge.
    const auto hue = lamps::amber();
    materials::softShadow (g, outline, hue.glow.withAlpha (0.45f), 5);
    g.setGradientFill ({ juce::Colour (0xff3a2a16), 0.0f, area.getY(), juce::Colour (0xff1c140b), 0.0f, area.getBottom(), false });
    g.fillPath (outline);

    // The bar is 16 narrower than the face and centred 5 above its bottom; it gets a glow first,
    // then is filled with the amber core.
    const auto bar = juce::Rectangle<float> (area.getWidth() - 16.0f, 3.0f)
                         .withCentre ({ area.getCentreX(), area.getBottom() - 5.0f });
    const auto barPath = materials::roundedRect (bar, 1.5f);
    materials::softShadow (g, barPath, hue.glow, 3);
    g.setColour (hue.core);
    g.fillPath (barPath);

    g.setColour (hue.body.withAlpha (0.7f));
    g.strokePath (outline, juce::PathStrokeType (1.5f));
}

void mountingSlot (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Unlike the routines above, this takes its area as given rather than building it from a
    // centre and face.
    materials::recess (g, area, 7.0f, 3.0f);
}
} // namespace assetgen::controls
