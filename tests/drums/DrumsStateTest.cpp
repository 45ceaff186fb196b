/*
 * Checks how BraxoDrumsProcessor saves and restores its state. The tests cover the blob's layout
 * and default values, a full round trip, remapping of a saved drum value, and root tags from other
 * plugins or in other case. They also cover keeping unknown attributes and parameters, values that
 * are non-finite or out of range, and blobs that are truncated, corrupted, deeply nested or
 * random. The helpers go through getStateInformation and setStateInformation, wrap XML text in
 * JUCE's binary form, snapshot every parameter in braxo::parameterIds order and rewrite one PARAM
 * of a saved blob. Most checks restore into a fresh processor, so no value can come from earlier
 * state.
 */
#include "DrumsProcessorFixture.h"
#include "DrumStartingPoint.h"
#include "DrumsParameters.h"
#include "BrokenUtf8Blobs.h"
#include "FiniteOutput.h"

#include <cmath>

namespace
{
juce::MemoryBlock save (BraxoDrumsProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void restore (BraxoDrumsProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock blob;
    // parseXML's result is dereferenced unchecked; callers pass only well-formed text.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), blob);
    return blob;
}

// Every parameter's value, to compare a state before and after something.
std::vector<float> values (const BraxoDrumsProcessor& processor)
{
    std::vector<float> v;
    // The snapshot follows parameterIds order; the tests treat index 0 as drum.
    for (const auto* id : braxo::parameterIds)
        v.push_back (processor.apvts.getRawParameterValue (id)->load());
    return v;
}

// A saved blob with one parameter's value replaced (or the element removed when value is empty).
juce::MemoryBlock withValue (const juce::MemoryBlock& blob, const char* id, const juce::String& value)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    for (auto* param : xml->getChildIterator())
    {
        // Only the first PARAM carrying the id is changed, then the loop stops.
        if (param->getStringAttribute ("id") != id)
            continue;
        if (value.isEmpty())
            xml->removeChildElement (param, true);
        else
            param->setAttribute ("value", value);
        break;
    }
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

} // namespace

TEST_F (DrumsProcessorTest, SavedBlobHoldsTheKickValuesAndNoProgram)
{
    const auto blob = save (*processor);
    // The blob needs more than 9 bytes: a 4-byte magic number, a 4-byte little-endian text length,
    // the text and a terminating zero.
    ASSERT_GT (blob.getSize(), 9u);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length field counts only the text, so it is the size minus 9.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "BraxoDrums");
    EXPECT_FALSE (xml->hasAttribute ("preset"));
    // No program is saved as a preset attribute; the state is the root's 16 child elements alone.
    EXPECT_EQ (xml->getNumChildElements(), 16);

    const auto value = [&] (const char* id) { return (float) xml->getChildByAttribute ("id", id)->getDoubleAttribute ("value"); };
    // A new processor saves drum 0 with its starting values: lowCut 30, comp 0.35, oversampling
    // choice 2, phase off.
    EXPECT_EQ (value ("drum"), 0.0f);
    EXPECT_EQ (value ("lowCut"), 30.0f);
    EXPECT_FLOAT_EQ (value ("comp"), 0.35f);
    EXPECT_EQ (value ("oversampling"), 2.0f);
    EXPECT_EQ (value ("phase"), 0.0f);
}

TEST_F (DrumsProcessorTest, StateRoundTripRestoresEveryValue)
{
    // Starting point 6 plus three edits, so the compared values are not just defaults; vector
    // equality demands exact floats.
    processor->loadStartingPoint (6);
    set ("midFreq", 2345.0f);
    set ("phase", 1.0f);
    set ("oversampling", 1.0f);
    const auto blob = save (*processor);

    BraxoDrumsProcessor fresh;
    restore (fresh, blob);
    EXPECT_EQ (values (fresh), values (*processor));
}

// A saved SN BTM comes back as SNARE; every other value, the drum's starting point included, stays
// exactly as saved.
TEST_F (DrumsProcessorTest, RestoredSnareBottomBecomesSnareAndNothingIsReloaded)
{
    struct Case { const char* saved; float restored; };
    // The saved drum is rounded before remapping: 2, 1.6 and 2.4 all round to 2 and come back as
    // 1, 2.6 rounds to 3 and stays 3, and 5 and 0 stay as they are.
    const Case cases[] { { "2", 1.0f }, { "1.6", 1.0f }, { "2.4", 1.0f }, { "2.6", 3.0f }, { "5", 5.0f }, { "0", 0.0f } };

    processor->loadStartingPoint (2);
    // Set after the starting point loads, so if restoring reloaded a starting point, this 500
    // would be lost.
    set ("lowCut", 500.0f);
    const auto blob = save (*processor);

    for (const auto& c : cases)
    {
        BraxoDrumsProcessor fresh;
        restore (fresh, withValue (blob, "drum", c.saved));
        auto restored = values (fresh), saved = values (*processor);
        EXPECT_EQ (restored[0], c.restored) << c.saved;
        // With the drum slot copied over, the vector comparison checks every other value only.
        restored[0] = saved[0];
        EXPECT_EQ (restored, saved) << c.saved;
        EXPECT_EQ (fresh.apvts.getRawParameterValue ("lowCut")->load(), 500.0f);
    }
}

TEST_F (DrumsProcessorTest, BlobOfAnotherPluginChangesNothing)
{
    processor->loadStartingPoint (4);
    const auto before = values (*processor);
    // A different root tag is refused whole: neither lowCut nor drum may change.
    restore (*processor, blobOf (R"(<BraxoBass preset="2"><PARAM id="lowCut" value="200"/><PARAM id="drum" value="6"/></BraxoBass>)"));
    EXPECT_EQ (values (*processor), before);

    restore (*processor, blobOf (R"(<braxodrums><PARAM id="lowCut" value="200"/></braxodrums>)"));
    EXPECT_EQ (get ("lowCut"), 200.0f) << "the root tag is compared without regard to case";
    // Whatever case the restored tag had, saving writes the tag as BraxoDrums.
    const auto saved = save (*processor);
    EXPECT_EQ (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize())->getTagName(), "BraxoDrums");
}

TEST_F (DrumsProcessorTest, UnknownPropertiesAndParametersAreKept)
{
    restore (*processor, blobOf (R"(<BraxoDrums preset="7" colour="red"><PARAM id="lowCut" value="77"/>)"
                                 R"(<PARAM id="wobble" value="3"/></BraxoDrums>)"));
    EXPECT_EQ (get ("lowCut"), 77.0f);
    EXPECT_EQ (get ("comp"), 0.0f) << "a parameter the blob lacks takes its layout default, whatever it held";

    // The two save calls return the same state, so data and size come from equal blobs.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (save (*processor).getData(), (int) save (*processor).getSize());
    EXPECT_EQ (xml->getStringAttribute ("preset"), "7");
    EXPECT_EQ (xml->getStringAttribute ("colour"), "red");
    EXPECT_NE (xml->getChildByAttribute ("id", "wobble"), nullptr);
}

// Values that are not numbers leave their parameter alone; numbers out of range are clamped.
TEST_F (DrumsProcessorTest, NonFiniteValuesAreIgnoredAndOthersClamped)
{
    struct Case { const char* id; const char* value; float expected; };
    // NaN and infinities leave the saved value (lowCut 30, output 0, drum 0). Finite values clamp
    // to each range, such as comp to 0…1, mid −99 to −12, oversampling 17 to 3 and drum −4 to 0.
    // The text "abc" is not ignored: it ends at 20, not the saved 30.
    const Case cases[] {
        { "lowCut", "nan", 30.0f }, { "lowCut", "inf", 30.0f }, { "output", "-inf", 0.0f }, { "drum", "nan", 0.0f },
        { "comp", "1e30", 1.0f }, { "comp", "-1e30", 0.0f }, { "highCut", "1e300", 22000.0f }, { "mid", "-99", -12.0f },
        { "oversampling", "17", 3.0f }, { "drum", "-4", 0.0f }, { "lowCut", "abc", 20.0f },
    };
    const auto blob = save (*processor);
    for (const auto& c : cases)
    {
        BraxoDrumsProcessor fresh;
        restore (fresh, withValue (blob, c.id, c.value));
        EXPECT_EQ (fresh.apvts.getRawParameterValue (c.id)->load(), c.expected) << c.id << " = " << c.value;
        // Each restored state must then render audio that stays finite.
        EXPECT_TRUE (outputStaysFinite (fresh, 48000.0, 256, 0.05)) << c.id << " = " << c.value;
    }
}

// Whatever a host hands over: never a crash, a hang or a NaN, and a blob that is not a whole
// drums state changes nothing.
TEST_F (DrumsProcessorTest, HostileBlobsNeverHarm)
{
    processor->loadStartingPoint (5);
    const auto before = values (*processor);
    const auto good = save (*processor);
    const auto* goodBytes = static_cast<const char*> (good.getData());

    std::vector<juce::MemoryBlock> blobs;
    blobs.emplace_back();
    // Eight bytes is the header alone, with no text.
    blobs.emplace_back (goodBytes, 8);
    // Cuts every 7 bytes, from 9 up to two short of the full size, so the text always lacks its
    // end.
    for (size_t length = 9; length < good.getSize() - 1; length += 7)
        blobs.emplace_back (goodBytes, length); // cut inside the text: malformed XML

    auto zeroLength = good;
    // Rewrites the length field: zero, top bit set (negative as a signed 32-bit value), and
    // 0x7fffffff, far beyond the blob's size.
    zeroLength[4] = zeroLength[5] = zeroLength[6] = zeroLength[7] = 0;
    blobs.push_back (zeroLength);
    auto topBit = good;
    topBit[7] = (char) 0x80;
    blobs.push_back (topBit);
    auto hugeLength = good;
    hugeLength[4] = hugeLength[5] = hugeLength[6] = (char) 0xff;
    hugeLength[7] = 0x7f;
    blobs.push_back (hugeLength);

    // Nested past any real state: refused, not recursed into.
    blobs.push_back (broken_utf8::wrap (juce::String::repeatedString ("<a>", 100000).toStdString()));

    for (auto& named : broken_utf8::blobsFrom (good))
        blobs.push_back (std::move (named.second));

    // A fixed seed keeps the random blobs the same on every run.
    juce::Random random (42);
    for (int i = 0; i < 300; ++i)
    {
        juce::MemoryBlock noise ((size_t) random.nextInt (600));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        // Odd rounds keep the real magic number over random bytes. Every fourth round, starting at
        // 1, also copies up to 60 bytes of the real text after a random length field.
        if (i % 2 == 1 && noise.getSize() >= 8)
        {
            std::memcpy (noise.getData(), goodBytes, 4); // a valid magic number over random text
            if (i % 4 == 1)
                std::memcpy (static_cast<char*> (noise.getData()) + 8, goodBytes + 8, juce::jmin ((size_t) 60, noise.getSize() - 8));
        }
        blobs.push_back (noise);
    }

    for (const auto& blob : blobs)
    {
        // Every blob must leave every value as it was; ASSERT stops at the first that does not.
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
        ASSERT_EQ (values (*processor), before) << "blob of " << blob.getSize() << " bytes";
    }
    // A null pointer must be ignored, whether its size is given as 0 or as 100.
    processor->setStateInformation (nullptr, 0);
    processor->setStateInformation (nullptr, 100);
    EXPECT_EQ (values (*processor), before);
    EXPECT_TRUE (outputStaysFinite (*processor, 48000.0, 256, 0.05));
}
