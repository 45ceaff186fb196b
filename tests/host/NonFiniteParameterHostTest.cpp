#include "BlockRuns.h"
#include "ComponentState.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>

namespace
{
using host::HostedModule;

constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 30;
constexpr int badFrom = 6; // the host writes the value before this block...
constexpr int heldAt = 8;  // ...the plug-in's state is read before this one...
constexpr int backAt = 10; // ...and the value the parameter had is written back before this one

using Saved = std::map<juce::String, juce::String>;

// What a run shows of the plug-in: its output and what it saved while the value was held and
// at the end. JUCE's host keeps its own copy of every value it wrote (getValue), which is not
// what the plug-in holds; the plug-in's state is.
struct Played
{
    juce::AudioBuffer<float> output;
    Saved savedWhileHeld, savedAtTheEnd;
};

// The module's parameters a host moves continuously: neither choices nor switches, nor JUCE's
// Bypass and Program.
juce::StringArray continuousParameters (juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    for (auto* p : instance.getParameters())
        if (! p->isDiscrete() && p->getName (100) != "Bypass" && p->getName (100) != "Program")
            names.add (p->getName (100));
    return names;
}

class NonFiniteParameter : public testing::TestWithParam<HostedModule>
{
protected:
    void SetUp() override
    {
        input = block_runs::musicLikeInput (2, numBlocks * blockSize, rate, 0.7f);
        auto plugin = host::load (GetParam().bundle, rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        continuous = continuousParameters (*plugin);
        for (const char* name : GetParam().loudest)
            ASSERT_TRUE (continuous.contains (name)) << name << " among " << continuous.joinIntoString (", ");
    }

    // A fresh instance playing the input while the host, before block `badFrom`, writes
    // `valueOf (parameter)` to the parameter `name` (a non-finite one only when
    // `writeNonFinite`) and, before block `backAt`, the value the parameter had.
    Played run (const juce::String& name, const std::function<float (juce::AudioProcessorParameter&)>& valueOf, bool writeNonFinite)
    {
        auto plugin = host::load (GetParam().bundle, rate, blockSize);
        if (plugin == nullptr)
            return {};
        auto* parameter = host::findParameter (*plugin, name);
        EXPECT_NE (parameter, nullptr) << name;
        if (parameter == nullptr)
            return {};
        plugin->prepareToPlay (rate, blockSize);

        const float had = parameter->getValue();
        const float value = valueOf (*parameter);
        Played result;
        result.output = host::play (*plugin, input, blockSize, [&] (int block) {
            if (block == badFrom && (writeNonFinite || std::isfinite (value)))
                host::setParameter (*parameter, value);
            if (block == heldAt)
                result.savedWhileHeld = host::savedValues (*plugin);
            if (block == backAt)
                host::setParameter (*parameter, had);
        });
        result.savedAtTheEnd = host::savedValues (*plugin);
        return result;
    }

    // The run that wrote a non-finite value next to the run that never did.
    void expectSameAsNeverWritten (const Played& ours, const Played& reference, const juce::String& what)
    {
        const auto difference = block_runs::compareOutputs (ours.output, reference.output);
        EXPECT_TRUE (difference.identical() && difference.finite()) << what << ": " << difference.describe();
        EXPECT_EQ (ours.savedWhileHeld, reference.savedWhileHeld) << what << ": saved while the value was held";
        EXPECT_EQ (ours.savedAtTheEnd, reference.savedAtTheEnd) << what << ": saved at the end";

        juce::StringArray changed;
        for (const auto& [id, value] : ours.savedWhileHeld)
            if (reference.savedWhileHeld.count (id) == 0 || reference.savedWhileHeld.at (id) != value)
                changed.add (id + "=" + value);
        std::cout << GetParam().name << " " << what << ": " << difference.describe() << "; saved while held: "
                  << (changed.isEmpty() ? juce::String ("unchanged") : changed.joinIntoString (", ")) << std::endl;
    }

    juce::AudioBuffer<float> input;
    juce::StringArray continuous;
};

// NaN or an infinity written to any continuous parameter while audio runs, through the hosted
// parameter (the process call's parameter changes and the edit controller both get it), then the
// value it had: the plug-in never took it, so its output and state are those of an instance that
// was never sent it.
TEST_P (NonFiniteParameter, ValueIsRefusedByTheModule)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, float> badValues[] { { "NaN", std::numeric_limits<float>::quiet_NaN() }, { "+Inf", inf },
                                                      { "-Inf", -inf } };
    for (const auto& name : continuous)
    {
        const auto reference = run (name, [] (auto&) { return std::numeric_limits<float>::quiet_NaN(); }, false);
        for (const auto& [what, value] : badValues)
        {
            const float v = value;
            expectSameAsNeverWritten (run (name, [v] (auto&) { return v; }, true), reference, name + " = " + what);
        }
    }
}

// Text that reads as NaN or infinity, typed into the host: the plug-in takes none of it, for any
// continuous parameter, so the host falls back on its own reading; and for the knobs that drive
// the module hardest, setting whatever the host made of the text does what setting that value
// does and no more.
TEST_P (NonFiniteParameter, TextThatReadsAsNonFiniteIsRefused)
{
    const char* texts[] { "nan", "inf", "-inf", "NaN dB" };
    {
        auto plugin = host::load (GetParam().bundle, rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        for (const auto& name : continuous)
            for (const char* text : texts)
            {
                // JUCE's host reads the digits of a text that the plug-in does not take itself.
                const float hostsOwnReading = juce::String (text).retainCharacters ("-0123456789.").getFloatValue();
                const float v = host::findParameter (*plugin, name)->getValueForText (text);
                EXPECT_EQ (v, hostsOwnReading) << name << " \"" << text << "\" read by the plug-in as " << v;
                std::cout << GetParam().name << " " << name << " \"" << text << "\" reads as " << v << std::endl;
            }
    }

    for (const char* name : GetParam().loudest)
        for (const char* text : texts)
        {
            const auto typed = [text] (juce::AudioProcessorParameter& p) { return p.getValueForText (text); };
            expectSameAsNeverWritten (run (name, typed, true), run (name, typed, false),
                                      juce::String (name) + " typed \"" + text + "\"");
        }
}

INSTANTIATE_TEST_SUITE_P (Modules, NonFiniteParameter, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
