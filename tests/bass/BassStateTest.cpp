/*
 * Tests how BraxoBassProcessor saves and restores its state blob. It covers the byte layout of a
 * default save, exact round trips of parameters and program, clamping of a stored program index
 * and root tags in other letter case. It also covers hostile values and foreign, truncated or
 * randomly damaged input. Helpers read the length field of the 8-byte header, pull out the XML
 * text, wrap arbitrary text as a blob and re-save an edited root. Each BassState test starts from
 * a SetUp state that matches neither the defaults nor any preset, so any change a restore makes
 * shows; the loops call SetUp again to reset between cases.
 */
#include "BraxoBassProcessor.h"
#include "BassParameters.h"
#include "BrokenUtf8Blobs.h"
#include "FiniteOutput.h"
#include "ProgramChecks.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <iostream>

namespace
{
using program_checks::normalisedValues;
using program_checks::saveState;
using program_checks::set;

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

// Reads the four bytes after the magic as a little-endian length, so the blob must hold at least 8
// bytes. A 500-byte saved blob stores 491 here: 8 header bytes, 491 bytes of text and one
// terminating zero.
juce::uint32 lengthField (const juce::MemoryBlock& blob)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (blob.getData()) + 4);
}

juce::String xmlText (const juce::MemoryBlock& blob)
{
    // Takes exactly lengthField bytes after the header, which leaves the terminating zero out.
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) lengthField (blob));
}

// Wraps any text the way a blob carries it, byte by byte, so tests can hand over text the
// plug-in would never write itself.
juce::MemoryBlock blobOf (const juce::String& text)
{
    return broken_utf8::wrap (text.toStdString());
}

// A saved blob with its root element edited.
juce::MemoryBlock edited (const juce::MemoryBlock& blob, const std::function<void (juce::XmlElement&)>& edit)
{
    // The stored text must parse, since the result is dereferenced. copyXmlToBinary writes the
    // edited root back in the same header layout with a matching length field.
    auto xml = juce::parseXML (xmlText (blob));
    edit (*xml);
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

float rawValue (BraxoBassProcessor& processor, const char* id)
{
    // Reads the plain, unnormalised value from the atomic that getRawParameterValue exposes.
    return processor.apvts.getRawParameterValue (id)->load();
}

class BassState : public testing::Test
{
protected:
    // A state that differs from the defaults and from every preset.
    void SetUp() override
    {
        processor.applyPreset (4);
        set (processor.apvts, "mid", -5.5f);
        set (processor.apvts, "oversampling", 1.0f);
    }

    // Delegates to outputStaysFinite at 48 kHz with 512-sample blocks.
    bool processesFiniteAudio() { return outputStaysFinite (processor, 48000.0, 512, 0.2); }

    BraxoBassProcessor processor;
};

TEST (BassStateBlob, DefaultBlobLayout)
{
    BraxoBassProcessor processor;
    const auto blob = saveState (processor);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());
    std::cout << "default state blob: " << blob.getSize() << " bytes" << std::endl;

    // Room for the 8 header bytes, at least one character of text and the terminating zero.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length counts only the text: the total size minus the 8 header bytes and the trailing
    // zero.
    EXPECT_EQ (lengthField (blob), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);
    // No zero byte appears inside the text, so the one at the end is the only terminator.
    EXPECT_EQ (std::memchr (bytes + 8, 0, blob.getSize() - 9), nullptr);

    const auto text = xmlText (blob);
    EXPECT_FALSE (text.containsAnyOf ("\r\n\t"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <BraxoBass preset=\"0\">")) << text;

    // One PARAM per parameter (in the tree's own order), each at its default.
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), (int) bbass::parameterIds.size());
    for (auto* id : bbass::parameterIds)
    {
        const auto* param = xml->getChildByAttribute ("id", id);
        ASSERT_NE (param, nullptr) << id;
        EXPECT_EQ (param->getTagName(), "PARAM");
        auto* p = processor.apvts.getParameter (id);
        // The stored value is in plain units, so it is compared with the normalised default put
        // through convertFrom0to1.
        EXPECT_EQ ((float) param->getDoubleAttribute ("value"), p->convertFrom0to1 (p->getDefaultValue())) << id;
    }
}

TEST_F (BassState, RoundTripKeepsParametersAndProgram)
{
    processor.applyPreset (3);
    set (processor.apvts, "lowMidFreq", 777.0f);
    const auto blob = saveState (processor);

    BraxoBassProcessor fresh;
    restore (fresh, blob);
    EXPECT_EQ (fresh.getCurrentProgram(), 3);
    EXPECT_EQ (normalisedValues (fresh), normalisedValues (processor));
    // The re-save must match the blob byte for byte, so a load neither adds nor loses anything.
    EXPECT_EQ (saveState (fresh), blob);
}

TEST_F (BassState, RestoredProgramIndexLandsInTheTable)
{
    BraxoBassProcessor source;
    source.applyPreset (2);
    set (source.apvts, "low", 7.5f);
    const auto saved = saveState (source);

    struct Case { const char* stored; int program; };
    // Stored indices are read as numbers and clamped to 0 to 7. For example, 99 and 1e300 give 7,
    // while -4 and -2147483649 give 0. A missing attribute, or text such as nan, inf or abc, gives
    // 0.
    const Case cases[] { { "5", 5 }, { "99", 7 }, { "8", 7 }, { "-4", 0 }, { nullptr, 0 }, { "nan", 0 },
                         { "inf", 0 }, { "abc", 0 }, { "1e300", 7 }, { "-2147483649", 0 } };

    for (const auto& c : cases)
    {
        SetUp();
        restore (processor, edited (saved, [&] (juce::XmlElement& root) {
                     if (c.stored == nullptr)
                         root.removeAttribute ("preset");
                     else
                         root.setAttribute ("preset", c.stored);
                 }));
        EXPECT_EQ (processor.getCurrentProgram(), c.program) << (c.stored ? c.stored : "(missing)");
        // Whatever the index says, parameter values come from the PARAM children, not from the
        // preset table.
        EXPECT_EQ (normalisedValues (processor), normalisedValues (source)) << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F (BassState, RootTagInOtherLetterCaseIsAccepted)
{
    BraxoBassProcessor source;
    source.applyPreset (6);
    const auto saved = saveState (source);

    for (const char* tag : { "braxobass", "BRAXOBASS" })
    {
        SetUp();
        restore (processor, edited (saved, [&] (juce::XmlElement& root) { root.setTagName (tag); }));
        EXPECT_EQ (processor.getCurrentProgram(), 6) << tag;
        EXPECT_EQ (normalisedValues (processor), normalisedValues (source)) << tag;
        // Saving writes the root tag in its usual case again.
        EXPECT_TRUE (xmlText (saveState (processor)).contains ("<BraxoBass ")) << tag;
    }
}

// Values from a blob reach the audio thread: nothing that is not a finite number gets through,
// and the parameters clamp the rest to their ranges.
TEST_F (BassState, HostileValuesNeverReachTheParameters)
{
    BraxoBassProcessor source;
    source.applyPreset (2);
    const auto saved = saveState (source);

    struct Case { const char* id; const char* value; float expected; bool keepsCurrent; };
    // For keepsCurrent cases, non-finite text is skipped and the SetUp value must survive. The
    // other cases expect the listed value; finite numbers are clamped to the parameter's range,
    // for example mid 1e39 becomes 12 and hiCut -5000 becomes 1000.
    const Case cases[] {
        { "mid", "nan", 0.0f, true },       { "mid", "inf", 0.0f, true },        { "mid", "-inf", 0.0f, true },
        { "output", "NaN", 0.0f, true },    { "mid", "1e39", 12.0f, false },     { "mid", "-1e39", -12.0f, false },
        { "hiCut", "-5000", 1000.0f, false }, { "loCut", "3e38", 300.0f, false }, { "ampType", "17", 4.0f, false },
        { "satMode", "-3", 0.0f, false },   { "bright", "0.7", 1.0f, false },    { "input", "junk", 0.0f, false },
        { "lowFreq", "", 40.0f, false },
    };

    for (const auto& c : cases)
    {
        SetUp();
        // Read after SetUp and before the restore, for the cases whose value must stay.
        const auto current = rawValue (processor, c.id);
        restore (processor, edited (saved, [&] (juce::XmlElement& root) {
                     for (auto* param : root.getChildIterator())
                         if (param->getStringAttribute ("id") == c.id)
                             param->setAttribute ("value", c.value);
                 }));

        const auto expected = c.keepsCurrent ? current : c.expected;
        EXPECT_EQ (rawValue (processor, c.id), expected) << c.id << " = \"" << c.value << "\"";
        for (auto* id : bbass::parameterIds)
        {
            EXPECT_TRUE (std::isfinite (rawValue (processor, id))) << id;
            // Every other parameter must equal the source, so one bad value does not stop the rest
            // from loading.
            if (std::strcmp (id, c.id) != 0)
                EXPECT_EQ (rawValue (processor, id), rawValue (source, id)) << c.id << " case, " << id;
        }
    }
    EXPECT_TRUE (processesFiniteAudio());
}

// Anything that is not a blob of this plug-in leaves parameters and program as they were.
TEST_F (BassState, ForeignOrBrokenBlobsChangeNothing)
{
    BraxoBassProcessor source;
    source.applyPreset (1);
    const auto saved = saveState (source);
    const auto savedText = xmlText (saved);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> blobs;
    blobs.push_back ({ "empty", {} });
    // The 8 header bytes with no text at all.
    blobs.push_back ({ "header only", juce::MemoryBlock (saved.getData(), 8) });
    blobs.push_back ({ "length 0", saved });
    // Zeroing bytes 4 to 7 makes the length field say there is no text.
    std::memset (static_cast<char*> (blobs.back().second.getData()) + 4, 0, 4);
    blobs.push_back ({ "length with top bit", saved });
    // Byte 7 is the top byte of the little-endian length, so the length becomes far larger than
    // the blob.
    static_cast<juce::uint8*> (blobs.back().second.getData())[7] = 0x80;
    blobs.push_back ({ "other magic", saved });
    static_cast<char*> (blobs.back().second.getData())[0] = 'X';
    // Well-formed text whose root tag belongs to a different plug-in.
    blobs.push_back ({ "vocals root", blobOf (savedText.replace ("BraxoBass", "BraxoVocals")) });
    blobs.push_back ({ "host wrapper", blobOf ("<VST3PluginState><IComponent>AAAA</IComponent></VST3PluginState>") });
    blobs.push_back ({ "unclosed root", blobOf ("<BraxoBass preset=\"2\"><PARAM id=\"mid\" value=\"3\"/>") });
    blobs.push_back ({ "plain text", blobOf ("preset=2 mid=3") });
    blobs.push_back ({ "cut inside the root tag", blobOf ("<?xml version=\"1.0\"?> <BraxoBass preset=\"2\"") });
    // 200000 levels of nesting inside an otherwise valid root.
    blobs.push_back ({ "deeply nested", blobOf ("<BraxoBass>" + juce::String::repeatedString ("<a>", 200000)
                                                + juce::String::repeatedString ("</a>", 200000) + "</BraxoBass>") });

    // A fixed seed keeps the random blobs the same on every run.
    juce::Random random (12345);
    for (const int size : { 1, 5, 9, 64, 1000, 70000 })
    {
        juce::MemoryBlock noise ((size_t) size);
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        blobs.push_back ({ "random " + juce::String (size), noise });

        juce::MemoryOutputStream withHeader;
        // A header in the saved layout, with a length field equal to the size of the noise that
        // follows it.
        withHeader.writeInt (0x21324356);
        withHeader.writeInt (size);
        withHeader << noise;
        blobs.push_back ({ "magic + random " + juce::String (size), withHeader.getMemoryBlock() });
    }

    for (auto& [what, blob] : broken_utf8::blobsFrom (saved))
        blobs.push_back ({ what, std::move (blob) });

    // Every cut inside the text; only the terminating zero may go.
    for (size_t size = 0; size + 1 < saved.getSize(); ++size)
        blobs.push_back ({ "truncated to " + juce::String ((int) size), juce::MemoryBlock (saved.getData(), size) });

    // Bytes cut out of the middle of the text, as from a damaged project: the length field still
    // counts them, and what is left mostly parses, with the values around the cut run together.
    for (size_t at = 60; at + 20 < saved.getSize(); at += 37)
        for (const size_t count : { 1, 2, 17 })
        {
            // Keeps the first `at` bytes, then appends everything after the `count` removed bytes,
            // so the header stays intact. With at 60 and count 17, bytes 60 to 76 go.
            juce::MemoryBlock cut (saved.getData(), at);
            cut.append (juce::addBytesToPointer (saved.getData(), at + count), saved.getSize() - at - count);
            blobs.push_back ({ juce::String ((int) count) + " bytes cut at " + juce::String ((int) at), cut });
        }

    // Taken once, so each blob in turn must leave the processor exactly here, and a partial load
    // in an earlier case would show at a later one.
    const auto before = normalisedValues (processor);
    const auto program = processor.getCurrentProgram();
    for (const auto& [what, blob] : blobs)
    {
        restore (processor, blob);
        ASSERT_EQ (normalisedValues (processor), before) << what;
        ASSERT_EQ (processor.getCurrentProgram(), program) << what;
    }
    // A null pointer must change nothing, with a zero size or a nonzero one.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (normalisedValues (processor), before);
    EXPECT_TRUE (processesFiniteAudio());
}

// Unknown ids are ignored; a parameter the tree lacks, or holds without a value, takes its
// default, as it would for a state saved before that parameter existed.
TEST_F (BassState, UnknownAndMissingParametersAreHarmless)
{
    restore (processor, blobOf ("<BraxoBass preset=\"3\">"
                                "<PARAM id=\"mid\" value=\"4\"/>"
                                "<PARAM id=\"bogus\" value=\"nan\"/>"
                                "<PARAM value=\"2\"/>"
                                "<PARAM id=\"low\"/>"
                                "<OTHER id=\"limit\" value=\"5\"><PARAM id=\"enhance\" value=\"1\"/></OTHER>"
                                "</BraxoBass>"));

    // The program index loads even though the parameter values are not that preset's.
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (rawValue (processor, "mid"), 4.0f);
    EXPECT_EQ (rawValue (processor, "limit"), 5.0f); // JUCE matches any child by its id
    for (auto* id : bbass::parameterIds)
    {
        if (juce::String (id) == "mid" || juce::String (id) == "limit")
            continue;
        auto* p = processor.apvts.getParameter (id);
        // Everything else falls back to its default rather than to the SetUp value. That includes
        // low, whose PARAM has no value, and enhance, nested inside OTHER.
        EXPECT_EQ (p->getValue(), p->getDefaultValue()) << id;
    }

    // The next save is a complete state again.
    const auto xml = juce::parseXML (xmlText (saveState (processor)));
    for (auto* id : bbass::parameterIds)
        EXPECT_NE (xml->getChildByAttribute ("id", id), nullptr) << id;
    EXPECT_TRUE (processesFiniteAudio());
}

// Random damage to a real blob may still parse: whatever loads stays finite and in range.
TEST_F (BassState, CorruptedBlobsNeverYieldInvalidValues)
{
    const auto saved = saveState (processor);
    juce::Random random (99);
    for (int round = 0; round < 400; ++round)
    {
        auto blob = saved;
        auto* bytes = static_cast<juce::uint8*> (blob.getData());
        // Between one and four random bytes are overwritten, some possibly at the same offset.
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[8 + random.nextInt ((int) blob.getSize() - 9)] = (juce::uint8) random.nextInt (256);
        restore (processor, blob);

        for (auto* id : bbass::parameterIds)
        {
            const auto value = rawValue (processor, id);
            const auto& range = processor.apvts.getParameter (id)->getNormalisableRange();
            // Each value must lie within the plain range's start and end, inclusive.
            ASSERT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end)
                << id << " = " << value << " after round " << round;
        }
    }
    EXPECT_TRUE (processesFiniteAudio());
}
} // namespace
