#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace host
{
// JUCE's VST3 client appends its own data to the processor's blob in the component state:
// [int64 zero][private data: a ValueTree "JUCEPrivateData" with the bool "Bypass"][int64 size of
// the private data]["JUCEPrivateData" (15 bytes, no terminator)]. Offsets of each part, the
// processor's blob being everything before `zero`.
struct ClientTrailer
{
    static constexpr size_t markerSize = 15;

    size_t zero;
    size_t privateData;
    size_t privateSize;
    size_t sizeField;
    size_t marker;
};

// The trailer of a component state whose fields all fit, or nothing.
std::optional<ClientTrailer> findClientTrailer (const juce::MemoryBlock& component);

// The bypass the plug-in saved in its trailer (false when it wrote none).
bool savedBypass (juce::AudioPluginInstance& instance);
} // namespace host
