#pragma once

// Checks on a module's processor itself (not through a host) for a module with factory presets
// as host programs and a parameter state `apvts` (bass, vocals, guitars).

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <iterator>
#include <utility>
#include <vector>

namespace program_checks
{
// Real values by parameter id.
using Values = std::vector<std::pair<const char*, float>>;

inline void set (juce::AudioProcessorValueTreeState& apvts, const char* id, float value)
{
    auto* parameter = apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline void set (juce::AudioProcessorValueTreeState& apvts, const Values& values)
{
    for (const auto& [id, value] : values)
        set (apvts, id, value);
}

inline juce::AudioProcessorParameter& parameterNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* p : processor.getParameters())
        if (p->getName (100) == name)
            return *p;
    ADD_FAILURE() << "no parameter " << name;
    return *processor.getParameters().getFirst();
}

inline juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

// Every parameter's normalised value, in host order.
inline std::vector<float> normalisedValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

// The parameters `names` show the hand-written texts of `preset` (a name and one text per name).
template <typename Preset, typename Names>
void expectPresetTexts (juce::AudioProcessor& processor, const Preset& preset, const Names& names)
{
    for (size_t i = 0; i < std::size (names); ++i)
        EXPECT_EQ (parameterNamed (processor, names[i]).getCurrentValueAsText(), juce::String (preset.texts[i]))
            << preset.name << ": " << names[i];
}

// A fresh instance is program 0 without any load, so "Default" must be exactly the parameter
// defaults: loading another preset and then "Default" leaves every parameter at its default.
template <typename Processor>
void expectDefaultPresetIsTheDefaults (Processor& processor)
{
    processor.applyPreset (5);
    processor.applyPreset (0);
    for (auto* p : processor.getParameters())
        EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (100);
}

// Hosts record each parameter of a preset load as its own automation gesture: every load, even
// of unchanged values ("Default" onto the defaults), is one gesture per parameter at
// `presetParameterIndices`, in host order; `otherPreset` is loaded second.
template <typename Processor>
void expectEveryLoadIsOneGestureAParameter (Processor& processor, const std::vector<int>& presetParameterIndices,
                                            int otherPreset)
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
    for (const int index : presetParameterIndices)
        for (const char step : { 'b', 'v', 'e' })
            oneLoad.push_back ({ index, step });

    processor.applyPreset (0);
    EXPECT_EQ (recorder.events, oneLoad);
    recorder.events.clear();
    processor.applyPreset (otherPreset);
    EXPECT_EQ (recorder.events, oneLoad);

    for (auto* p : processor.getParameters())
        p->removeListener (&recorder);
}
} // namespace program_checks
