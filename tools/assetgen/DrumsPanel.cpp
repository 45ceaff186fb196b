#include "Panels.h"
#include "Theme.h"

// The drums panel. A row of drum tabs under the header picks the drum; below it the signal runs
// left to right: EQ (cuts, mid bell, polarity), shape (tail and harshness), the compressor with
// its slam switch, drive and clip, and the output with its meters. Ids and labels follow the
// drums parameters.
namespace assetgen
{
PanelSpec drumsPanel()
{
    PanelSpec p;
    p.name = "drums";
    p.plugin = "BRAXO DRUMS";
    p.accent = juce::Colour (0xff5fe36e);
    p.ledColour = p.accent;
    p.ringDots = { 1.7f, 1.9f, 2.6f };

    p.sections = {
        { "EQ", { 22.0f, 122.0f, 230.0f, 502.0f } },
        { "SHAPE", { 260.0f, 122.0f, 230.0f, 502.0f } },
        { "COMPRESSOR", { 498.0f, 122.0f, 240.0f, 502.0f } },
        { "DRIVE", { 746.0f, 122.0f, 150.0f, 502.0f } },
        { "OUTPUT", { 904.0f, 122.0f, 174.0f, 502.0f } },
    };

    p.knobs = {
        { "K01", "LOW CUT", { 80.0f, 214.0f }, 27 },
        { "K02", "HIGH CUT", { 194.0f, 214.0f }, 27 },
        { "K03", "MID", { 80.0f, 380.0f }, 31, false, true },
        { "K04", "MID FREQ", { 194.0f, 380.0f }, 27 },
        { "K05", "TIGHT", { 318.0f, 214.0f }, 31 },
        { "K06", "FREQ", { 432.0f, 214.0f }, 25 },
        { "K07", "SMOOTH", { 318.0f, 380.0f }, 31 },
        { "K08", "FREQ", { 432.0f, 380.0f }, 25 },
        { "K09", "COMP", { 618.0f, 292.0f }, 64, true },
        { "K10", "DRIVE", { 821.0f, 214.0f }, 27 },
        { "K11", "CLIP", { 821.0f, 380.0f }, 27 },
        { "K12", "OUTPUT", { 991.0f, 214.0f }, 31 },
    };

    p.buttons = {
        { "B01", "reset", "RESET", { 682.0f, 39.0f } },
    };

    // Seven tabs across the panel; SN BTM has none. The ids leave B04 to it.
    const char* tabs[] { "KICK", "SNARE", "TOM", "HAT", "OH", "ROOM", "BUS" };
    const char* tabIds[] { "B02", "B03", "B05", "B06", "B07", "B08", "B09" };

    for (int i = 0; i < 7; ++i)
        p.buttons.push_back ({ tabIds[i], "tab", tabs[i], { 100.0f + 150.0f * (float) i, 97.0f }, { 120.0f, 30.0f } });

    p.buttons.push_back ({ "B10", "led", "SLAM", { 618.0f, 540.0f }, { 90.0f, 28.0f } });
    p.buttons.push_back ({ "B11", "led", juce::String (juce::CharPointer_UTF8 ("\xc3\x98 PHASE")), { 137.0f, 540.0f }, { 90.0f, 28.0f } });

    p.segments = {
        { "S01", { 990.0f, 39.0f }, { "1X", "2X", "4X", "8X" }, 36.0f, 21.0f, 39.0f, 24.0f },
    };

    p.strips = { { "L01", { 821.0f, 468.0f }, 12, 8.0f, StripLamp::ledColour } };

    p.meter = { { 967.0f, 991.0f, 1015.0f }, 582.0f, 9.0f, 30, false };

    p.captions = {
        theme::brand ("BRAXO", { 30.0f, 34.0f }, theme::title),
        theme::brand ("DRUMS", { 124.0f, 34.0f }, p.accent),
        theme::smallPrint ("OVERSAMPLING", { 902.0f, 39.0f }, "RIGHT"),
        theme::smallPrint ("CLIPPING", { 821.0f, 486.0f }),
    };

    p.grilles = { { 280.0f, 472.0f, 190.0f, 132.0f }, { 762.0f, 506.0f, 118.0f, 98.0f } };
    return p;
}
} // namespace assetgen
