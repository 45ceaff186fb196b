/*
 * Implements the program, state and output checks of ProgramModuleHost, with helpers that cut the
 * module's own blob out of the component state and rewrite it as XML. Each check works on the
 * fixture's plugin and loads fresh instances from bundle to compare against. Values are read
 * through parameter texts, as a host shows them. Edited blobs pass through JUCE's getXmlFromBinary
 * and copyXmlToBinary, so a blob that does not parse as XML becomes an empty block.
 */
#include "ProgramModuleHost.h"
#include "BrokenUtf8Blobs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

namespace host
{
juce::MemoryBlock ownBlob (juce::AudioPluginInstance& instance)
{
    const auto component = componentState (instance);
    // Too short to hold the length read at offset 4 and any text; returned whole.
    if (component.getSize() < 9)
        return component;
    const auto length = juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
    // Keeps length + 9 bytes, capped at the state's size: a stored length of 300 keeps 309 bytes,
    // and what follows is left out. The cap stops a length that is too large from reading past the
    // state.
    return { component.getData(), juce::jmin ((size_t) length + 9, component.getSize()) };
}

juce::MemoryBlock blobWithEditedRoot (const juce::MemoryBlock& blob, const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    // An empty block comes back for a blob that is not readable XML.
    if (xml == nullptr)
        return {};
    edit (*xml);
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

// Sets value on every child whose id matches, whatever its tag; if no child matches, the root is
// left unchanged.
void setValueAttribute (juce::XmlElement& root, const char* id, const char* value)
{
    for (auto* param : root.getChildIterator())
        if (param->getStringAttribute ("id") == id)
            param->setAttribute ("value", value);
}

juce::StringArray ownParameterTexts (juce::AudioPluginInstance& instance)
{
    juce::StringArray texts;
    for (const auto& text : parameterTexts (instance))
        if (! text.startsWith ("Program=") && ! text.startsWith ("Bypass="))
            texts.add (text);
    return texts;
}

std::string lines (const juce::StringArray& texts)
{
    return texts.joinIntoString ("\n").toStdString();
}

void ProgramModuleHost::selectProgram (int index)
{
    plugin->setCurrentProgram (index);
    // Without this, getCurrentValueAsText would still show the values from before the program
    // change.
    refreshParameterCache (*plugin);
}

void ProgramModuleHost::expectStateRoundTrip (const char* editedParameter)
{
    selectProgram (3);
    auto& edited = parameter (editedParameter);
    setParameter (edited, 0.9f);
    // The expected text comes from the parameter itself, so the wait does not depend on how 0.9 is
    // printed.
    const auto shown = edited.getText (0.9f, 100);
    ASSERT_TRUE (pumpUntil ([&] { return edited.getCurrentValueAsText() == shown; })) << edited.getCurrentValueAsText();
    // choiceValue (1, 4) is 1/3, the second of four choices, so the saved state also carries an
    // Oversampling choice that is not the first.
    setParameter (parameter ("Oversampling"), choiceValue (1, 4));
    const auto state = saveState (*plugin);

    auto fresh = load (bundle);
    ASSERT_NE (fresh, nullptr);
    restoreState (*fresh, state);
    EXPECT_EQ (lines (parameterTexts (*fresh)), lines (parameterTexts (*plugin)));
    EXPECT_EQ (fresh->getCurrentProgram(), 3);
    // Compared without the trailer: the module's own blob must match byte for byte.
    EXPECT_EQ (ownBlob (*fresh), ownBlob (*plugin));
}

void ProgramModuleHost::expectStoredProgramOutsideTheTableKeepsTheRestoredParameters (const char* editedParameter)
{
    selectProgram (3);
    setParameter (parameter (editedParameter), 0.9f);
    pump (50);
    const auto blob = ownBlob (*plugin);

    // These are stored indices outside the table; a copy of the live blob has only its preset
    // attribute changed.
    for (const char* stored : { "99", "-5", "8" })
    {
        auto fresh = load (bundle);
        ASSERT_NE (fresh, nullptr);
        setComponentState (*fresh, blobWithEditedRoot (blob, [&] (juce::XmlElement& root) { root.setAttribute ("preset", stored); }));
        refreshParameterCache (*fresh); // shows a preset loaded behind the host's back
        EXPECT_EQ (lines (ownParameterTexts (*fresh)), lines (ownParameterTexts (*plugin))) << "preset " << stored;
        // A negative index expects program 0 and an index past the end ("99", "8") expects 7, the
        // last of the eight programs; the first character tells these cases apart.
        EXPECT_EQ (fresh->getCurrentProgram(), stored[0] == '-' ? 0 : 7) << "preset " << stored;
    }
}

void ProgramModuleHost::expectHostileBlobsAreHarmless (const char* otherModuleTag, const char* choiceId,
                                                       const char* inputName, const char* inputAtZero)
{
    selectProgram (4);
    setParameter (parameter ("Mid"), 0.2f);
    pump (50);
    const auto blob = ownBlob (*plugin);
    // Guards that the blob is a real state, since every case below is cut or built from it.
    ASSERT_GT (blob.getSize(), 100u);

    // A second instance holds exactly the blob's state; the live one then moves away from it.
    auto other = load (bundle);
    ASSERT_NE (other, nullptr);
    restoreState (*other, saveState (*plugin));
    // Low moves after the save, so a blob that actually loads shows a different Low; that is how
    // an "unchanged" case detects a state it should have refused.
    setParameter (parameter ("Low"), 0.8f);
    pump (50);
    const auto before = parameterTexts (*plugin);

    struct Case { const char* what; juce::MemoryBlock blob; bool unchanged; };
    std::vector<Case> cases;
    cases.push_back ({ "empty", {}, true });
    cases.push_back ({ "header only", { blob.getData(), 8 }, true });
    cases.push_back ({ "truncated", { blob.getData(), blob.getSize() / 2 }, true });
    // Cutting 4 bytes takes off the end of the XML text.
    cases.push_back ({ "truncated before the closing tag", { blob.getData(), blob.getSize() - 4 }, true });
    juce::MemoryBlock noise (4096);
    // A fixed seed gives the same noise on every run.
    juce::Random (3).fillBitsRandomly (noise.getData(), noise.getSize());
    cases.push_back ({ "random bytes", noise, true });
    auto magicNoise = noise;
    // The first 4 bytes are copied from the real blob, so the noise starts like a state.
    std::memcpy (magicNoise.getData(), blob.getData(), 4);
    cases.push_back ({ "magic then random bytes", magicNoise, true });
    cases.push_back ({ "another module's state", blobWithEditedRoot (blob, [&] (juce::XmlElement& r) { r.setTagName (otherModuleTag); }), true });
    cases.push_back ({ "non-finite values", blobWithEditedRoot (blob, [] (juce::XmlElement& r) {
                          setValueAttribute (r, "mid", "nan");
                          setValueAttribute (r, "output", "inf");
                          setValueAttribute (r, "limit", "-inf");
                      }), false });
    cases.push_back ({ "out of range values", blobWithEditedRoot (blob, [&] (juce::XmlElement& r) {
                          setValueAttribute (r, "hiCut", "1e39");
                          setValueAttribute (r, choiceId, "-7");
                          setValueAttribute (r, "input", "junk");
                      }), false });
    cases.push_back ({ "unknown and missing parameters", blobWithEditedRoot (blob, [] (juce::XmlElement& r) {
                          r.deleteAllChildElementsWithTagName ("PARAM");
                          auto* p = r.createNewChildElement ("PARAM");
                          p->setAttribute ("id", "nonsense");
                          p->setAttribute ("value", "nan");
                      }), false });

    // Restores the other instance's blob and moves Low again, bringing the live instance back to
    // before for the next case.
    const auto reset = [&] {
        setComponentState (*plugin, ownBlob (*other));
        setParameter (parameter ("Low"), 0.8f);
        pump (50);
        ASSERT_EQ (lines (parameterTexts (*plugin)), lines (before));
    };

    for (const auto& c : cases)
    {
        setComponentState (*plugin, c.blob);
        pump (100);
        const auto after = parameterTexts (*plugin);
        if (c.unchanged)
            EXPECT_EQ (lines (after), lines (before)) << c.what;
        // Also run for cases that changed state, so no blob may leave non-finite output.
        EXPECT_TRUE (outputStaysFinite (*plugin, 44100.0, 512, 0.25)) << c.what;
        std::cout << c.what << ": " << (after == before ? "state unchanged" : "state changed") << std::endl;
        reset();
    }

    // Text that is not UTF-8 is no state, however whole the rest of it looks.
    for (const auto& [what, broken] : broken_utf8::blobsFrom (blob))
    {
        setComponentState (*plugin, broken);
        ASSERT_EQ (lines (parameterTexts (*plugin)), lines (before)) << what;
    }

    // Non-finite values keep what the parameter held; the rest of the blob still loads.
    setComponentState (*plugin, cases[7].blob);
    pump (100);
    for (const char* name : { "Mid", "Output", "Limit" })
    {
        // Mid, Output and Limit must keep their text from before, the live value, not the one in
        // the blob.
        const auto held = std::find_if (before.begin(), before.end(), [&] (const juce::String& l) { return l.startsWith (juce::String (name) + "="); });
        ASSERT_NE (held, before.end()) << name;
        EXPECT_EQ (parameter (name).getCurrentValueAsText(), held->fromFirstOccurrenceOf ("=", false, false)) << name;
    }
    // Low must take the blob's value, which is the value held by other: the rest of the blob still
    // loaded.
    EXPECT_EQ (parameter ("Low").getCurrentValueAsText(), findParameter (*other, "Low")->getCurrentValueAsText());
    reset();

    // Out-of-range values are clamped by the parameters; text that is no number reads as 0.
    setComponentState (*plugin, cases[8].blob);
    pump (100);
    // Index 8: the "junk" input must read as 0, shown as inputAtZero.
    EXPECT_EQ (parameter (inputName).getCurrentValueAsText(), inputAtZero);
    reset();

    // A parameter the blob lacks takes its default, as for a state saved before it existed.
    setComponentState (*plugin, cases[9].blob);
    // Index 9 holds no PARAM apart from the unknown one; the cache is re-read so the defaults this
    // load sets are the ones compared.
    refreshParameterCache (*plugin);
    for (auto* p : plugin->getParameters())
        if (p->getName (100) != "Program" && p->getName (100) != "Bypass")
            EXPECT_EQ (p->getCurrentValueAsText(), p->getText (p->getDefaultValue(), 100)) << p->getName (100);
}

void ProgramModuleHost::expectCeilingAtEveryBlockSize (std::initializer_list<int> blockSizes,
                                                       std::initializer_list<const char*> alsoAtMaximum)
{
    setParameter (parameter ("Output"), 1.0f);
    setParameter (parameter ("Limit"), 1.0f);
    for (const char* name : alsoAtMaximum)
        setParameter (parameter (name), 1.0f);

    for (const int blockSize : blockSizes)
    {
        // Prepared at 4096, no smaller than any default block size, before each run; block size 1
        // runs 1 s instead of 3.
        plugin->prepareToPlay (44100.0, 4096);
        // Seeded with the block size, so each size gets its own noise and every run gets the same
        // noise.
        juce::Random random (blockSize);
        float worst = 0.0f;
        bool finite = true;
        run (*plugin, 44100.0, blockSize, blockSize == 1 ? 1.0 : 3.0,
             [&] (int, juce::int64) { return random.nextFloat() * 2.0f - 1.0f; },
             [&] (const juce::AudioBuffer<float>& b) {
                 for (int ch = 0; ch < b.getNumChannels(); ++ch)
                 {
                     // getMagnitude gives the largest absolute sample, so worst is the peak over
                     // all channels and blocks.
                     worst = juce::jmax (worst, b.getMagnitude (ch, 0, b.getNumSamples()));
                     for (int i = 0; i < b.getNumSamples(); ++i)
                         finite = finite && std::isfinite (b.getSample (ch, i));
                 }
             });
        EXPECT_TRUE (finite) << "block size " << blockSize;
        EXPECT_LE (worst, 0.966f) << "block size " << blockSize;
        // The lower bound shows that the noise really reaches the limiter, so the ceiling check is
        // not passed just by quiet output.
        EXPECT_GT (worst, 0.9f) << "block size " << blockSize << ": the limiter is really driven";
        std::cout << "block size " << blockSize << ": peak " << worst << std::endl;
    }
}
} // namespace host
