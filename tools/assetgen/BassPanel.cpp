/*
 * Builds the bass panel's layout as data and draws nothing. One PanelSpec is filled by value, all
 * in panel pixels, and returned; it holds section boxes, knobs, buttons, segment selectors,
 * reduction strips, the meter, captions and grilles. Knob, button, segment and strip ids are
 * numbered in fill order.
 */
#include "Panels.h"
#include "Theme.h"

// The bass panel. Signal flow runs left to right: amp (voicing, drive, cut filters), the
// three-band EQ with its band compressors, the main compressor, and the output stage
// (saturation, level, limiter, meters). Ids and labels follow the bass parameters.
namespace assetgen
{
PanelSpec bassPanel()
{
    PanelSpec p;
    p.name = "bass";
    p.plugin = "BRAXO BASS";

    // Read as x, y, width, height, the four boxes tile left to right with 8-pixel gaps: AMP ends
    // at 22 + 236 = 258 and EQUALIZER starts at 266.
    p.sections = {
        { "AMP", { 22.0f, 82.0f, 236.0f, 542.0f } },
        { "EQUALIZER", { 266.0f, 82.0f, 330.0f, 542.0f } },
        { "DYNAMICS", { 604.0f, 82.0f, 222.0f, 542.0f } },
        { "OUTPUT", { 834.0f, 82.0f, 244.0f, 542.0f } },
    };

    // The EQ knobs sit in three columns at x 321, 431 and 541, 110 apart, in rows at y 168, 318
    // and 466. The strips and GR captions below reuse the first two columns.
    p.knobs = {
        { "K01", "GAIN", { 84.0f, 246.0f }, 30 },
        { "K02", "MIX", { 196.0f, 246.0f }, 30 },
        { "K03", "HI CUT", { 84.0f, 400.0f }, 24 },
        { "K04", "LO CUT", { 196.0f, 400.0f }, 24 },
        { "K05", "LOW", { 321.0f, 168.0f }, 28, false, true },
        { "K06", "LOW MID", { 431.0f, 168.0f }, 28, false, true },
        { "K07", "MID", { 541.0f, 168.0f }, 28, false, true },
        { "K08", "LOW FREQ", { 321.0f, 318.0f }, 27 },
        { "K09", "LO-MID FREQ", { 431.0f, 318.0f }, 27 },
        { "K10", "MID TONE", { 541.0f, 318.0f }, 27 },
        { "K11", "LOW COMP", { 321.0f, 466.0f }, 27 },
        { "K12", "LO-MID COMP", { 431.0f, 466.0f }, 27 },
        { "K13", "ENHANCE", { 715.0f, 494.0f }, 28 },
        { "K14", "SATURATE", { 890.0f, 240.0f }, 28 },
        { "K15", "COMPRESS", { 715.0f, 236.0f }, 64, true },
        { "K16", "OUTPUT", { 890.0f, 380.0f }, 30, false, true },
        { "K17", "LIMIT", { 890.0f, 515.0f }, 27 },
    };

    // BRIGHT takes the third column of the y 466 row, where LOW COMP and LO-MID COMP fill the
    // first two.
    p.buttons = {
        { "B01", "reset", "RESET", { 682.0f, 39.0f } },
        { "B02", "led", "BRIGHT", { 541.0f, 466.0f } },
    };

    p.segments = {
        { "S01", { 140.0f, 138.0f }, { "CLEAN", "WARM", "CRUNCH", "DIST", "FUZZ" }, 39.8f, 23.0f, 42.8f, 26.0f },
        { "S02", { 956.0f, 138.0f }, { "SMOOTH", "WARM", "HARD" }, 61.0f, 24.0f, 64.0f, 27.0f },
        { "S03", { 990.0f, 39.0f }, { "1X", "2X", "4X", "8X" }, 36.0f, 21.0f, 39.0f, 24.0f },
    };

    p.strips = {
        { "L01", { 321.0f, 540.0f }, 6, 9.0f },
        { "L02", { 431.0f, 540.0f }, 6, 9.0f },
        { "L03", { 890.0f, 590.0f }, 12, 7.5f },
    };

    p.meter = { { 996.0f, 1020.0f, 1044.0f }, 520.0f, 10.0f, 30 };

    // Each GR caption sits 16 pixels below its strip (540 to 556, 590 to 606). BASS takes p.accent
    // as the spec holds it, since this function never sets it.
    p.captions = {
        theme::brand ("BRAXO", { 30.0f, 34.0f }, theme::title),
        theme::brand ("BASS", { 124.0f, 34.0f }, p.accent),
        theme::smallPrint ("OVERSAMPLING", { 902.0f, 39.0f }, "RIGHT"),
        theme::smallPrint ("AMP TYPE", { 140.0f, 116.0f }),
        theme::smallPrint ("SATURATION", { 956.0f, 116.0f }),
        theme::smallPrint ("LOW GR", { 321.0f, 556.0f }),
        theme::smallPrint ("LO-MID GR", { 431.0f, 556.0f }),
        theme::smallPrint ("LIMIT GR", { 890.0f, 606.0f }),
    };

    p.grilles = { { 40.0f, 478.0f, 200.0f, 128.0f } };
    return p;
}
} // namespace assetgen
