/*
 * Holds the expected contents of each module's panel layout as a constant table and looks a row up
 * by module name. Each row lists knob count, hero knob, buttons, selectors with their cell labels,
 * LED strips, and the display, caption and image counts the layout tests compare against.
 */
#include "LayoutRows.h"

namespace panel_tests
{
namespace
{
// Shared by every module whose selector lists the four oversampling cells.
const juce::StringArray oversampling { "1X", "2X", "4X", "8X" };

// Each row's last three numbers fill displays, captions and images, in that order. Button ids need
// not be contiguous: the drums row lists ten buttons with no B04, and the layout test compares the
// layout's button count against ten.
const LayoutRow rows[] {
    { "bass", 17, "K15",
      { { "B01", "reset", "RESET" }, { "B02", "led", "BRIGHT" } },
      { { "S01", "ampType", { "CLEAN", "WARM", "CRUNCH", "DIST", "FUZZ" } },
        { "S02", "satMode", { "SMOOTH", "WARM", "HARD" } },
        { "S03", "oversampling", oversampling } },
      { { "L01", 6 }, { "L02", 6 }, { "L03", 12 } },
      19, 67, 24 },
    { "vocals", 14, "K11",
      { { "B01", "reset", "RESET" } },
      { { "S01", "highMode", { "AIR", "PRES", "BRT" } },
        { "S02", "lowShelf", { "PEAK", "SHELF" } },
        { "S03", "pushMode", { "SMOOTH", "PUNCH", "AGGRO" } },
        { "S04", "satMode", { "TAPE", "TUBE", "EDGE" } },
        { "S05", "oversampling", oversampling } },
      { { "L01", 12 }, { "L02", 12 }, { "L03", 12 } },
      16, 63, 27 },
    { "guitars", 14, "K11",
      { { "B01", "reset", "RESET" } },
      { { "S01", "highPres", { "TOP", "PRES" } },
        { "S02", "lowShelf", { "PEAK", "SHELF" } },
        { "S03", "satMode", { "TAPE", "TUBE", "INFLATE" } },
        { "S04", "oversampling", oversampling } },
      { { "L01", 12 }, { "L02", 12 }, { "L03", 12 } },
      16, 58, 25 },
    { "drums", 12, "K09",
      { { "B01", "reset", "RESET" }, { "B02", "tab", "KICK" }, { "B03", "tab", "SNARE" }, { "B05", "tab", "TOM" },
        { "B06", "tab", "HAT" }, { "B07", "tab", "OH" }, { "B08", "tab", "ROOM" }, { "B09", "tab", "BUS" },
        { "B10", "led", "SLAM" }, { "B11", "led", "\xc3\x98 PHASE" } },
      { { "S01", "oversampling", oversampling } },
      { { "L01", 12 } },
      14, 54, 19 },
};
} // namespace

const LayoutRow* layoutRow (const juce::String& module)
{
    // An exact, case-sensitive name match, and the first row wins.
    for (const auto& row : rows)
        if (module == row.module)
            return &row;

    // Callers must check for null; row() in the layout test turns it into a thrown error.
    return nullptr;
}
} // namespace panel_tests
