#include "ParameterTable.h"
#include "ProgramModuleHost.h"
#include "VocalsPresetTexts.h"

namespace
{
const juce::String vocalsBundle = BRAXOVOCALS_BUNDLE;

// Host order, exactly as a host lists them.
const host::ParameterRow vocalsParameters[] {
    { "Input", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Low Cut", "Hz", "OFF", "OFF", "100 Hz", "500 Hz" },
    { "High Cut", "Hz", "OFF", "2.00 kHz", "9.00 kHz", "OFF" },
    { "Low", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Low Freq", "Hz", "200 Hz", "60 Hz", "200 Hz", "600 Hz" },
    { "Low Shelf", "", "Off", "Off", nullptr, "On" },
    { "Mid", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Mid Tone", "Hz", "1.00 kHz", "200 Hz", "1.00 kHz", "5.00 kHz" },
    { "High", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "High Mode", "", "AIR", "AIR", "PRESENCE", "BRIGHT" },
    { "De-Ess", "", "0%", "0%", "50%", "100%" },
    { "Control", "", "0%", "0%", "50%", "100%" },
    { "Push", "", "0%", "0%", "50%", "100%" },
    { "Push Mode", "", "SMOOTH", "SMOOTH", "PUNCH", "AGGRO" },
    { "Saturate", "", "0%", "0%", "50%", "100%" },
    { "Saturate Mode", "", "TAPE", "TAPE", "TUBE", "EDGE" },
    { "Output", "dB", "0.0 dB", "-24.0 dB", "-6.0 dB", "+12.0 dB" },
    { "Limit", "dB", "0.0 dB", "0.0 dB", "+6.0 dB", "+12.0 dB" },
    { "Oversampling", "", "4X", "1X", "4X", "8X" },
};

class VocalsHost : public host::ProgramModuleHost
{
protected:
    VocalsHost() : ProgramModuleHost (vocalsBundle) {}
};

TEST (VocalsModule, ClassInfo)
{
    host::expectModuleIdentity (vocalsBundle, { "BRAXO VOCALS", "1.1.0", "Fx|Dynamics|EQ", "Lumenfold BRAXO VOCALS.vst3" });
}

TEST_F (VocalsHost, NameEditorAndNoMidi)
{
    EXPECT_EQ (plugin->getName(), "BRAXO VOCALS");
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

TEST_F (VocalsHost, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    host::expectBusRule (*plugin);
}

TEST_F (VocalsHost, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    host::expectParameterTable (*plugin, vocalsParameters, (int) std::size (vocalsParameters));
    for (const auto& row : vocalsParameters)
        EXPECT_EQ (parameter (row.name).getCurrentValueAsText(), row.defaultText) << row.name;
    EXPECT_EQ (parameter ("Low Cut").getText (parameter ("Low Cut").getValueForText ("21"), 100), "21 Hz");
    EXPECT_EQ (parameter ("High Cut").getText (parameter ("High Cut").getValueForText ("19998"), 100), "20.0 kHz");
    EXPECT_EQ (parameter ("De-Ess").getText (parameter ("De-Ess").getValueForText ("0.45"), 100), "45%");
}

TEST_F (VocalsHost, EightProgramsLoadTheirValues)
{
    expectProgramsLoadTheirTexts (vocals_presets::presets, vocals_presets::parameterNames);
}

// Lookahead 1.5 ms plus the saturator's one half-band IIR oversampler.
TEST_F (VocalsHost, LatencyForEveryRateAndOversamplingChoice)
{
    host::expectLatencyTable (*plugin, parameter ("Oversampling"),
                              { { 44100.0, { 66, 70, 72, 72 } }, { 48000.0, { 72, 76, 78, 78 } }, { 96000.0, { 144, 148, 150, 150 } } });
}

TEST_F (VocalsHost, StateRoundTripIntoAFreshInstance)
{
    expectStateRoundTrip ("Push");
}

TEST_F (VocalsHost, StoredProgramOutsideTheTableKeepsTheRestoredParameters)
{
    expectStoredProgramOutsideTheTableKeepsTheRestoredParameters ("Push");
}

TEST_F (VocalsHost, HostileStatesNeverHarm)
{
    expectHostileBlobsAreHarmless ("BraxoBass");
}

TEST_F (VocalsHost, LoudNoiseNeverPassesTheCeilingAtAnyBlockSize)
{
    expectCeilingAtEveryBlockSize();
}

TEST_F (VocalsHost, BypassKeepsTheLatency)
{
    expectBypassKeepsTheLatency (78);
}
} // namespace
