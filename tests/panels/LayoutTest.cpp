// A module's compiled-in layout and artwork, read through the skin's own code and checked
// against the module's row of the layout table: every control the panel builds has its entry,
// every sprite it names exists at the size the layout gives, every caption is either a widget's
// text style inside a live area or a static caption outside all of them, each row of knobs keeps
// its captions and value boxes on one line, and no control covers another one's click area.

#include "LayoutRows.h"
#include "PanelModule.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"
#include "widgets/CanvasWidget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
using lfskin::element;
using lfskin::elementCount;
using lfskin::readNumber;
using lfskin::readPoint;
using panel_tests::LayoutRow;

const LayoutRow& row()
{
    // The lookup runs once, and the cached null makes every later call throw again, so each test
    // that needs the row fails the same way.
    static const auto* found = panel_tests::layoutRow (PanelModule::name);
    if (found == nullptr)
        throw std::runtime_error (std::string ("the layout table has no row for ") + PanelModule::name);
    return *found;
}

const lfskin::SkinLayout& layout()
{
    return lfskin::SkinLayout::get();
}

const juce::var& root()
{
    return layout().root;
}

// Callers test the result with isObject(), which is how a missing entry shows up.
juce::var item (const char* key, const juce::String& id)
{
    return lfskin::findLayoutItem (key, id);
}

juce::String knobId (int n)
{
    // For example 3 gives "K03" and 12 gives "K12"; values of three digits are not truncated.
    return "K" + juce::String (n).paddedLeft ('0', 2);
}

// Artwork size of a [w, h] value, as integers.
juce::Point<int> size2x (const juce::var& value)
{
    // toInt truncates toward zero, so a layout size of 119.9 compares as 119.
    return readPoint (value).toInt();
}

juce::Point<int> imageSize (const juce::String& path)
{
    // An asset that fails to load yields a zero-sized image, which then fails the size comparison
    // rather than crashing.
    const auto image = lfskin::loadAssetImage (path);
    return { image.getWidth(), image.getHeight() };
}

TEST (PanelLayout, HoldsEveryControlOfThePanel)
{
    ASSERT_TRUE (root().isObject()) << "layout.json is missing or not valid JSON";
    const auto& r = row();

    for (int n = 1; n <= r.knobs; ++n)
    {
        const auto knob = item ("knobs", knobId (n));
        ASSERT_TRUE (knob.isObject()) << knobId (n);
        // Compares two booleans: a value box must exist exactly when the knob is not the hero.
        EXPECT_EQ (knob["value_box"].isObject(), knobId (n) != r.hero) << knobId (n) << ": only the hero has no value box";
        EXPECT_GE (elementCount (knob["led_ring"]["leds"]), 22) << knobId (n);
    }

    EXPECT_EQ (elementCount (root()["knobs"]), r.knobs);
    EXPECT_EQ (elementCount (root()["displays"]), r.displays);
    // Counts the captions the skin parsed, not a raw JSON array, so the check covers what the
    // panel actually draws.
    EXPECT_EQ (layout().captions.size(), (size_t) r.captions);
    EXPECT_EQ (elementCount (root()["buttons"]), (int) r.buttons.size());
    EXPECT_EQ (elementCount (root()["segments"]), (int) r.segments.size());
    EXPECT_EQ (elementCount (root()["led_strips"]), (int) r.strips.size());

    for (const auto& b : r.buttons)
    {
        const auto entry = item ("buttons", b.id);
        EXPECT_EQ (entry["kind"].toString(), b.kind) << b.id;
        EXPECT_EQ (entry["label"].toString(), b.label) << b.id;
    }

    for (const auto& s : r.strips)
        EXPECT_EQ (elementCount (item ("led_strips", s.id)["leds"]), s.leds) << s.id;

    for (const auto* column : { "in", "gr", "out" })
        EXPECT_EQ (elementCount (root()["meter"]["columns"][column]["segments"]), 30) << column;

    const auto& ticks = root()["gr_ticks"];
    EXPECT_EQ (elementCount (ticks["angles"]), 30);
    EXPECT_FLOAT_EQ (readNumber (ticks["radius_1x"]), 84.0f);
    EXPECT_FLOAT_EQ (readNumber (element (ticks["angles"], 0)), -135.0f);
    EXPECT_FLOAT_EQ (readNumber (element (ticks["angles"], 29)), 135.0f);
    // The gain-reduction ticks must sit around the hero knob's centre, compared as exact floats.
    EXPECT_EQ (readPoint (ticks["center_1x"]), readPoint (item ("knobs", r.hero)["center_1x"]));
}

TEST (PanelLayout, PresetDisplayIsTheFirstDisplay)
{
    const auto& displays = root()["displays"];
    juce::var first;

    // Displays may hold entries of other kinds; the loop stops at the first of kind "display".
    for (int i = 0; i < elementCount (displays) && first.isVoid(); ++i)
        if (element (displays, i)["kind"].toString() == "display")
            first = element (displays, i);

    ASSERT_TRUE (first.isObject());
    EXPECT_EQ (readPoint (first["center_1x"]), juce::Point<float> (465.0f, 39.0f));
    EXPECT_EQ (readPoint (first["glass_size_1x"]), juce::Point<float> (330.0f, 40.0f));
}

// Letters of a cell label appear in its choice in order, from the first: "DIST" for
// "DISTORTION" and "BRT" for "BRIGHT", never another choice's name.
bool abbreviates (const juce::String& label, const juce::String& choice)
{
    // Both strings must share the first character; the comparison is case-sensitive, so callers
    // uppercase the choice.
    if (label.isEmpty() || choice.isEmpty() || label[0] != choice[0])
        return false;

    // Each label character is searched for from just past the previous match. Tracing "BRT" in
    // "BRIGHT": B at 0, R at 1, T at 5, so it passes, while "BTR" fails because no R follows the
    // T.
    int at = 0;
    for (auto c : label)
    {
        at = choice.indexOfChar (at, c);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

TEST (PanelLayout, SelectorCellsFollowTheParameterChoices)
{
    PanelModule::Processor processor;

    for (const auto& s : row().segments)
    {
        SCOPED_TRACE (s.id);
        const auto& cells = item ("segments", s.id)["cells"];
        // An ASSERT here ends the whole test, so the segments after a failing one go unchecked.
        ASSERT_EQ (elementCount (cells), s.labels.size());

        auto* parameter = processor.apvts.getParameter (s.parameter);
        ASSERT_NE (parameter, nullptr) << s.parameter;
        // A two-state switch is a selector of two cells: off, then on.
        ASSERT_EQ (parameter->getNumSteps(), s.labels.size()) << s.parameter;
        // Null for parameters that are not choices, such as a bool switch; those get only the
        // label check.
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);

        for (int i = 0; i < s.labels.size(); ++i)
        {
            const auto label = element (cells, i)["label"].toString();
            EXPECT_EQ (label, s.labels[i]) << "cell " << i;

            if (choice != nullptr)
                EXPECT_TRUE (abbreviates (label, choice->choices[i].toUpperCase()))
                    << "cell " << i << ": " << label << " for " << choice->choices[i];
        }
    }
}

// Every sprite the layout names, with the artwork size the layout gives it.
struct SpriteUse
{
    juce::String where, path;
    juce::Point<int> size;
};

std::vector<SpriteUse> spriteUses()
{
    // The background is 2200 by 1280, twice the 1100 by 640 canvas the click test uses.
    std::vector<SpriteUse> uses { { "background", "panel_bg.png", { 2200, 1280 } } };
    const auto& knobs = root()["knobs"];

    for (int i = 0; i < elementCount (knobs); ++i)
    {
        const auto& knob = element (knobs, i);
        const auto id = knob["id"].toString();
        const auto frame = size2x (knob["frame_size_2x"]);
        // The sheet path is derived from the filmstrip name, and its size is 16 by 8 frames; a
        // 120-pixel frame gives 1920 by 960.
        uses.push_back ({ id + " sheet", knob["filmstrip"].toString().replace (".png", "_grid16x8.png"),
                          { frame.x * 16, frame.y * 8 } });
        uses.push_back ({ id + " ring", knob["led_ring"]["on_sprite"].toString(), size2x (knob["led_ring"]["sprite_size_2x"]) });
    }

    const auto& ticks = root()["gr_ticks"];
    uses.push_back ({ "gr ticks", ticks["on_sprite"].toString(), size2x (ticks["sprite_size_2x"]) });

    const auto& buttons = root()["buttons"];

    for (int i = 0; i < elementCount (buttons); ++i)
    {
        const auto& button = element (buttons, i);

        for (int s = 0; s < elementCount (button["sprites"]); ++s)
            uses.push_back ({ button["id"].toString(), element (button["sprites"], s).toString(), size2x (button["sprite_size_2x"]) });
    }

    const auto& segments = root()["segments"];

    for (int i = 0; i < elementCount (segments); ++i)
    {
        const auto& segment = element (segments, i);

        // Only the first two entries of cell_sprites are checked, whatever the list holds.
        for (int s = 0; s < 2; ++s)
            uses.push_back ({ segment["id"].toString(), element (segment["cell_sprites"], s).toString(),
                              size2x (segment["sprite_size_2x"]) });
    }

    const auto& meter = root()["meter"];

    for (const auto* column : { "in", "gr", "out" })
    {
        const auto& list = meter["columns"][column]["segments"];

        for (int i = 0; i < elementCount (list); ++i)
            uses.push_back ({ juce::String ("meter ") + column, element (list, i)["on_sprite"].toString(), size2x (meter["sprite_size_2x"]) });
    }

    const auto& strips = root()["led_strips"];

    for (int i = 0; i < elementCount (strips); ++i)
        uses.push_back ({ element (strips, i)["id"].toString(), element (strips, i)["on_sprite"].toString(),
                          size2x (element (strips, i)["sprite_size_2x"]) });

    return uses;
}

TEST (PanelLayout, EverySpriteExistsAtItsLayoutSize)
{
    std::set<juce::String> checked;

    for (const auto& use : spriteUses())
    {
        int bytes = 0;
        // Stops at the first missing asset, since decoding its size would fail anyway.
        ASSERT_NE (lfskin::findAsset (use.path, bytes), nullptr) << use.where << ": " << use.path;
        EXPECT_GT (bytes, 0) << use.path;
        EXPECT_EQ (imageSize (use.path), use.size) << use.where << ": " << use.path;
        // Keyed by file name without folder, so a file named from several places counts once
        // toward the image total.
        checked.insert (use.path.fromLastOccurrenceOf ("/", false, false));
    }

    // Every image the module carries is in use.
    EXPECT_EQ (checked.size(), (size_t) row().images);
}

TEST (PanelLayout, KnobSheetsAreSixteenByEightFramesOfSquareKnobs)
{
    for (int n = 1; n <= row().knobs; ++n)
    {
        const auto knob = item ("knobs", knobId (n));
        const auto frame = size2x (knob["frame_size_2x"]);
        const auto sheet = imageSize (knob["filmstrip"].toString().replace (".png", "_grid16x8.png"));
        EXPECT_EQ (frame.x, frame.y) << knobId (n);
        EXPECT_EQ (sheet, juce::Point<int> (frame.x * 16, frame.y * 8)) << knobId (n);

        // The frame is drawn centred on the knob.
        const auto drawn = lfskin::rectFrom2x (knob["draw_tl_2x"], knob["frame_size_2x"]);
        // An exact float comparison: an odd pixel offset in draw_tl_2x would move the centre and
        // fail.
        EXPECT_EQ (drawn.getCentre(), readPoint (knob["center_1x"])) << knobId (n);
    }
}

// A knob with a value box as the layout places it: its caption (the nearest caption of its
// label's text straight above it), its value box and its LED ring.
struct RowKnob
{
    juce::String id;
    juce::Point<float> centre;
    float radius;
    // Points into layout().captions and stays valid only while that vector is left unchanged.
    const lfskin::TextItem* caption;
    juce::Rectangle<float> box, ring;
};

std::vector<RowKnob> knobsWithValueBoxes()
{
    std::vector<RowKnob> found;
    const auto& knobs = root()["knobs"];

    for (int i = 0; i < elementCount (knobs); ++i)
    {
        const auto& knob = element (knobs, i);
        const auto& box = knob["value_box"];

        if (! box.isObject())
            continue;

        RowKnob k { knob["id"].toString(), readPoint (knob["center_1x"]), readNumber (knob["knob_r_1x"]), nullptr,
                    lfskin::centredRect (readPoint (box["center_1x"]), readNumber (box["w_1x"]), readNumber (box["h_1x"])), {} };

        // Takes a caption with the knob's label, exactly the knob's x and a smaller y; among those
        // the largest y wins, which is the nearest caption above.
        for (const auto& c : layout().captions)
            if (c.text == knob["label"].toString() && c.x == k.centre.x && c.y < k.centre.y
                && (k.caption == nullptr || c.y > k.caption->y))
                k.caption = &c;

        const auto& ring = knob["led_ring"];

        for (int l = 0; l < elementCount (ring["leds"]); ++l)
            k.ring = k.ring.getUnion (lfskin::rectFrom2x (element (ring["leds"], l)["draw_tl_2x"], ring["sprite_size_2x"]));

        found.push_back (k);
    }

    return found;
}

// Knobs whose centres share a line form a row. Whatever their sizes, the row's captions share one
// line and its value boxes another, so the row reads as one; and each lies clear of its knob:
// the caption above the LED ring, the box below the body and the ring.
TEST (PanelLayout, KnobCaptionsAndValueBoxesLineUpAlongEachRow)
{
    auto knobs = knobsWithValueBoxes();
    // Sorting by centre y lets each row be gathered as a run of neighbours; stable_sort keeps the
    // layout's order within a row.
    std::stable_sort (knobs.begin(), knobs.end(), [] (const RowKnob& a, const RowKnob& b) { return a.centre.y < b.centre.y; });

    for (const auto& k : knobs)
    {
        // Asserting here also keeps the later row loop from dereferencing a null caption.
        ASSERT_NE (k.caption, nullptr) << k.id << " has no caption above it";
        // The caption's y is treated as its vertical centre and its size as its height, so half
        // the size must clear the ring's top.
        EXPECT_LE (k.caption->y + k.caption->size / 2.0f, k.ring.getY()) << k.id << ": the caption touches the LED ring";
        EXPECT_GE (k.box.getY(), juce::jmax (k.centre.y + k.radius, k.ring.getBottom())) << k.id << ": the value box touches the knob";
    }

    for (size_t first = 0; first < knobs.size();)
    {
        auto end = first + 1;

        // Rows are measured from their first knob. Centres at 200, 200.3 and 200.6 put the third
        // knob in a new row, because it is 0.6 from the first.
        while (end < knobs.size() && knobs[end].centre.y - knobs[first].centre.y < 0.5f)
            ++end;

        for (auto i = first + 1; i < end; ++i)
        {
            const auto& a = knobs[first];
            const auto& b = knobs[i];
            const auto pair = a.id + " (r " + juce::String (a.radius) + ") and " + b.id + " (r " + juce::String (b.radius) + ")";
            EXPECT_FLOAT_EQ (b.caption->y, a.caption->y) << pair << ": captions off one line";
            EXPECT_FLOAT_EQ (b.box.getCentreY(), a.box.getCentreY()) << pair << ": value boxes off one line";
        }

        first = end;
    }
}

// Which captions a widget takes as its text style, found the way the widgets look them up.
std::set<size_t> widgetStyleCaptions()
{
    const auto& captions = layout().captions;
    std::set<size_t> used;

    // A caption counts as a widget's style only if x, y, text and font all equal what
    // findTextStyle returned; the first such index is recorded.
    const auto take = [&] (const lfskin::TextItem& style, const juce::String& what)
    {
        for (size_t i = 0; i < captions.size(); ++i)
        {
            const auto& c = captions[i];

            if (c.x == style.x && c.y == style.y && c.text == style.text && c.font == style.font)
            {
                used.insert (i);
                return;
            }
        }

        // Reported without stopping, so every missing style in one run gets listed.
        ADD_FAILURE() << what << " finds no caption of its own and falls back to the default style";
    };

    const auto& knobs = root()["knobs"];

    for (int i = 0; i < elementCount (knobs); ++i)
    {
        const auto& box = element (knobs, i)["value_box"];

        if (box.isObject())
            take (lfskin::findTextStyle (readPoint (box["center_1x"]), {}), element (knobs, i)["id"].toString() + " value");
    }

    const auto& buttons = root()["buttons"];

    for (int i = 0; i < elementCount (buttons); ++i)
        take (lfskin::findTextStyle (readPoint (element (buttons, i)["label_center_1x"]), {}), element (buttons, i)["id"].toString());

    const auto& segments = root()["segments"];

    for (int i = 0; i < elementCount (segments); ++i)
    {
        const auto& cells = element (segments, i)["cells"];

        for (int c = 0; c < elementCount (cells); ++c)
        {
            const auto label = element (cells, c)["label"].toString();
            take (lfskin::findTextStyle (readPoint (element (cells, c)["center_1x"]), label), label);
        }
    }

    const auto display = juce::Point<float> (465.0f, 39.0f);
    take (lfskin::findTextStyle (display, {}), "preset name");
    take (lfskin::findTextStyle (display, "<"), "<");
    take (lfskin::findTextStyle (display, ">"), ">");

    // The hero's two readout lines: the captions inside the display below it.
    const auto hero = item ("knobs", row().hero);
    const auto heroCentre = readPoint (hero["center_1x"]);
    const auto& displays = root()["displays"];
    int heroLines = 0;

    for (int d = 0; d < elementCount (displays); ++d)
    {
        const auto& entry = element (displays, d);
        const auto c = readPoint (entry["center_1x"]);

        // The hero's display is found as one of kind "display" within 2 units of the hero's x and
        // below its centre, the same rule clickableControls uses.
        if (entry["kind"].toString() == "display" && std::abs (c.x - heroCentre.x) < 2.0f && c.y > heroCentre.y)
        {
            const auto glass = lfskin::centredRect (entry["center_1x"], entry["glass_size_1x"]);

            // Every caption inside the glass counts, so a third caption there raises heroLines
            // above 2 and fails.
            for (size_t i = 0; i < captions.size(); ++i)
                if (glass.contains (captions[i].x, captions[i].y))
                {
                    used.insert (i);
                    ++heroLines;
                }
        }
    }

    EXPECT_EQ (heroLines, 2) << "the hero's display holds its value line and its gain-reduction line";

    // The meter's IN, GR and OUT just below its segments.
    auto segmentsBottom = 0.0f;
    const auto& meter = root()["meter"];

    for (const auto* column : { "in", "gr", "out" })
    {
        const auto& list = meter["columns"][column]["segments"];

        for (int i = 0; i < elementCount (list); ++i)
            segmentsBottom = juce::jmax (segmentsBottom, lfskin::rectFrom2x (element (list, i)["draw_tl_2x"], meter["sprite_size_2x"]).getBottom());
    }

    int meterCaptions = 0;

    for (size_t i = 0; i < captions.size(); ++i)
        if ((captions[i].text == "IN" || captions[i].text == "GR" || captions[i].text == "OUT")
            && captions[i].y > segmentsBottom - 2.0f && captions[i].y < segmentsBottom + 30.0f)
        {
            used.insert (i);
            ++meterCaptions;
        }

    EXPECT_EQ (meterCaptions, 3);
    return used;
}

TEST (PanelLayout, WidgetTextStylesLieInLiveAreasAndStaticCaptionsOutside)
{
    const auto styles = widgetStyleCaptions();
    const auto& captions = layout().captions;

    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto& c = captions[i];
        const auto live = layout().isLive ({ c.x, c.y });

        // Each caption must be in exactly one group: widget styles inside a live area, all others
        // outside every live area.
        if (styles.count (i) > 0)
            EXPECT_TRUE (live) << "\"" << c.text << "\" at " << c.x << ", " << c.y
                               << " styles a widget, so the faceplate must leave it out";
        else
            EXPECT_FALSE (live) << "\"" << c.text << "\" at " << c.x << ", " << c.y
                                << " is a static caption, yet a live area hides it";
    }
}

// A control as the mouse sees it: the component's bounds, which take every press, and the part
// of them that acts on a press.
struct Control
{
    juce::String id;
    juce::Rectangle<int> bounds;
    // Kept apart from bounds because a component takes presses over its whole bounds while only
    // these parts act on them.
    std::vector<juce::Rectangle<float>> clickAreas;
};

std::vector<Control> clickableControls()
{
    using lf3d::CanvasWidget;
    std::vector<Control> controls;

    const auto& knobs = root()["knobs"];
    const auto& displays = root()["displays"];

    for (int i = 0; i < elementCount (knobs); ++i)
    {
        const auto& knob = element (knobs, i);
        const auto centre = readPoint (knob["center_1x"]);
        const auto& ring = knob["led_ring"];
        auto area = lfskin::rectFrom2x (knob["draw_tl_2x"], knob["frame_size_2x"]);

        for (int l = 0; l < elementCount (ring["leds"]); ++l)
            area = area.getUnion (lfskin::rectFrom2x (element (ring["leds"], l)["draw_tl_2x"], ring["sprite_size_2x"]));

        const auto& box = knob["value_box"];

        if (box.isObject())
        {
            const auto r = lfskin::centredRect (readPoint (box["center_1x"]), readNumber (box["w_1x"]), readNumber (box["h_1x"]));
            // The value box grows by 14 on each side and 2 above and below before joining the
            // knob's area.
            area = area.getUnion (r.expanded (14.0f, 2.0f));
        }
        else
        {
            for (int d = 0; d < elementCount (displays); ++d)
            {
                const auto& entry = element (displays, d);
                const auto c = readPoint (entry["center_1x"]);

                if (entry["kind"].toString() == "display" && std::abs (c.x - centre.x) < 2.0f && c.y > centre.y)
                    area = area.getUnion (lfskin::centredRect (entry["center_1x"], entry["glass_size_1x"]).expanded (4.0f));
            }
        }

        // The press square is the LED ring's diameter plus 4 on each side: a ring radius of 40
        // gives an 88-unit square centred on the knob.
        const auto side = 2.0f * (readNumber (ring["radius_1x"]) + 4.0f);
        controls.push_back ({ knob["id"].toString(), CanvasWidget::boundsAround (area),
                              { lfskin::centredRect (centre, side, side) } });
    }

    const auto& buttons = root()["buttons"];

    for (int i = 0; i < elementCount (buttons); ++i)
    {
        const auto& button = element (buttons, i);
        const auto sprite = lfskin::rectFrom2x (button["draw_tl_2x"], button["sprite_size_2x"]);
        controls.push_back ({ button["id"].toString(), sprite.getSmallestIntegerContainer(),
                              { lfskin::centredRect (button["center_1x"], button["size_1x"]) } });
    }

    const auto& segments = root()["segments"];

    for (int i = 0; i < elementCount (segments); ++i)
    {
        const auto& segment = element (segments, i);
        const auto control = lfskin::centredRect (segment["center_1x"], segment["size_1x"]);
        const auto& cells = segment["cells"];
        // jmax keeps a selector with no cells from dividing by zero. A 120-wide selector with 3
        // cells gets 40-wide click areas, each centred on its cell at full control height.
        const auto cellWidth = control.getWidth() / (float) juce::jmax (1, elementCount (cells));
        auto area = control;
        Control c { segment["id"].toString(), {}, {} };

        for (int k = 0; k < elementCount (cells); ++k)
        {
            const auto& cell = element (cells, k);
            area = area.getUnion (lfskin::rectFrom2x (cell["draw_tl_2x"], segment["sprite_size_2x"]));
            c.clickAreas.push_back (lfskin::centredRect (readPoint (cell["center_1x"]), cellWidth, control.getHeight()));
        }

        c.bounds = CanvasWidget::boundsAround (area);
        controls.push_back (c);
    }

    // The preset display reuses the same centre and glass size the display test checks, with the
    // glass as its only click area.
    const auto glass = lfskin::centredRect ({ 465.0f, 39.0f }, 330.0f, 40.0f);
    controls.push_back ({ "preset display", CanvasWidget::boundsAround (glass), { glass } });
    return controls;
}

TEST (PanelLayout, NoControlCoversAnotherOnesClickArea)
{
    const auto controls = clickableControls();
    const juce::Rectangle<float> canvas (0.0f, 0.0f, 1100.0f, 640.0f);

    for (const auto& a : controls)
    {
        EXPECT_TRUE (canvas.contains (a.bounds.toFloat())) << a.id << " reaches off the panel";

        for (const auto& b : controls)
            if (&a != &b)
                for (const auto& click : b.clickAreas)
                    EXPECT_FALSE (a.bounds.toFloat().intersects (click))
                        << a.id << " " << a.bounds.toString() << " covers a click area of " << b.id << " " << click.toString();
    }
}
} // namespace
