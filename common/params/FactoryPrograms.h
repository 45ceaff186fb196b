#pragma once

#include "params/ParameterValue.h"

#include <atomic>
#include <vector>

// The host's program calls over a table of factory presets. A preset record has a `name`, and a
// free function `parameterValues (record)` next to it (found by argument lookup) lists the
// values it sets, in the order the host should see them change.

// Any index lands in the table: negative ones on the first program, large ones on the last.
inline int clampProgramIndex (int index, int numPrograms) noexcept
{
    return juce::jlimit (0, juce::jmax (0, numPrograms - 1), index);
}

// Empty outside the table, a negative index included.
template <typename Preset>
juce::String programName (const std::vector<Preset>& presets, int index)
{
    if (index < 0 || (size_t) index >= presets.size())
        return {};

    return presets[(size_t) index].name;
}

// Loads a preset and makes it the current program. The index is stored before any parameter
// moves, so whatever reacts to the parameter changes already sees the new program.
template <typename Preset>
void loadProgram (juce::AudioProcessorValueTreeState& parameters, const std::vector<Preset>& presets, int index,
                  std::atomic<int>& currentProgram)
{
    if (presets.empty())
        return;

    index = clampProgramIndex (index, (int) presets.size());
    currentProgram.store (index);
    applyParameterValues (parameters, parameterValues (presets[(size_t) index]));
}
