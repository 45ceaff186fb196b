/*
 * Maps each asset file name of a panel to a deferred painter, so nothing is drawn until the stored
 * function is called. panelImages registers the background, then the sprites for knobs, buttons,
 * selectors, meter and strips. sprite builds each of these as a transparent image of fixed size,
 * painted at its centre. Equal names share one entry, and the later write wins.
 */
#include "PanelAssets.h"
#include "ControlArt.h"
#include "Geometry.h"
#include "KnobArt.h"
#include "LampArt.h"
#include "PanelArt.h"

namespace assetgen
{
namespace
{
    // A transparent sprite with the lamp or control painted at its centre.
    PaintFunction sprite (int width, int height, std::function<void (juce::Graphics&, juce::Point<float>)> paint)
    {
        // Captures the size and the painter by value, so the function stays valid after the call
        // that built it returns.
        return [=]
        {
            // The final true clears the new image to transparent, so the image holds only what
            // paint draws.
            juce::Image image (juce::Image::ARGB, width, height, true);
            juce::Graphics g (image);
            paint (g, { width / 2.0f, height / 2.0f });
            return image;
        };
    }
} // namespace

std::map<juce::String, PaintFunction> panelImages (const PanelSpec& panel)
{
    std::map<juce::String, PaintFunction> images;
    // The spec is copied into the lambda because the reference argument may be gone by the time
    // the painter runs.
    images["panel_bg.png"] = [panel] { return paintBackground (panel); };

    for (const auto& knob : panel.knobs)
    {
        // Sheet names depend only on the class radius, so all knobs of one class share one entry.
        const auto& k = knobClass (knob.radius);
        const auto d = ringDot (panel, knob);
        images[knobSheetName (k.radius)] = [k] { return knobs::paintSheet (k.radius, k.frame2x); };
        images[d.asset] = sprite (d.sprite2x, d.sprite2x, [d] (juce::Graphics& g, juce::Point<float> c)
                                  { lamps::dot (g, c, d.radius * 2.0f, d.sprite2x / 2.0f, true); });

        // Every hero knob writes this same fixed name, so the tick sprite appears once however
        // many heroes there are.
        if (knob.hero)
            images["gr_tick_on.png"] = sprite (grTickWidth2x, grTickHeight2x, [] (juce::Graphics& g, juce::Point<float> c)
                                               { lamps::tick (g, c, 0.0f, grTickFaceWidth2x, grTickFaceLength2x, true); });
    }

    for (const auto& button : panel.buttons)
    {
        const auto size = buttonSpriteSize2x (button);
        const auto face = buttonFace (button) * 2.0f;

        // A reset button gets only its unlit sprite.
        if (button.kind == "reset")
        {
            images[buttonSprite (button, false)] = sprite (size.x, size.y, [face] (juce::Graphics& g, juce::Point<float> c)
                                                           { controls::pushButton (g, c, face); });
            continue;
        }

        if (button.kind == "tab")
        {
            const auto accent = panel.accent;

            for (const auto on : { false, true })
                images[buttonSprite (button, on)] = sprite (size.x, size.y, [face, accent, on] (juce::Graphics& g, juce::Point<float> c)
                                                            { controls::tab (g, c, face, accent, on); });
            continue;
        }

        // Any kind other than reset or tab is drawn as an LED switch. The LED's offset from the
        // button centre is doubled and added back to the sprite centre, so an LED 10 px right of
        // centre lands 20 px right in the sprite.
        const auto led = (buttonLedCentre (button) - button.centre) * 2.0f;

        for (const auto on : { false, true })
            images[buttonSprite (button, on)] = sprite (size.x, size.y, [face, led, on] (juce::Graphics& g, juce::Point<float> c)
                                                        { controls::ledSwitch (g, c, face, c + led, on); });
    }

    for (const auto& segment : panel.segments)
    {
        const auto size = segmentSpriteSize2x (segment);
        const juce::Point<float> face (segment.cellWidth * 2.0f, segment.cellHeight * 2.0f);

        for (const auto on : { false, true })
            images[segmentCellSprite (segment, on)] = sprite (size.x, size.y, [face, on] (juce::Graphics& g, juce::Point<float> c)
                                                              { controls::selectorCell (g, c, face, on); });
    }

    // Only the meter colours the columns use, and one lamp per strip colour.
    for (int column = 0; column < 3; ++column)
        for (int i = 0; i < panel.meter.segments; ++i)
        {
            const auto name = meterSprite (panel.meter, column, i);
            // The hue is chosen from the sprite name itself. Three columns of 30 segments make 90
            // writes, but the map keeps only as many entries as there are distinct names.
            const auto hue = lamps::forMeterSprite (name);
            images[name] = sprite (meterSpriteWidth2x, meterSpriteHeight2x, [hue] (juce::Graphics& g, juce::Point<float> c)
                                   { lamps::segment (g, c, meterFaceWidth2x, meterFaceHeight2x, hue, true); });
        }

    for (const auto& strip : panel.strips)
    {
        const auto hue = lamps::forStrip (panel, strip);
        images[stripSprite (strip)] = sprite (stripSpriteWidth2x, stripSpriteHeight2x, [hue] (juce::Graphics& g, juce::Point<float> c)
                                              { lamps::segment (g, c, stripFaceWidth2x, stripFaceHeight2x, hue, true); });
    }

    return images;
}
} // namespace assetgen
