#include "BassPresetTexts.h"
#include "ProgramModuleHost.h"

#include <gtest/gtest.h>

namespace
{
class BassStateHost : public host::ProgramModuleHost
{
protected:
    BassStateHost() : ProgramModuleHost (BRAXOBASS_BUNDLE) {}
};

TEST_F (BassStateHost, EightProgramsByName)
{
    expectProgramNames (bass_presets::presets);
}

// Every parameter of the bass is part of its presets but "Oversampling".
TEST_F (BassStateHost, SelectingAProgramLoadsItsValues)
{
    auto& oversampling = parameter ("Oversampling");
    host::setParameter (oversampling, host::choiceValue (3, 4));

    for (const int index : { 1, 2, 3, 4, 5, 6, 7, 0 })
    {
        selectProgram (index);
        EXPECT_EQ (plugin->getCurrentProgram(), index);
        expectShowsPresetTexts (bass_presets::presets[index], bass_presets::parameterNames);
        EXPECT_EQ (oversampling.getCurrentValueAsText(), "8X");
    }
}

TEST_F (BassStateHost, StateRestoresIntoAFreshInstanceAfterAProgramAndAnEdit)
{
    EXPECT_EQ (parameter ("Mid").getText (0.9f, 100), "+9.6 dB");
    expectStateRoundTrip ("Mid");
}

// JUCE's client selects the program nearest to a stored index outside the list right after a
// restore; the restored parameters must survive that.
TEST_F (BassStateHost, StoredProgramOutsideTheTableKeepsTheRestoredParameters)
{
    expectStoredProgramOutsideTheTableKeepsTheRestoredParameters ("Mid");
}

// The bass's parameter with id "input" is the amp's gain, an amount.
TEST_F (BassStateHost, HostileBlobsLeaveTheInstanceRunning)
{
    expectHostileBlobsAreHarmless ("BraxoVocals", "ampType", "Amp Gain", "0%");
}
} // namespace
