#pragma once

// State blobs whose text announces UTF-8 continuation bytes that never come. A decoder that
// trusts the lead byte steps over the text's terminating zero and reads whatever memory follows,
// so each blob is built as raw bytes (never through juce::String, which would mend or refuse
// them) and in several lengths, so that the text's copy ends at different places of its block.

#include <juce_core/juce_core.h>

#include <string>
#include <utility>
#include <vector>

namespace broken_utf8
{
// A blob as JUCE's binary wrapper frames it: magic, a length field, the bytes, a zero. The length
// field is the text's byte count unless `lengthField` names another.
inline juce::MemoryBlock wrap (const std::string& text, int lengthField = -1)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (lengthField < 0 ? (int) text.size() : lengthField);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The text of a blob the plug-in wrote itself.
inline std::string textOf (const juce::MemoryBlock& blob)
{
    const auto* bytes = static_cast<const char*> (blob.getData());
    return { bytes + 8, (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) };
}

using NamedBlobs = std::vector<std::pair<std::string, juce::MemoryBlock>>;

// Broken variants of a whole, valid blob of a module: a lead byte
// missing one, two or three continuation bytes at the very end of the text, right before its
// final '>', and inside a parameter's value; a length field that ends inside a character; and
// short texts of the blob's root tag, of every length modulo 16, with the broken character
// before their '>'.
inline NamedBlobs blobsFrom (const juce::MemoryBlock& valid)
{
    const auto text = textOf (valid);
    const auto root = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    const auto rootTag = root != nullptr ? root->getTagName().toStdString() : std::string ("x");
    const auto firstValue = text.find ("value=\"") + 7;
    const std::pair<const char*, const char*> leads[] { { "2-byte lead", "\xC3" }, { "3-byte lead", "\xE2" },
                                                        { "3-byte lead + 1", "\xE2\x82" }, { "4-byte lead", "\xF0" },
                                                        { "4-byte lead + 2", "\xF0\x9F\x8E" } };
    NamedBlobs blobs;
    for (const auto& [name, lead] : leads)
    {
        const std::string what (name);
        blobs.push_back ({ what + " at the end", wrap (text + lead) });
        blobs.push_back ({ what + " before the final '>'", wrap (text.substr (0, text.size() - 1) + lead + ">") });
        blobs.push_back ({ what + " inside a value", wrap (text.substr (0, firstValue) + lead + text.substr (firstValue)) });

        for (size_t padding = 0; padding < 16; ++padding)
        {
            const auto shortText = "<" + rootTag + std::string (padding, ' ') + lead + ">";
            blobs.push_back ({ what + " in a " + std::to_string (shortText.size()) + "-byte text", wrap (shortText) });
        }
    }

    // A whole character in the bytes, but the length field ends right after its lead byte.
    const auto withCharacter = text.substr (0, text.size() - 1) + "\xC3\xA9>";
    blobs.push_back ({ "length field ending inside a character", wrap (withCharacter, (int) withCharacter.size() - 2) });
    return blobs;
}
} // namespace broken_utf8
