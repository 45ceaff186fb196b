#include "BraxoBassProcessor.h"
#include "BassPresetTexts.h"

#include <gtest/gtest.h>
#include <climits>
#include <vector>

namespace
{
class BassPresets : public testing::Test
{
protected:
    juce::AudioProcessorParameter& parameterNamed (const juce::String& name)
    {
        for (auto* p : processor.getParameters())
            if (p->getName (100) == name)
                return *p;
        ADD_FAILURE() << "no parameter " << name;
        return *processor.getParameters().getFirst();
    }

    // Compares what the host would read with the hand-written texts of preset `index`.
    void expectPresetTexts (int index)
    {
        const auto& expected = bass_presets::presets[index];
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ (parameterNamed (bass_presets::parameterNames[i]).getCurrentValueAsText(),
                       juce::String (expected.texts[i]))
                << expected.name << ": " << bass_presets::parameterNames[i];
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
    for (const int outside : { -1, 8, INT_MIN, INT_MAX })
        EXPECT_TRUE (processor.getProgramName (outside).isEmpty()) << outside;
}

TEST_F (BassPresets, OversamplingIsNeverPartOfAPreset)
{
    auto& oversampling = parameterNamed ("Oversampling");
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

// A fresh instance is program 0 without loading anything, so "Default" must be exactly the
// parameter defaults.
TEST_F (BassPresets, DefaultPresetIsTheParameterDefaults)
{
    expectPresetTexts (0);
    processor.applyPreset (5);
    processor.applyPreset (0);
    for (auto* p : processor.getParameters())
        EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (100);
}

// Hosts record each parameter of a preset load as its own automation gesture, in host order,
// even when the value does not change.
TEST_F (BassPresets, EveryLoadIsTwentyGesturesInHostOrder)
{
    struct Recorder : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float) override { events.push_back ({ index, 'v' }); }
        void parameterGestureChanged (int index, bool starting) override { events.push_back ({ index, starting ? 'b' : 'e' }); }
        std::vector<std::pair<int, char>> events;
    } recorder;

    for (auto* p : processor.getParameters())
        p->addListener (&recorder);

    std::vector<std::pair<int, char>> oneLoad;
    for (int i = 0; i < 20; ++i)
        for (const char step : { 'b', 'v', 'e' })
            oneLoad.push_back ({ i, step });

    processor.applyPreset (0); // values already equal: still a full load
    EXPECT_EQ (recorder.events, oneLoad);

    recorder.events.clear();
    processor.applyPreset (4);
    EXPECT_EQ (recorder.events, oneLoad);

    for (auto* p : processor.getParameters())
        p->removeListener (&recorder);
}
} // namespace
