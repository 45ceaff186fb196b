/*
 * Turns a PanelSpec into one JSON tree that says where every control, display, lamp and caption
 * sits, so the lit sprites can be placed over the painted background. Keys ending _1x are canvas
 * units, and keys ending _2x are pixels of the double-size artwork. Each helper builds one
 * control's object from the same Geometry functions PanelArt paints with, so a lit sprite lands on
 * its unlit lamp. makeLayout walks the spec's lists in order and gathers these objects under fixed
 * keys.
 */
#include "LayoutWriter.h"
#include "Geometry.h"
#include "Theme.h"

namespace assetgen
{
namespace
{
    // Geometry is written to 1/100 px: enough for the artwork, and the file stays readable.
    double num (float value)
    {
        // Rounds half away from zero to two decimals: 3.14159 gives 314.159, which rounds to 314,
        // so 3.14.
        return std::round ((double) value * 100.0) / 100.0;
    }

    juce::var pair (float a, float b)
    {
        // A two-element JSON array with each value rounded by num; every point and size in the
        // layout is written this way.
        return juce::Array<juce::var> { num (a), num (b) };
    }

    juce::var pair (juce::Point<float> p)
    {
        return pair (p.x, p.y);
    }

    // A chainable builder over a reference-counted DynamicObject: each set adds or replaces one
    // property and returns the same builder, and the conversion hands that shared object to a var.
    struct Object
    {
        juce::DynamicObject::Ptr object { new juce::DynamicObject() };

        Object& set (const char* key, const juce::var& value)
        {
            object->setProperty (key, value);
            return *this;
        }

        operator juce::var() const { return juce::var (object.get()); }
    };

    juce::var caption (const Caption& c)
    {
        // The font is written as the file name the theme gives. The colour is written as #RRGGBB,
        // because toDisplayString(false) leaves out the alpha byte.
        return Object()
            .set ("text", c.text)
            .set ("font", theme::fontFile (c.font))
            .set ("x", num (c.at.x))
            .set ("y", num (c.at.y))
            .set ("size_px_1x", num (c.size))
            .set ("tracking", num (c.tracking))
            .set ("color", "#" + c.colour.toDisplayString (false))
            .set ("align", c.align);
    }

    juce::var display (const juce::String& kind, juce::Rectangle<float> glass)
    {
        return Object()
            .set ("kind", kind)
            .set ("center_1x", pair (glass.getCentre()))
            .set ("glass_size_1x", pair (glass.getWidth(), glass.getHeight()));
    }

    juce::var sprite (const juce::String& folder, const juce::String& name)
    {
        // Sprite paths are folder-relative strings joined with a forward slash on every platform,
        // such as sprites/name.png.
        return folder + "/" + name;
    }

    juce::var knob (const PanelSpec& panel, const KnobSpec& spec)
    {
        // Frame size, LED count and ring radius come from the class picked by the knob's radius,
        // so knobs of equal radius share one filmstrip and one frame size.
        const auto& k = knobClass (spec.radius);
        const auto frame = (float) k.frame2x;
        const auto ledDot = ringDot (panel, spec);
        const auto dot = (float) ledDot.sprite2x;
        const auto leds = ringLeds (spec);

        juce::Array<juce::var> ledList;

        // One entry per LED from ringLeds, holding its index, its angle from ledAngle, its centre,
        // and a top-left from drawTopLeft2x using the dot sprite's size.
        for (size_t i = 0; i < leds.size(); ++i)
            ledList.add (Object()
                             .set ("i", (int) i)
                             .set ("angle", num (ledAngle ((int) i, k.ledCount)))
                             .set ("center_1x", pair (leds[i]))
                             .set ("draw_tl_2x", pair (drawTopLeft2x (leds[i], dot, dot))));

        // A hero knob has no value box, so its value_box stays an empty var. Every other knob gets
        // the centre and size of its valueBox rectangle.
        juce::var box;

        if (! spec.hero)
        {
            const auto r = valueBox (panel, spec);
            box = Object()
                      .set ("center_1x", pair (r.getCentre()))
                      .set ("w_1x", num (r.getWidth()))
                      .set ("h_1x", num (r.getHeight()));
        }

        return Object()
            .set ("id", spec.id)
            .set ("label", spec.label)
            .set ("center_1x", pair (spec.centre))
            .set ("knob_r_1x", spec.radius)
            .set ("frames", knobFrames)
            .set ("filmstrip", knobFilmstripPath (spec.radius))
            .set ("frame_size_2x", pair (frame, frame))
            .set ("draw_tl_2x", pair (drawTopLeft2x (spec.centre, frame, frame)))
            .set ("led_ring", Object()
                                  .set ("on_sprite", sprite ("sprites", ledDot.asset))
                                  .set ("radius_1x", num (k.ringRadius))
                                  .set ("sprite_size_2x", pair (dot, dot))
                                  .set ("count", k.ledCount)
                                  .set ("angle_first", -135)
                                  .set ("angle_last", 135)
                                  .set ("leds", ledList))
            .set ("value_box", box);
    }

    juce::var grTicks (const KnobSpec& hero)
    {
        // The angles are listed one by one from grTickAngle, the same calls paintKnob uses to
        // place the unlit ticks, so lit and unlit ticks coincide.
        juce::Array<juce::var> angles;

        for (int i = 0; i < grTickCount; ++i)
            angles.add (num (grTickAngle (i)));

        return Object()
            .set ("center_1x", pair (hero.centre))
            .set ("radius_1x", num (grTickRadius))
            .set ("on_sprite", sprite ("sprites", "gr_tick_on.png"))
            .set ("sprite_size_2x", pair ((float) grTickWidth2x, (float) grTickHeight2x))
            .set ("count", grTickCount)
            .set ("angles", angles);
    }

    juce::var button (const ButtonSpec& spec)
    {
        // The unlit sprite is always first. A reset button gets only that one, and every other
        // kind also gets its lit sprite at index 1.
        juce::Array<juce::var> sprites { sprite ("buttons", buttonSprite (spec, false)) };

        if (spec.kind != "reset")
            sprites.add (sprite ("buttons", buttonSprite (spec, true)));

        const auto size = buttonSpriteSize2x (spec).toFloat();
        const auto w = size.x, h = size.y;
        return Object()
            .set ("id", spec.id)
            .set ("kind", spec.kind)
            .set ("label", spec.label)
            .set ("sprites", sprites)
            .set ("sprite_size_2x", pair (w, h))
            .set ("draw_tl_2x", pair (drawTopLeft2x (spec.centre, w, h)))
            .set ("size_1x", pair (buttonFace (spec)))
            .set ("center_1x", pair (spec.centre))
            .set ("label_center_1x", pair (buttonLabelAnchor (spec)));
    }

    juce::var segment (const SegmentSpec& spec)
    {
        const auto size = segmentSpriteSize2x (spec).toFloat();
        const auto area = segmentArea (spec);
        juce::Array<juce::var> cells, labels;

        for (int i = 0; i < spec.labels.size(); ++i)
        {
            const auto c = segmentCellCentre (spec, i);
            cells.add (Object()
                           .set ("label", spec.labels[i])
                           .set ("center_1x", pair (c))
                           .set ("draw_tl_2x", pair (drawTopLeft2x (c, size.x, size.y))));
            labels.add (spec.labels[i]);
        }

        return Object()
            .set ("id", spec.id)
            .set ("cell_sprites", juce::Array<juce::var> { sprite ("segments", segmentCellSprite (spec, false)),
                                                           sprite ("segments", segmentCellSprite (spec, true)) })
            .set ("size_1x", pair (area.getWidth(), area.getHeight()))
            .set ("center_1x", pair (spec.centre))
            .set ("sprite_size_2x", pair (size))
            .set ("labels", labels)
            .set ("cells", cells);
    }

    juce::var meter (const MeterSpec& spec)
    {
        // Every meter segment shares one sprite size. Only its on sprite differs, chosen for each
        // column and index by meterSprite.
        const auto w = (float) meterSpriteWidth2x, h = (float) meterSpriteHeight2x;
        Object columns;
        // Column indices 0, 1 and 2 stand for in, gr and out, the same indices that meterSegment,
        // meterSprite and columnX take.
        const char* names[] { "in", "gr", "out" };

        for (int c = 0; c < 3; ++c)
        {
            juce::Array<juce::var> segments;

            for (int i = 0; i < spec.segments; ++i)
            {
                const auto p = meterSegment (spec, c, i);
                segments.add (Object()
                                  .set ("i", i)
                                  .set ("center_1x", pair (p))
                                  .set ("draw_tl_2x", pair (drawTopLeft2x (p, w, h)))
                                  .set ("on_sprite", sprite ("sprites", meterSprite (spec, c, i))));
            }

            columns.set (names[c], Object().set ("x_1x", num (spec.columnX[(size_t) c])).set ("segments", segments));
        }

        // segment_size_1x is half the 2x sprite size: a 40 by 12 sprite gives a 20 by 6 canvas
        // segment.
        return Object()
            .set ("note", "segment 0 is the bottom one; the gr column lights from the top")
            .set ("sprite_size_2x", pair (w, h))
            .set ("segment_size_1x", pair (w / 2.0f, h / 2.0f))
            .set ("columns", columns);
    }

    juce::var strip (const StripSpec& spec)
    {
        const auto w = (float) stripSpriteWidth2x, h = (float) stripSpriteHeight2x;
        juce::Array<juce::var> leds;

        for (int i = 0; i < spec.count; ++i)
        {
            const auto p = stripLed (spec, i);
            leds.add (Object().set ("i", i).set ("center_1x", pair (p)).set ("draw_tl_2x", pair (drawTopLeft2x (p, w, h))));
        }

        return Object()
            .set ("id", spec.id)
            .set ("on_sprite", sprite ("sprites", stripSprite (spec)))
            .set ("sprite_size_2x", pair (w, h))
            .set ("count", spec.count)
            .set ("leds", leds);
    }

    // Every caption: the panel's own, then the styles and labels that follow from its controls.
    juce::Array<juce::var> captions (const PanelSpec& panel)
    {
        // Captions are gathered in this order: preset name and its two arrows, section titles,
        // each knob's label followed by either its hero value and reduction or its value-box
        // style, button labels, cell labels, the three meter captions, and finally the panel's own
        // captions.
        std::vector<Caption> all;
        const auto glass = presetDisplay();
        all.push_back (theme::presetName (glass.getCentre()));
        // The arrows sit just inside the preset glass, 16 canvas units from its left edge and 18
        // from its right, on its vertical centre.
        all.push_back (theme::presetArrow ("<", { glass.getX() + 16.0f, glass.getCentreY() }));
        all.push_back (theme::presetArrow (">", { glass.getRight() - 18.0f, glass.getCentreY() }));

        // y + 11 is the middle of the 22-unit title strip that paintSection draws across the top
        // of each section.
        for (const auto& s : panel.sections)
            all.push_back (theme::sectionTitle (s.title, { s.area.getCentreX(), s.area.getY() + 11.0f }));

        for (const auto& k : panel.knobs)
        {
            all.push_back (theme::knobLabel (k.label, knobLabelAnchor (panel, k)));

            if (k.hero)
            {
                const auto d = heroDisplay (k);
                // The hero value sits 17 units below the display's top and the reduction 12 units
                // above its bottom, both centred across it.
                all.push_back (theme::heroValue ({ d.getCentreX(), d.getY() + 17.0f }));
                all.push_back (theme::heroReduction ({ d.getCentreX(), d.getBottom() - 12.0f }));
            }
            else
            {
                all.push_back (theme::valueStyle (valueBox (panel, k).getCentre()));
            }
        }

        for (const auto& b : panel.buttons)
            all.push_back (theme::buttonLabel (b.label, buttonLabelAnchor (b)));

        for (const auto& s : panel.segments)
            for (int i = 0; i < s.labels.size(); ++i)
                all.push_back (theme::cellLabel (s.labels[i], segmentCellCentre (s, i)));

        const char* meterNames[] { "IN", "GR", "OUT" };

        for (size_t c = 0; c < 3; ++c)
            all.push_back (theme::meterCaption (meterNames[c], { panel.meter.columnX[c], panel.meter.bottomY + 18.0f }));

        all.insert (all.end(), panel.captions.begin(), panel.captions.end());

        juce::Array<juce::var> list;

        for (const auto& c : all)
            list.add (caption (c));

        return list;
    }
} // namespace

juce::var makeLayout (const PanelSpec& panel)
{
    // Displays come out in this order: the preset glass, each hero knob's display, a value box for
    // every other knob in knob order, then the meter glass.
    juce::Array<juce::var> displays { display ("display", presetDisplay()) };
    juce::Array<juce::var> knobs, buttons, segments, strips;
    // With no hero knob, gr_ticks stays an empty var. With more than one, the last hero's ticks
    // are kept.
    juce::var ticks;

    for (const auto& k : panel.knobs)
    {
        knobs.add (knob (panel, k));

        if (k.hero)
        {
            displays.add (display ("display", heroDisplay (k)));
            ticks = grTicks (k);
        }
    }

    // This second pass puts all value boxes after the hero displays instead of mixing them in.
    for (const auto& k : panel.knobs)
        if (! k.hero)
            displays.add (display ("value_box", valueBox (panel, k)));

    displays.add (display ("display", meterGlass (panel.meter)));

    for (const auto& b : panel.buttons)
        buttons.add (button (b));

    for (const auto& s : panel.segments)
        segments.add (segment (s));

    for (const auto& s : panel.strips)
        strips.add (strip (s));

    // canvas_logical is the canvas size in 1x units, and the artwork is twice that, as
    // assets_scale says. e_amber and e_sel both take the theme's amber, while tab and hole are
    // fixed colours.
    return Object()
        .set ("plugin", panel.plugin)
        .set ("canvas_logical", pair (canvasWidth, canvasHeight))
        .set ("assets_scale", 2)
        .set ("panel_bg", "panel_bg.png")
        .set ("note", "generated by braxo_assetgen from the panel description; edit the description, not this file")
        .set ("led_color", "#" + panel.ledColour.toDisplayString (false))
        .set ("colors_text", Object()
                                 .set ("e_white", "#" + theme::eWhite.toDisplayString (false))
                                 .set ("e_amber", "#" + theme::amber.toDisplayString (false))
                                 .set ("e_sel", "#" + theme::amber.toDisplayString (false))
                                 .set ("dimtxt", "#" + theme::dim.toDisplayString (false))
                                 .set ("ink", "#" + theme::ink.toDisplayString (false))
                                 .set ("ink2", "#" + theme::print.toDisplayString (false))
                                 .set ("tab", "#050505")
                                 .set ("hole", "#0b0c0e"))
        .set ("texts", captions (panel))
        .set ("displays", displays)
        .set ("knobs", knobs)
        .set ("gr_ticks", ticks)
        .set ("buttons", buttons)
        .set ("segments", segments)
        .set ("meter", meter (panel.meter))
        .set ("led_strips", strips);
}
} // namespace assetgen
