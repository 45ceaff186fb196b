#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace braxo
{
// The drums keep no program index: the blob is the parameter tree alone.
void saveDrumsState (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination);

// Restores the saved values as they are (no starting point is loaded), except that a saved
// SN BTM comes back as SNARE, the tab the panel shows in its place. Properties the drums do not
// know stay in the tree; a parameter the blob lacks takes its layout default (the parameter
// state's rule), so a project restores the same whatever the instance held before. Anything
// that is not a whole drums state changes nothing.
void restoreDrumsState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);

// The SN BTM to SNARE mapping on a tree read from a blob.
void mapSnareBottomToSnare (juce::ValueTree& tree);
} // namespace braxo
