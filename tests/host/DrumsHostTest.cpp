/*
 * Tests the drums module through a VST3 host: its identity, buses, parameter table, starting
 * values, latency per rate and oversampling, and state round trips. It also feeds the module
 * hostile component states and checks for NaN-free output at every block size. The DrumsHost
 * fixture supplies the loaded instance `plugin` and `parameter (name)`. savedValue reads what the
 * plug-in itself wrote, through componentXml.
 */
#include "BrokenUtf8Blobs.h"
#include "ComponentState.h"
#include "HostedModuleTest.h"
#include "ParameterTable.h"

#include <cmath>

namespace
{
// This bundle path is shared by the fixture, the identity test and the fresh instance loaded in
// the round trip test.
const juce::String drumsBundle = BRAXODRUMS_BUNDLE;

// Host order, exactly as a host lists them; the texts are those of the layout, not of the
// starting point a new instance loads.
const host::ParameterRow drumsParameters[] {
    { "Drum", "", "KICK", "KICK", nullptr, "BUS" },
    { "Low Cut", "Hz", "OFF", "OFF", "120 Hz", "1.00 kHz" },
    { "High Cut", "Hz", "OFF", "1.00 kHz", "8.00 kHz", "OFF" },
    host::decibelRow ("Mid"),
    { "Mid Freq", "Hz", "800 Hz", "150 Hz", "1.00 kHz", "8.00 kHz" },
    host::amountRow ("Tail"),
    { "Tail Freq", "Hz", "100 Hz", "30 Hz", "110 Hz", "400 Hz" },
    host::amountRow ("Tame"),
    { "Tame Freq", "Hz", "6.00 kHz", "2.00 kHz", "6.00 kHz", "14.0 kHz" },
    host::amountRow ("Comp"),
    host::switchRow ("Slam"),
    host::amountRow ("Drive"),
    host::amountRow ("Clip"),
    host::outputRow,
    host::oversamplingRow,
    host::switchRow ("Phase Invert"),
};

// What the plug-in itself saved for one parameter id.
float savedValue (juce::AudioPluginInstance& instance, const char* id)
{
    // The result is NaN when the state has no XML or no PARAM with that id. A NaN never compares
    // equal, so a missing value fails any EXPECT_EQ.
    const auto xml = host::componentXml (instance);
    if (xml == nullptr)
        return std::nanf ("");
    auto* param = xml->getChildByAttribute ("id", id);
    // The value is narrowed to float. Checks such as comp 0.35 therefore compare at float
    // precision with EXPECT_FLOAT_EQ.
    return param != nullptr ? (float) param->getDoubleAttribute ("value") : std::nanf ("");
}

class DrumsHost : public host::HostedModuleTest
{
protected:
    DrumsHost() : HostedModuleTest (drumsBundle) {}
};

// This is a plain TEST because it is handed only the bundle path, not the fixture's instance.
TEST (DrumsModule, ClassInfo)
{
    host::expectModuleIdentity (drumsBundle, { "BRAXO DRUMS", "1.1.1", "Fx|Dynamics|EQ|Distortion", "Lumenfold BRAXO DRUMS.vst3" });
}

// Its one program (named in ProgramListHostTest) gives the host no program parameter.
TEST_F (DrumsHost, NameEditorAndNoProgramParameter)
{
    host::expectHostedBasics (*plugin, "BRAXO DRUMS");
    // LE allows a module that reports either zero programs or one.
    EXPECT_LE (plugin->getNumPrograms(), 1);
    EXPECT_EQ (host::findParameter (*plugin, "Program"), nullptr);
}

TEST_F (DrumsHost, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    host::expectBusRule (*plugin);
}

TEST_F (DrumsHost, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    // Taking the count with std::size keeps it in step when a row is added or removed.
    host::expectParameterTable (*plugin, drumsParameters, (int) std::size (drumsParameters));
    // Choice index 2 of the eight Drum choices.
    EXPECT_EQ (parameter ("Drum").getText (host::choiceValue (2, 8), 100), "SN BTM");
    // A typed value just under the top of the range must show as a rounded frequency, not as OFF.
    host::expectTypedValuesShowAs (*plugin, { { "High Cut", "21998", "22.0 kHz" } });
}

// A new instance holds the KICK starting point, in what the host shows and in what it saves.
TEST_F (DrumsHost, FreshInstanceIsOnTheKickStartingPoint)
{
    const std::pair<const char*, const char*> texts[] {
        { "Drum", "KICK" }, { "Low Cut", "30 Hz" }, { "High Cut", "OFF" }, { "Mid", "-3.0 dB" }, { "Mid Freq", "400 Hz" },
        { "Tail", "40%" }, { "Tail Freq", "80 Hz" }, { "Tame", "20%" }, { "Tame Freq", "6.00 kHz" }, { "Comp", "35%" },
        { "Slam", "Off" }, { "Drive", "20%" }, { "Clip", "20%" }, { "Output", "0.0 dB" }, { "Oversampling", "4X" },
        { "Phase Invert", "Off" },
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ (parameter (name).getCurrentValueAsText(), text) << name;

    const auto xml = host::componentXml (*plugin);
    ASSERT_NE (xml, nullptr);
    // The root tag names the module. setComponentState tests below rely on this tag to refuse
    // another module's state.
    EXPECT_EQ (xml->getTagName(), "BraxoDrums");
    // With a single program, no program index is saved.
    EXPECT_FALSE (xml->hasAttribute ("preset"));
    EXPECT_EQ (savedValue (*plugin, "drum"), 0.0f);
    // Low Cut is saved as plain hertz, not as a normalised value.
    EXPECT_EQ (savedValue (*plugin, "lowCut"), 30.0f);
    EXPECT_FLOAT_EQ (savedValue (*plugin, "comp"), 0.35f);
    EXPECT_FLOAT_EQ (savedValue (*plugin, "tight"), 0.4f);
    // Oversampling is saved as its choice index: 2 is the third choice, shown as 4X.
    EXPECT_EQ (savedValue (*plugin, "oversampling"), 2.0f);
    EXPECT_EQ (savedValue (*plugin, "phase"), 0.0f);
}

// The drums report their one FIR oversampler's latency alone: 0 at 1X, then the same number of
// base-rate samples at every rate (the filters are designed relative to the rate).
TEST_F (DrumsHost, LatencyForEveryRateAndOversamplingChoice)
{
    // Each row maps a sample rate to the latency for the four Oversampling choices, 1X through 8X.
    host::expectLatencyTable (*plugin, parameter ("Oversampling"),
                              { { 44100.0, { 0, 49, 61, 65 } }, { 48000.0, { 0, 49, 61, 65 } }, { 96000.0, { 0, 49, 61, 65 } } });
}

TEST_F (DrumsHost, StateRoundTripAndSnareBottomComesBackAsSnare)
{
    // Every kind of parameter gets a non-default value: a choice, a frequency, a level, switches
    // and oversampling.
    host::setParameter (parameter ("Drum"), host::choiceValue (2, 8));
    host::setParameter (parameter ("Low Cut"), parameter ("Low Cut").getValueForText ("180"));
    host::setParameter (parameter ("Output"), parameter ("Output").getValueForText ("-3"));
    host::setParameter (parameter ("Slam"), 1.0f);
    host::setParameter (parameter ("Phase Invert"), 1.0f);
    host::setParameter (parameter ("Oversampling"), host::choiceValue (3, 4));
    EXPECT_EQ (parameter ("Drum").getCurrentValueAsText(), "SN BTM");
    const auto state = host::saveState (*plugin);
    auto texts = host::parameterTexts (*plugin);

    auto fresh = host::load (drumsBundle);
    ASSERT_NE (fresh, nullptr);
    host::restoreState (*fresh, state);
    // parameterTexts entries read "name=text". Only the Drum entry is expected to differ after the
    // restore.
    texts.set (texts.indexOf ("Drum=SN BTM"), "Drum=SNARE");
    EXPECT_EQ (host::parameterTexts (*fresh), texts) << "everything as saved, SN BTM shown as SNARE";

    // Saved on OH: restored as OH, without reloading the OH starting point.
    host::setParameter (parameter ("Drum"), host::choiceValue (5, 8));
    const auto onOh = host::parameterTexts (*plugin);
    // fresh already holds the earlier restored state. Its texts must then match onOh exactly, so
    // nothing from the OH starting point may replace the saved edits.
    host::restoreState (*fresh, host::saveState (*plugin));
    EXPECT_EQ (host::parameterTexts (*fresh), onOh);
}

// Whatever arrives as the component state: no crash, no hang, no NaN; what is not a whole drums
// state changes nothing, and values that are not numbers leave their parameter alone.
TEST_F (DrumsHost, HostileStatesNeverHarm)
{
    // Comp moves off its starting 35%, so a blob that resets values would show up.
    host::setParameter (parameter ("Comp"), 0.8f);
    const auto before = host::parameterTexts (*plugin);
    const auto good = host::componentState (*plugin);
    ASSERT_GT (good.getSize(), 100u);

    std::vector<juce::MemoryBlock> unchanged;
    // Prefixes of a valid state stand in for truncated saves. Their lengths all stay below the
    // 100-byte minimum asserted above, except the last two, which depend on the state's size.
    unchanged.emplace_back (good.getData(), 8);
    for (const size_t length : { (size_t) 9, (size_t) 40, (size_t) 58, (size_t) 70, good.getSize() / 2, good.getSize() - 200 })
        unchanged.emplace_back (good.getData(), length);
    // Seed 3 makes the noise blobs the same on every run. Their sizes range from 1 to 400 bytes.
    juce::Random random (3);
    for (int i = 0; i < 20; ++i)
    {
        juce::MemoryBlock noise ((size_t) 1 + (size_t) random.nextInt (400));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        unchanged.push_back (noise);
    }
    juce::MemoryBlock bass;
    // This is well-formed state from another module, with a different root tag. The drums must
    // take none of it.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (R"(<BraxoBass preset="1"><PARAM id="comp" value="0.1"/></BraxoBass>)"), bass);
    unchanged.push_back (bass);

    for (const auto& blob : unchanged)
    {
        host::setComponentState (*plugin, blob);
        // ASSERT stops at the first blob that changes anything, and reports its size.
        ASSERT_EQ (host::parameterTexts (*plugin), before) << "blob of " << blob.getSize() << " bytes";
    }
    for (const auto& [what, broken] : broken_utf8::blobsFrom (good))
    {
        host::setComponentState (*plugin, broken);
        ASSERT_EQ (host::parameterTexts (*plugin), before) << what;
    }

    // This wraps PARAM elements in a BraxoDrums root, giving a state the drums accept as their own
    // with chosen values.
    const auto withValues = [] (const juce::String& params) {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML ("<BraxoDrums>" + params + "</BraxoDrums>"), blob);
        return blob;
    };
    host::setComponentState (*plugin, withValues (R"(<PARAM id="comp" value="nan"/><PARAM id="drive" value="inf"/>)"
                                                  R"(<PARAM id="output" value="-inf"/><PARAM id="clip" value="1e30"/>)"
                                                  R"(<PARAM id="nosuch" value="4"/><PARAM id="lowCut" value="-7"/>)"));
    // Non-finite values leave their parameters as they were. Comp stays at 80%, Drive at 20% and
    // Output at 0.0 dB.
    EXPECT_EQ (parameter ("Comp").getCurrentValueAsText(), "80%");
    EXPECT_EQ (parameter ("Drive").getCurrentValueAsText(), "20%");
    EXPECT_EQ (parameter ("Output").getCurrentValueAsText(), "0.0 dB");
    // An out-of-range number is taken and clamped: 1e30 becomes 100%, and a Low Cut of -7 shows
    // OFF. The unknown id is ignored.
    EXPECT_EQ (parameter ("Clip").getCurrentValueAsText(), "100%");
    EXPECT_EQ (parameter ("Low Cut").getCurrentValueAsText(), "OFF");
    EXPECT_EQ (parameter ("Tail").getCurrentValueAsText(), "0%") << "a parameter the blob lacks takes its default";

    EXPECT_TRUE (host::outputStaysFinite (*plugin, 48000.0, 512, 0.3));
}

TEST_F (DrumsHost, ProcessesEveryBlockSizeWithoutNaN)
{
    // Every effect is at full strength, and Slam is on.
    for (const char* name : { "Comp", "Drive", "Clip", "Tail", "Tame", "Slam" })
        host::setParameter (parameter (name), 1.0f);
    // Choices 0 and 3 are the lowest and highest oversampling, 1X and 8X.
    for (const int oversampling : { 0, 3 })
    {
        host::setParameter (parameter ("Oversampling"), host::choiceValue (oversampling, 4));
        // Block sizes run from single samples, through an odd size, up to 4096.
        for (const int blockSize : { 1, 7, 512, 4096 })
            EXPECT_TRUE (host::outputStaysFinite (*plugin, 48000.0, blockSize, 0.5)) << "block size " << blockSize;
    }
}

// One FIR oversampler at 4X: 61 samples.
TEST_F (DrumsHost, BypassKeepsTheLatency)
{
    // 61 is the 4X latency from the table above. 4X is also the setting a fresh instance starts
    // on.
    expectBypassKeepsTheLatency (61);
}
} // namespace
