#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The state a host stores for a plug-in: its parameter tree as single-line XML in JUCE's binary
// wrapper (magic "VC2!", the text's byte count, the text, a terminating zero). The root tag is
// the tree's type. Modules with host programs add their program index as the root property
// "preset".

void savePluginState (juce::AudioProcessorValueTreeState& parameters, int currentProgram,
                      juce::MemoryBlock& destination);

// Restores parameters and program from a blob. Anything that is not a blob of this plug-in's
// state type leaves both as they were; a program index outside 0..numPrograms-1 is clamped.
void restorePluginState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes,
                         int numPrograms, std::atomic<int>& currentProgram);

// The pieces, for a module whose state carries no program index.
void writeStateBlob (const juce::ValueTree& state, juce::MemoryBlock& destination);

// The blob's tree when it is a whole, well-formed blob whose root tag is `stateType` in any
// letter case (the tree then takes the type exactly as given); an invalid tree otherwise, also
// for a blob shorter than the text its length announces, a text cut off before its last '>' or one
// with more tags than any state has.
juce::ValueTree readStateBlob (const void* data, int sizeInBytes, const juce::Identifier& stateType);

// Makes `tree` the live parameter state. Values that are not finite are dropped first (those
// parameters keep their current values); finite values out of range are clamped by the
// parameters themselves; a parameter the tree lacks takes its default (the parameter state's
// rule, as for a state saved before that parameter existed).
void restoreParameterTree (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree);
