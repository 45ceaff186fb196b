/*
 * Tests the eight-program preset table of BraxoBassProcessor. Each program loads, names itself and
 * reads back as the hand-written texts in bass_presets. Out-of-range indices clamp to the first or
 * last program, and names outside the table are empty. Oversampling survives every load, program 0
 * equals the parameter defaults, and each load reaches the host as gestures over the first twenty
 * parameters.
 */
#include "BraxoBassProcessor.h"
#include "BassPresetTexts.h"
#include "ProgramChecks.h"

#include <gtest/gtest.h>
#include <climits>
#include <numeric>
#include <vector>

namespace
{
// gtest builds a new fixture for each TEST_F, so every test starts from a freshly constructed
// processor.
class BassPresets : public testing::Test
{
protected:
    // Compares what the host would read with the hand-written texts of preset `index`.
    void expectPresetTexts (int index)
    {
        program_checks::expectPresetTexts (processor, bass_presets::presets[index], bass_presets::parameterNames);
    }

    BraxoBassProcessor processor;
};

TEST_F (BassPresets, EveryPresetReadsBackAsItsValueTexts)
{
    ASSERT_EQ (processor.getNumPrograms(), 8);

    for (int index = 0; index < 8; ++index)
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), index);
        EXPECT_EQ (processor.getProgramName (index), juce::String (bass_presets::presets[index].name));
        expectPresetTexts (index);
    }
}

TEST_F (BassPresets, AnyIndexIsClampedIntoTheTable)
{
    struct Case { int requested; int loaded; };
    // Every negative index, INT_MIN included, lands on program 0. Every index from 8 up, INT_MAX
    // included, lands on program 7. The extremes check that no index wraps around on the way into
    // the table.
    const Case cases[] { { -3, 0 }, { -1, 0 }, { INT_MIN, 0 }, { 8, 7 }, { 42, 7 }, { 100, 7 }, { INT_MAX, 7 } };

    for (const auto& c : cases)
    {
        processor.applyPreset (3); // something else first, so the load is visible
        processor.applyPreset (c.requested);
        EXPECT_EQ (processor.getCurrentProgram(), c.loaded) << "requested " << c.requested;
        expectPresetTexts (c.loaded);
    }
}

TEST_F (BassPresets, ProgramNamesExistOnlyInsideTheTable)
{
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getProgramName (7), "Sub Synth");
    // Unlike applyPreset, the name lookup does not clamp: -1 and 8 already give an empty string.
    for (const int outside : { -1, 8, INT_MIN, INT_MAX })
        EXPECT_TRUE (processor.getProgramName (outside).isEmpty()) << outside;
}

TEST_F (BassPresets, OversamplingIsNeverPartOfAPreset)
{
    auto& oversampling = program_checks::parameterNamed (processor, "Oversampling");
    // Both normalised extremes are tried, so a preset that reset oversampling to either value
    // would show.
    for (const float choice : { 0.0f, 1.0f })
    {
        oversampling.setValueNotifyingHost (choice);
        const auto before = oversampling.getCurrentValueAsText();
        for (int index = 0; index < 8; ++index)
        {
            processor.applyPreset (index);
            EXPECT_EQ (oversampling.getCurrentValueAsText(), before) << bass_presets::presets[index].name;
        }
    }
}

TEST_F (BassPresets, DefaultPresetIsTheParameterDefaults)
{
    expectPresetTexts (0);
    program_checks::expectDefaultPresetIsTheDefaults (processor);
}

// The presets set every parameter but the last ("oversampling").
TEST_F (BassPresets, EveryLoadIsTwentyGesturesInHostOrder)
{
    std::vector<int> presetParameterIndices (20);
    // iota fills 0 to 19, the host indices of every parameter a preset sets.
    std::iota (presetParameterIndices.begin(), presetParameterIndices.end(), 0);
    program_checks::expectEveryLoadIsOneGestureAParameter (processor, presetParameterIndices, 4);
}
} // namespace
