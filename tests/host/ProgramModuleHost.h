#pragma once

#include "ComponentState.h"
#include "HostedModuleTest.h"
#include "ParameterTable.h"

#include <functional>
#include <initializer_list>
#include <string>

// Host checks for a module with factory presets as host programs and a limited output (vocals,
// guitars): what a host sees of programs, state, hostile state and the output ceiling.
namespace host
{
// The module's own blob at the front of its component state, without JUCE's private trailer.
juce::MemoryBlock ownBlob (juce::AudioPluginInstance& instance);

// A blob with its root element edited (tag, attributes, children).
juce::MemoryBlock blobWithEditedRoot (const juce::MemoryBlock& blob, const std::function<void (juce::XmlElement&)>& edit);

void setValueAttribute (juce::XmlElement& root, const char* id, const char* value);

// The module's own parameters as "name=text", JUCE's Program and Bypass left out.
juce::StringArray ownParameterTexts (juce::AudioPluginInstance& instance);

// One line per parameter, readable in a failure message.
std::string lines (const juce::StringArray& texts);

class ProgramModuleHost : public HostedModuleTest
{
protected:
    using HostedModuleTest::HostedModuleTest;

    // A program chosen by the host, then the host's parameter cache re-read (the client loads the
    // preset behind the host's back).
    void selectProgram (int index);

    // The host lists the presets' names as its programs, in table order.
    template <typename PresetTable>
    void expectProgramNames (const PresetTable& presets)
    {
        juce::StringArray expectedNames;
        for (const auto& preset : presets)
            expectedNames.add (preset.name);
        EXPECT_EQ (programNames (*plugin), expectedNames);
    }

    // The parameters `names` show the texts of `preset` (a row with a name and one text per name).
    template <typename Preset, typename Names>
    void expectShowsPresetTexts (const Preset& preset, const Names& names)
    {
        juce::StringArray shown, expected;
        for (size_t i = 0; i < std::size (names); ++i)
        {
            shown.add (parameter (names[i]).getCurrentValueAsText());
            expected.add (preset.texts[i]);
        }
        EXPECT_EQ (lines (shown), lines (expected)) << preset.name;
    }

    // Every program by name, and selecting each loads its texts while "Input" and
    // "Oversampling" keep theirs. `presets` rows have a name and one text per entry of `names`.
    template <typename PresetTable, typename Names>
    void expectProgramsLoadTheirTexts (const PresetTable& presets, const Names& names)
    {
        expectProgramNames (presets);

        setParameter (parameter ("Oversampling"), choiceValue (3, 4));
        setParameter (parameter ("Input"), parameter ("Input").getValueForText ("-4.5"));
        const auto input = parameter ("Input").getCurrentValueAsText();
        ASSERT_EQ (input, "-4.5 dB");

        for (const int index : { 1, 2, 3, 4, 5, 6, 7, 0 })
        {
            selectProgram (index);
            EXPECT_EQ (plugin->getCurrentProgram(), index);
            expectShowsPresetTexts (presets[index], names);
            EXPECT_EQ (parameter ("Oversampling").getCurrentValueAsText(), "8X") << presets[index].name;
            EXPECT_EQ (parameter ("Input").getCurrentValueAsText(), input) << presets[index].name;
        }
    }

    // Saved after a program and an edit, restored into a fresh instance: same texts, program, blob.
    void expectStateRoundTrip (const char* editedParameter);

    // A stored program outside the table: the restored parameters survive JUCE's program sync.
    void expectStoredProgramOutsideTheTableKeepsTheRestoredParameters (const char* editedParameter);

    // Whatever arrives as the component state: no crash, no NaN; what is not a whole state of
    // this module changes nothing; non-finite values leave their parameters alone; out-of-range
    // values are clamped and text that is no number reads as 0; a parameter the blob lacks takes
    // its default. `otherModuleTag` is another module's state type, `choiceId` a choice given an
    // index far below its list, and `inputName` the host's name of the parameter with id "input",
    // whose text at 0 is `inputAtZero`.
    void expectHostileBlobsAreHarmless (const char* otherModuleTag, const char* choiceId = "satMode",
                                        const char* inputName = "Input", const char* inputAtZero = "0.0 dB");

    // Output and Limit at their maximum (and the parameters `alsoAtMaximum`), full-scale noise:
    // nothing above the limiter's ceiling at any of the block sizes, and nothing that is not a number.
    void expectCeilingAtEveryBlockSize (std::initializer_list<int> blockSizes = { 1, 7, 512, 4096 },
                                        std::initializer_list<const char*> alsoAtMaximum = { "Saturate" });
};

// A module whose one oversampled stage is its saturator: the limiter's 1.5 ms lookahead plus one
// half-band IIR oversampler (4, 6, 6 samples at 2X, 4X, 8X).
inline constexpr LatencyRow saturatorOversamplerLatencies[] {
    { 44100.0, { 66, 70, 72, 72 } }, { 48000.0, { 72, 76, 78, 78 } }, { 96000.0, { 144, 148, 150, 150 } }
};

// The suite, instantiated by each module's host test with its facts: `bundle`, `identity`
// (ModuleIdentity), `hostedName` (what a host's instance calls itself), `parameters` (ParameterRow
// array in host order), `presets` and `presetParameterNames` (the hand-written texts), `latencies`
// (LatencyRow array), `editedParameter` (a knob moved after a program), `otherStateType`
// (another module's) and `bypassLatency` (at 48 kHz and 4X).
template <typename Module>
class ProgramModuleHostTest : public ProgramModuleHost
{
protected:
    ProgramModuleHostTest() : ProgramModuleHost (Module::bundle) {}
};

TYPED_TEST_SUITE_P (ProgramModuleHostTest);

TYPED_TEST_P (ProgramModuleHostTest, ClassInfoNameEditorAndNoMidi)
{
    expectModuleIdentity (TypeParam::bundle, TypeParam::identity);
    expectHostedBasics (*this->plugin, TypeParam::hostedName);
}

TYPED_TEST_P (ProgramModuleHostTest, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    expectBusRule (*this->plugin);
}

TYPED_TEST_P (ProgramModuleHostTest, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    expectParameterTable (*this->plugin, std::data (TypeParam::parameters), (int) std::size (TypeParam::parameters));
    for (const auto& row : TypeParam::parameters)
        EXPECT_EQ (this->parameter (row.name).getCurrentValueAsText(), row.defaultText) << row.name;
}

TYPED_TEST_P (ProgramModuleHostTest, EightProgramsLoadTheirValues)
{
    this->expectProgramsLoadTheirTexts (TypeParam::presets, TypeParam::presetParameterNames);
}

TYPED_TEST_P (ProgramModuleHostTest, LatencyForEveryRateAndOversamplingChoice)
{
    for (const auto& row : TypeParam::latencies)
        expectLatencyTable (*this->plugin, this->parameter ("Oversampling"), { row });
}

TYPED_TEST_P (ProgramModuleHostTest, StateRoundTripIntoAFreshInstance)
{
    this->expectStateRoundTrip (TypeParam::editedParameter);
}

TYPED_TEST_P (ProgramModuleHostTest, StoredProgramOutsideTheTableKeepsTheRestoredParameters)
{
    this->expectStoredProgramOutsideTheTableKeepsTheRestoredParameters (TypeParam::editedParameter);
}

TYPED_TEST_P (ProgramModuleHostTest, HostileStatesNeverHarm)
{
    this->expectHostileBlobsAreHarmless (TypeParam::otherStateType);
}

TYPED_TEST_P (ProgramModuleHostTest, LoudNoiseNeverPassesTheCeilingAtAnyBlockSize)
{
    this->expectCeilingAtEveryBlockSize();
}

TYPED_TEST_P (ProgramModuleHostTest, BypassKeepsTheLatency)
{
    this->expectBypassKeepsTheLatency (TypeParam::bypassLatency);
}

REGISTER_TYPED_TEST_SUITE_P (ProgramModuleHostTest, ClassInfoNameEditorAndNoMidi, AcceptsOnlyMatchingMonoOrStereoBuses,
                             ParametersInOrderWithLabelsDefaultsAndTexts, EightProgramsLoadTheirValues,
                             LatencyForEveryRateAndOversamplingChoice, StateRoundTripIntoAFreshInstance,
                             StoredProgramOutsideTheTableKeepsTheRestoredParameters, HostileStatesNeverHarm,
                             LoudNoiseNeverPassesTheCeilingAtAnyBlockSize, BypassKeepsTheLatency);
} // namespace host
