#pragma once

#include <array>

namespace braxo
{
// The drums the panel's tabs show, by "drum" index, in tab order. SN BTM (2) has no tab: it is
// reached only from the host, and stepping from it moves as if from SNARE.
inline constexpr std::array<int, 7> tabDrums { 0, 1, 3, 4, 5, 6, 7 };

// The drum `step` tabs away from `drum`, cycling over the seven tabs in either direction.
int stepDrum (int drum, int step) noexcept;
} // namespace braxo
