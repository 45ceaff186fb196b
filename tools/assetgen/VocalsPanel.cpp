/*
 * Builds the vocals PanelSpec from literal canvas values: four sections, fourteen knobs, one reset
 * button, five selectors, three reduction strips, the meter, captions and grilles.
 */
#include "Panels.h"
#include "Theme.h"

// The vocals panel. Signal flow runs left to right: input and cut filters, the three-band EQ
// with its band shapes, the dynamics (the PUSH compressor as the hero, de-esser and leveller
// with their reduction strips), and the output stage (saturation, level, limiter, meters).
// Ids and labels follow the vocals parameters.
namespace assetgen
{
PanelSpec vocalsPanel()
{
    PanelSpec p;
    p.name = "vocals";
    p.plugin = "BRAXO VOCALS";
    // Only the accent is set here. ledColour keeps its default, and the brand's second word takes
    // this accent below.
    p.accent = juce::Colour (0xff2fd3c9);

    // Rectangles are x, y, width, height. The sections span x 22 to 1078 with 8 px gaps, and all
    // run from y 82 to 624.
    p.sections = {
        { "INPUT", { 22.0f, 82.0f, 180.0f, 542.0f } },
        { "EQUALIZER", { 210.0f, 82.0f, 340.0f, 542.0f } },
        { "DYNAMICS", { 558.0f, 82.0f, 282.0f, 542.0f } },
        { "OUTPUT", { 848.0f, 82.0f, 230.0f, 542.0f } },
    };

    // The fields are id, label, centre, radius, hero and bipolar. K11 is the only hero, and five
    // knobs are bipolar.
    p.knobs = {
        { "K01", "INPUT", { 112.0f, 180.0f }, 30, false, true },
        { "K02", "LO CUT", { 112.0f, 330.0f }, 24 },
        { "K03", "HI CUT", { 112.0f, 460.0f }, 24 },
        { "K04", "LOW", { 270.0f, 180.0f }, 28, false, true },
        { "K05", "MID", { 380.0f, 180.0f }, 28, false, true },
        { "K06", "HIGH", { 490.0f, 180.0f }, 28, false, true },
        { "K07", "LOW FREQ", { 270.0f, 330.0f }, 27 },
        { "K08", "MID TONE", { 380.0f, 330.0f }, 27 },
        { "K09", "DE-ESS", { 634.0f, 500.0f }, 27 },
        { "K10", "CONTROL", { 764.0f, 500.0f }, 27 },
        { "K11", "PUSH", { 699.0f, 226.0f }, 64, true },
        { "K12", "SATURATE", { 902.0f, 250.0f }, 28 },
        { "K13", "OUTPUT", { 902.0f, 385.0f }, 31, false, true },
        { "K14", "LIMIT", { 902.0f, 515.0f }, 27 },
    };

    p.buttons = {
        { "B01", "reset", "RESET", { 682.0f, 39.0f } },
    };

    // After the labels come cell width, cell height, pitch and height. Each pitch is the cell
    // width plus 3, so S04 spans 3 × 57.67 ≈ 173 px.
    p.segments = {
        { "S01", { 490.0f, 330.0f }, { "AIR", "PRES", "BRT" }, 33.0f, 24.0f, 36.0f, 27.0f },
        { "S02", { 270.0f, 430.0f }, { "PEAK", "SHELF" }, 44.0f, 24.0f, 47.0f, 27.0f },
        { "S03", { 699.0f, 398.0f }, { "SMOOTH", "PUNCH", "AGGRO" }, 61.0f, 24.0f, 64.0f, 27.0f },
        { "S04", { 963.0f, 138.0f }, { "TAPE", "TUBE", "EDGE" }, 54.67f, 24.0f, 57.67f, 27.0f },
        { "S05", { 990.0f, 39.0f }, { "1X", "2X", "4X", "8X" }, 36.0f, 21.0f, 39.0f, 24.0f },
    };

    p.strips = {
        { "L01", { 634.0f, 578.0f }, 12, 7.5f },
        { "L02", { 764.0f, 578.0f }, 12, 7.5f },
        { "L03", { 902.0f, 590.0f }, 12, 7.5f },
    };

    // The columns sit 24 px apart. With segment 0 at y 520 and a pitch of 10, segment 29 is 290 px
    // away, and redZone keeps its default.
    p.meter = { { 996.0f, 1020.0f, 1044.0f }, 520.0f, 10.0f, 30 };

    // The strip captions sit 16 px below their strips' centres.
    p.captions = {
        theme::brand ("BRAXO", { 30.0f, 34.0f }, theme::title),
        theme::brand ("VOCALS", { 124.0f, 34.0f }, p.accent),
        theme::smallPrint ("OVERSAMPLING", { 902.0f, 39.0f }, "RIGHT"),
        theme::smallPrint ("PUSH MODE", { 699.0f, 376.0f }),
        theme::smallPrint ("SATURATION", { 963.0f, 116.0f }),
        theme::smallPrint ("DE-ESS GR", { 634.0f, 594.0f }),
        theme::smallPrint ("CONTROL GR", { 764.0f, 594.0f }),
        theme::smallPrint ("LIMIT GR", { 902.0f, 606.0f }),
    };

    p.grilles = { { 40.0f, 520.0f, 144.0f, 86.0f }, { 330.0f, 478.0f, 200.0f, 128.0f } };
    return p;
}
} // namespace assetgen
