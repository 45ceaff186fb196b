/*
 * Derives the positions, sizes and sprite names a panel needs from its PanelSpec: knob rings and
 * captions, button faces, segment cells, LED strips and the meter. knobClass is the fixed table
 * the knob functions read, so a knob radius missing from it throws wherever it is looked up.
 * Angles come from ledAngle and onCircle, with 0 degrees at twelve o'clock growing clockwise.
 * Positions are in canvas px and sprite sizes in artwork px at twice that scale. Sprite names
 * spell face sizes through compactNumber, so equal faces share one asset.
 */
#include "Geometry.h"

#include <algorithm>

namespace assetgen
{
const KnobClass& knobClass (int radius)
{
    // Frames are as large as the knob plus its shadow; the hero's frame also spans the
    // gain-reduction arc (radius 84 plus half a tick), because the knob widget's bounds
    // only cover its frame, LEDs and display and the ticks must not be clipped.
    static const std::array<KnobClass, 7> classes { {
        { 24, 120, 33.0f, 23, "led_on_dot1p7.png", 1.7f, 20 },
        { 25, 124, 34.0f, 23, "led_on_dot1p7.png", 1.7f, 20 },
        { 27, 132, 36.0f, 25, "led_on_dot1p8.png", 1.8f, 20 },
        { 28, 136, 37.0f, 25, "led_on_dot1p8.png", 1.8f, 20 },
        { 30, 144, 39.0f, 27, "led_on_dot1p9.png", 1.9f, 22 },
        { 31, 148, 40.0f, 27, "led_on_dot1p9.png", 1.9f, 22 },
        { 64, 360, 72.0f, 31, "led_on_dot2p6.png", 2.6f, 28 },
    } };

    // Linear search over the seven entries; the returned reference points into the static table
    // and stays valid for the whole run.
    for (const auto& c : classes)
        if (c.radius == radius)
            return c;

    // Any radius not in the table is rejected, so every knob a panel lists must use one of these
    // seven radii.
    throw std::invalid_argument ("no knob class of radius " + std::to_string (radius));
}

RingDot ringDot (const PanelSpec& panel, const KnobSpec& knob)
{
    // Starts from the knob class's own dot size, e.g. 1.8 for radius 27.
    auto radius = knobClass (knob.radius).dotRadius;

    if (! panel.ringDots.empty())
    {
        // Sorts a copy, so the panel's own list keeps its order.
        auto sizes = panel.ringDots;
        std::sort (sizes.begin(), sizes.end());
        // Snaps up to the smallest listed size at least as large, with a small tolerance so an
        // exact match is not missed through float error. With sizes { 1.7, 1.9, 2.6 }, a radius 27
        // knob's 1.8 becomes 1.9; a size above every listed one falls back to the largest.
        const auto larger = std::find_if (sizes.begin(), sizes.end(), [radius] (float r) { return r >= radius - 1.0e-4f; });
        radius = larger != sizes.end() ? *larger : sizes.back();
    }

    // Every dot size belongs to some knob class, which names its asset and sprite size.
    static const int radii[] { 24, 25, 27, 28, 30, 31, 64 };

    // Maps the chosen size back to the first class that owns it, for its asset and sprite size:
    // 1.9 gives the radius 30 class, "led_on_dot1p9.png" with a 22 px sprite.
    for (const auto r : radii)
        if (const auto& c = knobClass (r); std::abs (c.dotRadius - radius) < 1.0e-4f)
            return { c.dotAsset, c.dotRadius, c.dotSprite2x };

    // Reached when a panel lists a dot size that no knob class has.
    throw std::invalid_argument ("no ring LED of radius " + std::to_string (radius));
}

juce::String knobSheetName (int radius)
{
    return "knob_r" + juce::String (radius) + "_128f_grid16x8.png";
}

juce::String knobFilmstripPath (int radius)
{
    return "knobs/knob_r" + juce::String (radius) + "_128f.png";
}

float ledAngle (int index, int count)
{
    // Spreads count LEDs evenly from -135 to +135 degrees, e.g. 27 LEDs step 270 / 26, about 10.4
    // degrees. A count of 0 or 1 gives 0 degrees, which also avoids dividing by zero.
    return count > 1 ? -135.0f + 270.0f * (float) index / (float) (count - 1) : 0.0f;
}

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float degrees)
{
    const auto a = juce::degreesToRadians (degrees);
    // Canvas y grows downwards, so subtracting the cosine puts 0 degrees straight up and 90
    // degrees to the right of the centre.
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}

std::vector<juce::Point<float>> ringLeds (const KnobSpec& knob)
{
    const auto& k = knobClass (knob.radius);
    std::vector<juce::Point<float>> leds;

    // A radius 27 knob gets 25 LEDs on a 36 px ring.
    for (int i = 0; i < k.ledCount; ++i)
        leds.push_back (onCircle (knob.centre, k.ringRadius, ledAngle (i, k.ledCount)));

    return leds;
}

namespace
{
    // Where the knobs of a knob's row reach: the top of the highest LED ring, the bottom of the
    // lowest knob.
    struct RowReach
    {
        float ringTop, bodyBottom;
    };

    RowReach rowReach (const PanelSpec& panel, const KnobSpec& knob)
    {
        // Starts from the knob itself, so a lone knob or the hero still gets its own reach.
        RowReach reach { knob.centre.y - knobClass (knob.radius).ringRadius, knob.centre.y + (float) knob.radius };

        // Centres within 0.5 px of the same y count as one row; the hero never joins a row. On the
        // drums panel the row at y 214 mixes radii 25 to 31: the radius 31 knobs give ringTop 214
        // - 40 = 174 and bodyBottom 214 + 31 = 245.
        for (const auto& other : panel.knobs)
            if (! other.hero && std::abs (other.centre.y - knob.centre.y) < 0.5f)
            {
                reach.ringTop = std::min (reach.ringTop, other.centre.y - knobClass (other.radius).ringRadius);
                reach.bodyBottom = std::max (reach.bodyBottom, other.centre.y + (float) other.radius);
            }

        return reach;
    }
} // namespace

juce::Rectangle<float> valueBox (const PanelSpec& panel, const KnobSpec& knob)
{
    if (knob.hero)
        return {};

    // A 54 x 16 box centred under the knob, 10 px below the row's lowest body; for the row above
    // its top is 255 for every knob.
    return { knob.centre.x - 27.0f, rowReach (panel, knob).bodyBottom + 10.0f, 54.0f, 16.0f };
}

juce::Point<float> knobLabelAnchor (const PanelSpec& panel, const KnobSpec& knob)
{
    // The hero's caption clears its gain-reduction ticks: a hero at y 292 is anchored at 292 - 84
    // - 5 - 14 = 189. Other knobs sit 14 px above their row's highest ring, 160 for the row above.
    const auto top = knob.hero ? knob.centre.y - grTickRadius - 5.0f : rowReach (panel, knob).ringTop;
    return { knob.centre.x, top - 14.0f };
}

float grTickAngle (int index)
{
    return ledAngle (index, grTickCount);
}

juce::Rectangle<float> heroDisplay (const KnobSpec& knob)
{
    return { knob.centre.x - 75.0f, knob.centre.y + 86.0f, 150.0f, 48.0f };
}

juce::Point<float> buttonFace (const ButtonSpec& button)
{
    // A face of (0, 0) means none was given, so the kind's default applies.
    if (! button.face.isOrigin())
        return button.face;

    if (button.kind == "reset")
        return { 70.0f, 30.0f };

    return button.kind == "tab" ? juce::Point<float> (96.0f, 30.0f) : juce::Point<float> (75.0f, 28.0f);
}

juce::Point<int> buttonSpriteSize2x (const ButtonSpec& button)
{
    // A push button casts a deeper shadow than a latching switch.
    const auto margin = button.kind == "reset" ? 10.0f : 8.0f;
    const auto face = buttonFace (button);
    // Face plus margin on both sides, doubled to artwork px and rounded up: a default 70 x 30
    // reset gives 180 x 100, a 90 x 28 LED switch 212 x 88.
    return { (int) std::ceil ((face.x + 2.0f * margin) * 2.0f), (int) std::ceil ((face.y + 2.0f * margin) * 2.0f) };
}

juce::String buttonSprite (const ButtonSpec& button, bool on)
{
    if (button.kind == "reset")
        return "reset.png";

    if (button.kind == "tab")
        return on ? "tab_on.png" : "tab_off.png";

    const auto face = buttonFace (button);
    // LED switches are named after their face, so a 90 x 28 switch lit uses "btn_led_90x28_on.png"
    // and every switch of that size shares it.
    return "btn_led_" + compactNumber (face.x) + "x" + compactNumber (face.y) + (on ? "_on.png" : "_off.png");
}

juce::Point<float> buttonLabelAnchor (const ButtonSpec& button)
{
    return button.kind == "led" ? button.centre + juce::Point<float> (8.0f, 0.0f) : button.centre;
}

juce::Point<float> buttonLedCentre (const ButtonSpec& button)
{
    // The LED window sits 12 px in from the face's left edge: a 90 px face centred at x 618 puts
    // it at 585. buttonLabelAnchor moves LED switch captions 8 px to the right, away from it.
    return button.centre + juce::Point<float> (-buttonFace (button).x / 2.0f + 12.0f, 0.0f);
}

juce::Rectangle<float> segmentArea (const SegmentSpec& s)
{
    // The area grows with the label count; for example 4 cells at a pitch of 39 span 156 px, 78 on
    // each side of the centre.
    const auto width = s.pitch * (float) s.labels.size();
    return { s.centre.x - width / 2.0f, s.centre.y - s.height / 2.0f, width, s.height };
}

juce::Point<float> segmentCellCentre (const SegmentSpec& s, int cell)
{
    const auto area = segmentArea (s);
    // Cell i is centred half a pitch into its slot, so cell 0 sits half a pitch in from the left
    // edge.
    return { area.getX() + s.pitch * ((float) cell + 0.5f), s.centre.y };
}

juce::String segmentCellSprite (const SegmentSpec& s, bool on)
{
    return "seg_cell_" + compactNumber (s.cellWidth) + "x" + compactNumber (s.cellHeight)
           + (on ? "_on.png" : "_off.png");
}

juce::Point<int> segmentSpriteSize2x (const SegmentSpec& s)
{
    // The face plus a 4 px glow margin on every side, rounded up to whole even artwork pixels.
    const auto evenCeil = [] (float v) { return 2 * (int) std::ceil (v / 2.0f - 1.0e-4f); };
    return { evenCeil (2.0f * s.cellWidth + 16.0f), evenCeil (2.0f * s.cellHeight + 16.0f) };
}

juce::Point<float> stripLed (const StripSpec& s, int index)
{
    // Symmetric about the strip's centre: 12 LEDs at a pitch of 8 run from centre - 44 to centre +
    // 44.
    return { s.centre.x + s.pitch * ((float) index - (float) (s.count - 1) / 2.0f), s.centre.y };
}

juce::String stripSprite (const StripSpec& strip)
{
    return strip.lamp == StripLamp::ledColour ? "strip_on_ledcolor.png" : "strip_on_yellow.png";
}

juce::Point<float> meterSegment (const MeterSpec& m, int column, int index)
{
    // Segment 0 sits at bottomY and each higher index climbs by one pitch.
    return { m.columnX[(size_t) column], m.bottomY - m.pitch * (float) index };
}

juce::String meterSprite (const MeterSpec& m, int column, int index)
{
    // Column 1 is lit yellow at every height.
    if (column == 1)
        return "meter_on_yellow.png";

    // jmax keeps a one-segment meter from dividing by zero. With 30 segments the fraction is index
    // / 29: indices 27 to 29 go red when redZone is set, 21 to 26 yellow (21 / 29 is about 0.724),
    // 0 to 20 green. Without redZone, 21 to 29 are all yellow.
    const auto fraction = (float) index / (float) juce::jmax (m.segments - 1, 1);

    if (fraction > 0.9f && m.redZone)
        return "meter_on_red.png";

    return fraction > 0.72f ? "meter_on_yellow.png" : "meter_on_green.png";
}

juce::Rectangle<float> meterGlass (const MeterSpec& m)
{
    // The glass runs from 14 px above the top segment to 30 px below the bottom one, and 22 px
    // beyond the outer columns; it reads columnX[0] and columnX[2], so it needs three columns.
    const auto top = meterSegment (m, 0, m.segments - 1).y - 14.0f;
    const auto bottom = m.bottomY + 30.0f;
    const auto left = m.columnX[0] - 22.0f;
    const auto right = m.columnX[2] + 22.0f;
    return { left, top, right - left, bottom - top };
}

juce::Rectangle<float> presetDisplay()
{
    return { 300.0f, 19.0f, 330.0f, 40.0f };
}

juce::Point<float> drawTopLeft2x (juce::Point<float> centre, float width2x, float height2x)
{
    // Doubles the canvas point to artwork px, then backs off half the sprite: centre (100, 50)
    // with a 44 x 24 sprite gives (178, 88).
    return { centre.x * 2.0f - width2x / 2.0f, centre.y * 2.0f - height2x / 2.0f };
}

juce::String compactNumber (float value)
{
    auto text = juce::String (value, 2);

    // juce::String (value, 2) writes 61 as "61.00", which trims to "61"; 39.8 gives "39.8". The
    // dot check keeps trailing zeros that are part of a whole number.
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text;
}
} // namespace assetgen
