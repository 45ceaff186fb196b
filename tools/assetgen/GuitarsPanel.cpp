#include "Panels.h"
#include "Theme.h"

// The guitars panel. Signal flow runs left to right: input and the cut filters, the three-band
// EQ with its two shape switches, the dynamics (the compressor as the hero, de-harsh and chug
// with their reduction strips under them), and the output stage (saturation, level, limiter,
// meters). Ids and labels follow the guitars parameters.
namespace assetgen
{
PanelSpec guitarsPanel()
{
    PanelSpec p;
    p.name = "guitars";
    p.plugin = "BRAXO GUITARS";
    p.accent = juce::Colour (0xffff3b30);

    p.sections = {
        { "INPUT", { 22.0f, 82.0f, 150.0f, 542.0f } },
        { "EQUALIZER", { 180.0f, 82.0f, 366.0f, 542.0f } },
        { "DYNAMICS", { 554.0f, 82.0f, 272.0f, 542.0f } },
        { "OUTPUT", { 834.0f, 82.0f, 244.0f, 542.0f } },
    };

    p.knobs = {
        { "K01", "INPUT", { 97.0f, 200.0f }, 30, false, true },
        { "K02", "HI CUT", { 97.0f, 355.0f }, 24 },
        { "K03", "LO CUT", { 97.0f, 500.0f }, 24 },
        { "K04", "LOW", { 243.0f, 168.0f }, 28, false, true },
        { "K07", "LOW FREQ", { 243.0f, 318.0f }, 27 },
        { "K05", "MID", { 363.0f, 168.0f }, 28, false, true },
        { "K08", "MID TONE", { 363.0f, 318.0f }, 27 },
        { "K06", "HIGH", { 483.0f, 168.0f }, 28, false, true },
        { "K09", "DE-HARSH", { 628.0f, 470.0f }, 27 },
        { "K10", "CHUG", { 752.0f, 470.0f }, 27 },
        { "K12", "SATURATE", { 890.0f, 240.0f }, 28 },
        { "K13", "OUTPUT", { 890.0f, 385.0f }, 31, false, true },
        { "K14", "LIMIT", { 890.0f, 515.0f }, 27 },
        { "K11", "COMPRESS", { 690.0f, 236.0f }, 64, true },
    };

    p.buttons = {
        { "B01", "reset", "RESET", { 682.0f, 39.0f } },
    };

    // Each band's switch sits in its own column: the low band's shape under its frequency,
    // the high band's character where the other bands have their frequency.
    p.segments = {
        { "S01", { 483.0f, 318.0f }, { "TOP", "PRES" }, 39.5f, 24.0f, 42.5f, 27.0f },
        { "S02", { 243.0f, 440.0f }, { "PEAK", "SHELF" }, 44.0f, 24.0f, 47.0f, 27.0f },
        { "S03", { 956.0f, 138.0f }, { "TAPE", "TUBE", "INFLATE" }, 54.67f, 24.0f, 57.67f, 27.0f },
        { "S04", { 990.0f, 39.0f }, { "1X", "2X", "4X", "8X" }, 36.0f, 21.0f, 39.0f, 24.0f },
    };

    p.strips = {
        { "L01", { 628.0f, 548.0f }, 12, 8.0f },
        { "L02", { 752.0f, 548.0f }, 12, 8.0f },
        { "L03", { 890.0f, 590.0f }, 12, 7.5f },
    };

    p.meter = { { 996.0f, 1020.0f, 1044.0f }, 520.0f, 10.0f, 30 };

    p.captions = {
        theme::brand ("BRAXO", { 30.0f, 34.0f }, theme::title),
        theme::brand ("GUITARS", { 124.0f, 34.0f }, p.accent),
        theme::smallPrint ("OVERSAMPLING", { 902.0f, 39.0f }, "RIGHT"),
        theme::smallPrint ("SATURATION", { 956.0f, 116.0f }),
        theme::smallPrint ("DE-HARSH GR", { 628.0f, 564.0f }),
        theme::smallPrint ("CHUG GR", { 752.0f, 564.0f }),
        theme::smallPrint ("LIMIT GR", { 890.0f, 606.0f }),
    };

    p.grilles = { { 320.0f, 424.0f, 206.0f, 182.0f } };
    return p;
}
} // namespace assetgen
