#include "DrumStartingPoint.h"

namespace braxo
{
DrumStartingPoint drumStartingPoints (unsigned int drum) noexcept
{
    // lowCut, highCut, mid, midFreq, tight, tightFreq, smooth, smoothFreq, comp, slam, drive, clip, output
    static constexpr DrumStartingPoint table[] {
        { 30.0f, 22000.0f, -3.0f, 400.0f, 0.4f, 80.0f, 0.2f, 6000.0f, 0.35f, false, 0.2f, 0.2f, 0.0f },   // KICK
        { 80.0f, 18000.0f, -2.0f, 550.0f, 0.3f, 200.0f, 0.3f, 6000.0f, 0.4f, false, 0.25f, 0.25f, 0.0f }, // SNARE
        { 180.0f, 18000.0f, -3.0f, 450.0f, 0.0f, 200.0f, 0.3f, 7000.0f, 0.35f, false, 0.15f, 0.1f, -3.0f }, // SN BTM
        { 50.0f, 16000.0f, -3.0f, 500.0f, 0.3f, 120.0f, 0.2f, 5000.0f, 0.3f, false, 0.2f, 0.15f, 0.0f },  // TOM
        { 300.0f, 22000.0f, -2.0f, 900.0f, 0.0f, 120.0f, 0.4f, 8000.0f, 0.2f, false, 0.1f, 0.0f, 0.0f },  // HAT
        { 150.0f, 22000.0f, -2.0f, 600.0f, 0.0f, 120.0f, 0.35f, 7000.0f, 0.25f, false, 0.1f, 0.1f, 0.0f }, // OH
        { 80.0f, 14000.0f, -3.0f, 500.0f, 0.2f, 150.0f, 0.3f, 5000.0f, 0.45f, true, 0.3f, 0.2f, 0.0f },   // ROOM
        { 20.0f, 22000.0f, 0.0f, 1000.0f, 0.2f, 80.0f, 0.2f, 7000.0f, 0.3f, false, 0.15f, 0.3f, 0.0f },   // BUS
    };
    return table[drum < 7u ? drum : 7u];
}
} // namespace braxo
