#include "ComponentState.h"
#include "HostedModuleTest.h"
#include "BassPresetTexts.h"

#include <gtest/gtest.h>
#include <cstring>

namespace
{
// The module's own blob at the front of its component state, without JUCE's private trailer.
juce::MemoryBlock ownBlob (juce::AudioPluginInstance& instance)
{
    const auto component = host::componentState (instance);
    if (component.getSize() < 9)
        return component;
    const auto length = juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
    return { component.getData(), juce::jmin ((size_t) length + 9, component.getSize()) };
}

juce::MemoryBlock blobWithEditedRoot (const juce::MemoryBlock& blob, const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    edit (*xml);
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

void setValueAttribute (juce::XmlElement& root, const char* id, const char* value)
{
    for (auto* param : root.getChildIterator())
        if (param->getStringAttribute ("id") == id)
            param->setAttribute ("value", value);
}

// Readable in a failure message.
std::string lines (const juce::StringArray& texts)
{
    return texts.joinIntoString ("\n").toStdString();
}

class BassStateHost : public host::HostedModuleTest
{
protected:
    BassStateHost() : HostedModuleTest (BRAXOBASS_BUNDLE) {}

    juce::StringArray presetTexts (juce::AudioPluginInstance& instance)
    {
        juce::StringArray texts;
        for (auto* name : bass_presets::parameterNames)
            texts.add (host::findParameter (instance, name)->getCurrentValueAsText());
        return texts;
    }

    static juce::StringArray expectedTexts (int index)
    {
        juce::StringArray texts;
        for (auto* text : bass_presets::presets[index].texts)
            texts.add (text);
        return texts;
    }

    // The module's own parameters (Program and Bypass left out).
    juce::StringArray ownParameterTexts (juce::AudioPluginInstance& instance)
    {
        juce::StringArray texts;
        for (const auto& text : host::parameterTexts (instance))
            if (! text.startsWith ("Program=") && ! text.startsWith ("Bypass="))
                texts.add (text);
        return texts;
    }

    void selectProgram (int index)
    {
        plugin->setCurrentProgram (index);
        host::refreshParameterCache (*plugin);
    }
};

TEST_F (BassStateHost, EightProgramsByName)
{
    juce::StringArray expected;
    for (const auto& preset : bass_presets::presets)
        expected.add (preset.name);
    EXPECT_EQ (host::programNames (*plugin), expected);
}

TEST_F (BassStateHost, SelectingAProgramLoadsItsValues)
{
    auto& oversampling = parameter ("Oversampling");
    host::setParameter (oversampling, host::choiceValue (3, 4));

    for (const int index : { 1, 2, 3, 4, 5, 6, 7, 0 })
    {
        selectProgram (index);
        EXPECT_EQ (plugin->getCurrentProgram(), index);
        EXPECT_EQ (lines (presetTexts (*plugin)), lines (expectedTexts (index))) << bass_presets::presets[index].name;
        EXPECT_EQ (oversampling.getCurrentValueAsText(), "8X");
    }
}

TEST_F (BassStateHost, StateRestoresIntoAFreshInstanceAfterAProgramAndAnEdit)
{
    selectProgram (3);
    auto& mid = parameter ("Mid");
    host::setParameter (mid, 0.9f);
    ASSERT_TRUE (host::pumpUntil ([&] { return mid.getCurrentValueAsText() == "+9.6 dB"; }))
        << mid.getCurrentValueAsText();
    const auto state = host::saveState (*plugin);

    auto fresh = host::load (bundle);
    host::restoreState (*fresh, state);
    EXPECT_EQ (lines (host::parameterTexts (*fresh)), lines (host::parameterTexts (*plugin)));
    EXPECT_EQ (fresh->getCurrentProgram(), 3);
    EXPECT_EQ (ownBlob (*fresh), ownBlob (*plugin));
}

// JUCE's client selects the program nearest to a stored index outside the list right after a
// restore; the restored parameters must survive that.
TEST_F (BassStateHost, StoredProgramOutsideTheTableKeepsTheRestoredParameters)
{
    selectProgram (3);
    host::setParameter (parameter ("Mid"), 0.9f);
    host::pump (50);
    const auto blob = ownBlob (*plugin);

    for (const char* stored : { "99", "-5" })
    {
        auto fresh = host::load (bundle);
        host::setComponentState (*fresh, blobWithEditedRoot (blob, [&] (juce::XmlElement& root) {
                                     root.setAttribute ("preset", stored);
                                 }));
        host::refreshParameterCache (*fresh); // shows a preset loaded behind the host's back
        EXPECT_EQ (lines (ownParameterTexts (*fresh)), lines (ownParameterTexts (*plugin))) << "preset " << stored;
        EXPECT_EQ (fresh->getCurrentProgram(), stored[0] == '-' ? 0 : 7) << "preset " << stored;
    }
}

TEST_F (BassStateHost, HostileBlobsLeaveTheInstanceRunning)
{
    selectProgram (4);
    host::setParameter (parameter ("Mid"), 0.2f);
    host::pump (50);
    const auto blob = ownBlob (*plugin);

    auto other = host::load (bundle);
    host::restoreState (*other, host::saveState (*plugin));
    host::setParameter (parameter ("Low"), 0.8f); // the blob now differs from the live state
    host::pump (50);
    const auto before = host::parameterTexts (*plugin);

    struct Case { const char* what; juce::MemoryBlock blob; bool unchanged; };
    std::vector<Case> cases;
    cases.push_back ({ "empty", {}, true });
    cases.push_back ({ "header only", { blob.getData(), 8 }, true });
    cases.push_back ({ "truncated", { blob.getData(), blob.getSize() / 2 }, true });
    cases.push_back ({ "truncated before the closing tag", { blob.getData(), blob.getSize() - 4 }, true });
    juce::MemoryBlock noise (4096);
    juce::Random (3).fillBitsRandomly (noise.getData(), noise.getSize());
    cases.push_back ({ "random bytes", noise, true });
    auto magicNoise = noise;
    std::memcpy (magicNoise.getData(), blob.getData(), 4);
    cases.push_back ({ "magic then random bytes", magicNoise, true });
    cases.push_back ({ "vocals root", blobWithEditedRoot (blob, [] (juce::XmlElement& r) { r.setTagName ("BraxoVocals"); }), true });
    cases.push_back ({ "non-finite values", blobWithEditedRoot (blob, [] (juce::XmlElement& r) {
                          setValueAttribute (r, "mid", "nan");
                          setValueAttribute (r, "output", "inf");
                          setValueAttribute (r, "limit", "-inf");
                      }), false });
    cases.push_back ({ "out of range values", blobWithEditedRoot (blob, [] (juce::XmlElement& r) {
                          setValueAttribute (r, "hiCut", "1e39");
                          setValueAttribute (r, "ampType", "-7");
                          setValueAttribute (r, "input", "junk");
                      }), false });
    cases.push_back ({ "unknown and missing parameters", blobWithEditedRoot (blob, [] (juce::XmlElement& r) {
                          r.deleteAllChildElementsWithTagName ("PARAM");
                          auto* p = r.createNewChildElement ("PARAM");
                          p->setAttribute ("id", "nonsense");
                          p->setAttribute ("value", "nan");
                      }), false });

    for (const auto& c : cases)
    {
        host::setComponentState (*plugin, c.blob);
        host::pump (100);
        const auto after = host::parameterTexts (*plugin);
        if (c.unchanged)
            EXPECT_EQ (lines (after), lines (before)) << c.what;
        EXPECT_TRUE (host::outputStaysFinite (*plugin, 44100.0, 512, 0.25)) << c.what;
        std::cout << c.what << ": " << (after == before ? "state unchanged" : "state changed") << std::endl;

        host::setComponentState (*plugin, ownBlob (*other));
        host::setParameter (parameter ("Low"), 0.8f);
        host::pump (50);
        ASSERT_EQ (lines (host::parameterTexts (*plugin)), lines (before));
    }

    // Non-finite values keep what the parameter held; the rest of the blob still loads.
    host::setComponentState (*plugin, cases[7].blob);
    host::pump (100);
    EXPECT_EQ (parameter ("Mid").getCurrentValueAsText(), before[11].fromFirstOccurrenceOf ("=", false, false));
    EXPECT_EQ (parameter ("Low").getCurrentValueAsText(), host::findParameter (*other, "Low")->getCurrentValueAsText());
}
} // namespace
