/*
 * Saves and restores the drums' state as a bare parameter tree blob. On restore, the tree read
 * from the blob has any SN BTM drum rewritten to SNARE before the values are applied.
 */
#include "DrumsState.h"
#include "params/PluginState.h"

#include <cmath>

namespace braxo
{
namespace
{
constexpr int snareBottom = 2;
constexpr double snare = 1.0;
} // namespace

void saveDrumsState (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination)
{
    writeStateBlob (parameters.copyState(), destination);
}

void mapSnareBottomToSnare (juce::ValueTree& tree)
{
    auto drum = tree.getChildWithProperty ("id", "drum");
    if (! drum.isValid())
        return;

    // The value is read as a double from whatever the blob holds. For example, 2.0 and 2.3 both
    // round to 2 and become 1.0 (SNARE), while 2.6 rounds to 3 and is left alone.
    const auto value = (double) drum.getProperty ("value");
    // The range test keeps the rounding defined for any number a blob may hold.
    if (std::isfinite (value) && std::abs (value) < 1.0e6 && juce::roundToInt (value) == snareBottom)
        drum.setProperty ("value", snare, nullptr);
}

void restoreDrumsState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    auto tree = readStateBlob (data, sizeInBytes, parameters.state.getType());
    if (! tree.isValid())
        return;

    // The mapping is done on the tree before the restore, so the "drum" parameter never takes the
    // SN BTM value, not even briefly.
    mapSnareBottomToSnare (tree);
    restoreParameterTree (parameters, tree);
}
} // namespace braxo
