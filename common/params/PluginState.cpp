#include "params/PluginState.h"
#include "params/FactoryPrograms.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
const juce::Identifier presetProperty { "preset" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

// JUCE's VST3 client maps an index outside the program list to the nearest program and selects
// it right after a restore, which would load that preset over the restored parameters; an index
// inside the table is left alone.
int restoredProgram (const juce::ValueTree& tree, int numPrograms)
{
    const auto stored = (double) tree.getProperty (presetProperty, 0);
    if (! std::isfinite (stored))
        return 0;

    return clampProgramIndex ((int) juce::jlimit (-1.0, (double) numPrograms, stored), numPrograms);
}

constexpr juce::uint32 blobMagic = 0x21324356; // "VC2!"

// The text of a blob, framed as JUCE's getXmlFromBinary reads it (size above 8, the magic number,
// a positive length), kept as text so it can be checked before parsing. The blob must hold all the
// text its length announces, and the text no zero byte: JUCE would read what there is, up to the
// first zero, and a blob with bytes cut out of its middle (a damaged project), whose terminating
// zero then falls inside the announced text, still parses more often than not, with the values
// around the cut run together. Bytes that are not UTF-8 are no text: JUCE's string walks a lead
// byte's continuation bytes without looking, so a character cut short would carry every later step
// past the terminating zero and off the end of the string.
juce::String blobText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != blobMagic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0 || length > sizeInBytes - 8)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    if (std::memchr (text, 0, (size_t) length) != nullptr || ! juce::CharPointer_UTF8::isValidString (text, length))
        return {};

    return juce::String::fromUTF8 (text, length);
}

// JUCE's parser quietly closes whatever the text leaves open, so a blob cut off inside the root's
// start tag would load as a state without parameters; a whole document ends with the '>' of its
// root. The parser also recurses once per nesting level: a state has a few dozen tags, and a cap
// on their number keeps a hostile blob from exhausting the stack.
bool isWhole (const juce::String& text)
{
    constexpr int maxTags = 1024;

    if (! text.trimEnd().endsWithChar ('>'))
        return false;

    int tags = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && ++tags > maxTags)
            return false;

    return true;
}
} // namespace

void writeStateBlob (const juce::ValueTree& state, juce::MemoryBlock& destination)
{
    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

juce::ValueTree readStateBlob (const void* data, int sizeInBytes, const juce::Identifier& stateType)
{
    const auto text = blobText (data, sizeInBytes);
    if (! isWhole (text))
        return {};

    const auto xml = juce::parseXML (text);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return {};

    // Adopt the exact type so a tag in other letter case does not leak into later saves.
    juce::ValueTree tree (stateType);
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);
    return tree;
}

void restoreParameterTree (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree)
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();

    for (auto child : tree)
    {
        auto* current = parameters.getRawParameterValue (child.getProperty (idProperty).toString());
        if (current == nullptr || ! child.hasProperty (valueProperty))
            continue;

        const auto value = (double) child.getProperty (valueProperty);
        if (! std::isfinite (value))
            child.setProperty (valueProperty, current->load(), nullptr);
        else if (std::abs (value) > largest)
            child.setProperty (valueProperty, juce::jlimit (-largest, largest, value), nullptr); // still a float
    }

    parameters.replaceState (tree);
}

void savePluginState (juce::AudioProcessorValueTreeState& parameters, int currentProgram,
                      juce::MemoryBlock& destination)
{
    auto state = parameters.copyState();
    state.setProperty (presetProperty, currentProgram, nullptr);
    writeStateBlob (state, destination);
}

void restorePluginState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes,
                         int numPrograms, std::atomic<int>& currentProgram)
{
    const auto tree = readStateBlob (data, sizeInBytes, parameters.state.getType());
    if (! tree.isValid())
        return;

    currentProgram.store (restoredProgram (tree, numPrograms));
    restoreParameterTree (parameters, tree);
}
