/*
 * Extends Knob3D with a gain-reduction readout. The constructor reads the tick ring from
 * "gr_ticks" and finds the display under the knob. It splits that display's captions into value
 * and GR styles, then widens the bounds over both. isTickLit and gainReductionText turn a decibel
 * value into lit ticks and text; countLitTicks and paintReadout apply them to the stored
 * gainReductionDb.
 */
#include "HeroKnob3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
namespace
{
    constexpr float degreesToRadians = 0.017453292f;
    constexpr float showThresholdDb = 0.05f;
    // 20 dB or more lights the full 135 degree arc.
    constexpr float fullArcDb = 20.0f;
    constexpr float fullArcDegrees = 135.0f;
} // namespace

HeroKnob3D::HeroKnob3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                        const juce::String& layoutId)
    : Knob3D (state, parameterId, layoutId, false, 320)
{
    const auto& layout = lfskin::SkinLayout::get();
    const auto& ticks = layout.root["gr_ticks"];
    tickCentre = lfskin::readPoint (ticks["center_1x"]);
    tickRadius = lfskin::readNumber (ticks["radius_1x"]);
    tickImage = lfskin::loadAssetImage (ticks["on_sprite"].toString());
    tickSpriteSize = lfskin::readPoint (ticks["sprite_size_2x"]);

    const auto& angles = ticks["angles"];

    for (int i = 0; i < lfskin::elementCount (angles); ++i)
        tickAngles.push_back (lfskin::readNumber (lfskin::element (angles, i)));

    // The display right under the knob; the last match wins.
    const auto& displays = layout.root["displays"];

    for (int i = 0; i < lfskin::elementCount (displays); ++i)
    {
        const auto& display = lfskin::element (displays, i);
        const auto c = lfskin::readPoint (display["center_1x"]);

        // Only a "display" kind whose centre is within 2 px of the knob's x and lies below the
        // knob is accepted.
        if (display["kind"].toString() == "display" && std::abs (c.x - centre.x) < 2.0f && c.y > centre.y)
            displayRect = lfskin::centredRect (display["center_1x"], display["glass_size_1x"]);
    }

    for (const auto& caption : layout.captions)
    {
        if (! displayRect.contains (caption.x, caption.y))
            continue;

        // Captions on the upper half of the glass give the value style, those on the lower half
        // the GR style; a later caption overwrites an earlier one.
        if (caption.y < displayRect.getY() + displayRect.getHeight() / 2.0f)
            displayValueStyle = caption;
        else
            grStyle = caption;
    }

    // The display rectangle, grown by 4 px on every side, is joined with the inherited area; jmax
    // keeps a missing display from giving a negative size.
    setBoundsAround (area.getUnion ({ displayRect.getX() - 4.0f, displayRect.getY() - 4.0f,
                                      juce::jmax (0.0f, displayRect.getWidth() + 8.0f),
                                      juce::jmax (0.0f, displayRect.getHeight() + 8.0f) }));
    placeSlider();
}

HeroKnob3D::~HeroKnob3D() = default;

bool HeroKnob3D::isTickLit (float angle, float gainReductionDb) noexcept
{
    // The negated test also rejects NaN, which fails every comparison.
    if (! (gainReductionDb > showThresholdDb))
        return false;

    // At 5 dB, f is 0.25 and the limit is -33.76, so ticks from -33.76 to 0 degrees light; the
    // 0.01 slack lets a tick at exactly -33.75 light.
    const auto f = juce::jlimit (0.0f, 1.0f, gainReductionDb / fullArcDb);
    const auto limit = -(f * fullArcDegrees) - 0.01f;
    return limit <= angle && angle <= 0.0f;
}

juce::String HeroKnob3D::gainReductionText (float gainReductionDb)
{
    // 3.46 dB reads "GR  -3.5 dB"; anything at or below 0.05, or NaN, reads "GR  0.0 dB".
    const auto amount = gainReductionDb > showThresholdDb ? "-" + juce::String ((double) gainReductionDb, 1)
                                                          : juce::String ("0.0");
    return "GR  " + amount + " dB";
}

int HeroKnob3D::countLitTicks() const noexcept
{
    int lit = 0;

    for (auto angle : tickAngles)
        if (isTickLit (angle, gainReductionDb))
            ++lit;

    return lit;
}

void HeroKnob3D::paintReadout (juce::Graphics& g)
{
    if (tickImage.isValid())
    {
        for (auto angle : tickAngles)
        {
            if (! isTickLit (angle, gainReductionDb))
                continue;

            const auto radians = angle * degreesToRadians;
            const auto ringAngle = (angle - 90.0f) * degreesToRadians;
            // Centres the sprite on the origin and halves it from artwork scale. It then rotates
            // the sprite by the tick angle and moves it onto the ring. ringAngle subtracts 90
            // degrees so an angle of 0 sits at the top of the ring.
            const auto transform = juce::AffineTransform::translation (-tickSpriteSize.x / 2.0f, -tickSpriteSize.y / 2.0f)
                                       .scaled (0.5f)
                                       .rotated (radians)
                                       .translated (tickCentre.x + tickRadius * std::cos (ringAngle),
                                                    tickCentre.y + tickRadius * std::sin (ringAngle));
            g.drawImageTransformed (tickImage, transform);
        }
    }

    const auto& colours = lfskin::SkinLayout::get().root["colors_text"];
    const auto white = lfskin::parseColour (colours["e_white"], juce::Colour (0xfff4f1ea));
    const auto amber = lfskin::parseColour (colours["e_amber"], juce::Colour (0xffffa21e));

    // The value line shows the slider's own text for its current value, in the white from the
    // layout's colours.
    lfskin::drawTextItem (displayValueStyle, g, slider.getTextFromValue (slider.getValue()), white, {});
    lfskin::drawTextItem (grStyle, g, gainReductionText (gainReductionDb), amber, {});
}
} // namespace lf3d
