#include "ParameterTable.h"
#include "ProgramModuleHost.h"
#include "GuitarsPresetTexts.h"

namespace
{
const juce::String guitarsBundle = BRAXOGUITARS_BUNDLE;

// Host order, exactly as a host lists them.
const host::ParameterRow guitarsParameters[] {
    { "Input", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Hi Cut", "Hz", "OFF", "2.00 kHz", "9.00 kHz", "OFF" },
    { "Lo Cut", "Hz", "OFF", "OFF", "90 Hz", "400 Hz" },
    { "Low", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Low Freq", "Hz", "120 Hz", "60 Hz", "150 Hz", "500 Hz" },
    { "Low Shelf", "", "Off", "Off", nullptr, "On" },
    { "Mid", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Mid Tone", "Hz", "1.00 kHz", "250 Hz", "1.00 kHz", "4.00 kHz" },
    { "High", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "High Presence", "", "Off", "Off", nullptr, "On" },
    { "De-Harsh", "", "0%", "0%", "50%", "100%" },
    { "Chug Control", "", "0%", "0%", "50%", "100%" },
    { "Compress", "", "0%", "0%", "50%", "100%" },
    { "Saturate", "", "0%", "0%", "50%", "100%" },
    { "Saturate Mode", "", "TAPE", "TAPE", "TUBE", "INFLATE" },
    { "Output", "dB", "0.0 dB", "-24.0 dB", "-6.0 dB", "+12.0 dB" },
    { "Limit", "dB", "0.0 dB", "0.0 dB", "+6.0 dB", "+12.0 dB" },
    { "Oversampling", "", "4X", "1X", "4X", "8X" },
};

class GuitarsHost : public host::ProgramModuleHost
{
protected:
    GuitarsHost() : ProgramModuleHost (guitarsBundle) {}
};

TEST (GuitarsModule, ClassInfo)
{
    host::expectModuleIdentity (guitarsBundle, { "BRAXO GUITAR", "1.1.0", "Fx|Distortion|Dynamics|EQ", "Lumenfold BRAXO GUITARS.vst3" });
}

TEST_F (GuitarsHost, NameEditorAndNoMidi)
{
    EXPECT_EQ (plugin->getName(), "BRAXO GUITAR"); // the class name, without the maker's
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

TEST_F (GuitarsHost, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    host::expectBusRule (*plugin);
}

TEST_F (GuitarsHost, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    host::expectParameterTable (*plugin, guitarsParameters, (int) std::size (guitarsParameters));
    for (const auto& row : guitarsParameters)
        EXPECT_EQ (parameter (row.name).getCurrentValueAsText(), row.defaultText) << row.name;
    EXPECT_EQ (parameter ("Hi Cut").getText (parameter ("Hi Cut").getValueForText ("19999"), 100), "OFF");
    EXPECT_EQ (parameter ("Hi Cut").getText (parameter ("Hi Cut").getValueForText ("12000"), 100), "12.0 kHz");
    EXPECT_EQ (parameter ("Lo Cut").getText (parameter ("Lo Cut").getValueForText ("21"), 100), "21 Hz");
    EXPECT_EQ (parameter ("De-Harsh").getText (parameter ("De-Harsh").getValueForText ("0.456"), 100), "46%");
    EXPECT_EQ (parameter ("Output").getText (parameter ("Output").getValueForText ("-3.5"), 100), "-3.5 dB");
}

TEST_F (GuitarsHost, EightProgramsLoadTheirValues)
{
    expectProgramsLoadTheirTexts (guitars_presets::presets, guitars_presets::parameterNames);
}

// Lookahead 1.5 ms plus the saturator's one half-band IIR oversampler.
TEST_F (GuitarsHost, LatencyForEveryRateAndOversamplingChoice)
{
    host::expectLatencyTable (*plugin, parameter ("Oversampling"),
                              { { 44100.0, { 66, 70, 72, 72 } }, { 48000.0, { 72, 76, 78, 78 } }, { 96000.0, { 144, 148, 150, 150 } } });
}

TEST_F (GuitarsHost, StateRoundTripIntoAFreshInstance)
{
    expectStateRoundTrip ("Chug Control");
}

TEST_F (GuitarsHost, StoredProgramOutsideTheTableKeepsTheRestoredParameters)
{
    expectStoredProgramOutsideTheTableKeepsTheRestoredParameters ("Chug Control");
}

TEST_F (GuitarsHost, HostileStatesNeverHarm)
{
    expectHostileBlobsAreHarmless ("BraxoVocals");
}

TEST_F (GuitarsHost, LoudNoiseNeverPassesTheCeilingAtAnyBlockSize)
{
    expectCeilingAtEveryBlockSize();
}

TEST_F (GuitarsHost, BypassKeepsTheLatency)
{
    expectBypassKeepsTheLatency (78);
}
} // namespace
