/*
 * Finds the VST3 client's trailer in a plug-in's component state and reads the bypass flag stored
 * there. It works backwards from the end of the blob. The fixed-size marker and the 8-byte size
 * field come first, and those two fix where the private data and the leading zero field must lie.
 * savedBypass builds on findClientTrailer and parses the private data as a ValueTree.
 */
#include "ClientTrailer.h"
#include "ComponentState.h"

#include <cstring>

namespace host
{
std::optional<ClientTrailer> findClientTrailer (const juce::MemoryBlock& component)
{
    const auto n = component.getSize();
    const auto* bytes = static_cast<const char*> (component.getData());
    // The 16 extra bytes are the two int64 fields. Without them, the offsets worked out below
    // could go below zero.
    if (n < ClientTrailer::markerSize + 16 || std::memcmp (bytes + n - ClientTrailer::markerSize, "JUCEPrivateData", ClientTrailer::markerSize) != 0)
        return {};

    ClientTrailer t {};
    t.marker = n - ClientTrailer::markerSize;
    t.sizeField = t.marker - 8;
    t.privateSize = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + t.sizeField);
    // This keeps room for the 8-byte zero field ahead of the private data. For example, a 100-byte
    // blob gives marker 85 and sizeField 77. A size of 40 then puts privateData at 37 and zero at
    // 29. Any size above 69 is refused.
    if (t.privateSize > t.sizeField - 8)
        return {};
    t.privateData = t.sizeField - t.privateSize;
    t.zero = t.privateData - 8;
    return t;
}

bool savedBypass (juce::AudioPluginInstance& instance)
{
    const auto component = componentState (instance);
    const auto trailer = findClientTrailer (component);
    // A blob without a readable trailer counts as not bypassed.
    if (! trailer)
        return false;
    const auto tree = juce::ValueTree::readFromData (static_cast<const char*> (component.getData()) + trailer->privateData,
                                                     trailer->privateSize);
    // A tree that fails to parse, or has no "Bypass" property, also reads as false.
    return (bool) tree.getProperty ("Bypass", false);
}
} // namespace host
