#include "BlockRuns.h"
#include "ClientTrailer.h"
#include "ComponentState.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <vector>

namespace
{
using host::HostedModule;

using Saved = std::map<juce::String, juce::String>;

// What the plug-in holds, as it saves it, and the bypass JUCE's host reads back after a restore.
struct Held
{
    Saved values;
    bool bypass;
    float hostBypass;

    bool operator== (const Held& other) const
    {
        return values == other.values && bypass == other.bypass && hostBypass == other.hostBypass;
    }
};

struct Mutation
{
    juce::String what;
    juce::MemoryBlock bytes;
    bool trailerIntact = false; // only the processor's own part is damaged
};

juce::MemoryBlock withSizeField (const juce::MemoryBlock& component, const host::ClientTrailer& trailer, juce::uint64 size)
{
    auto bytes = component;
    const auto little = juce::ByteOrder::swapIfBigEndian (size);
    bytes.copyFrom (&little, (int) trailer.sizeField, sizeof (little));
    return bytes;
}

juce::MemoryBlock withCut (const juce::MemoryBlock& component, size_t start, size_t length)
{
    auto bytes = component;
    bytes.removeSection (start, length);
    return bytes;
}

juce::MemoryBlock withFlippedByte (const juce::MemoryBlock& component, size_t index)
{
    auto bytes = component;
    bytes[index] = (char) (bytes[index] ^ 0xff);
    return bytes;
}

class DamagedTrailer : public testing::TestWithParam<HostedModule>
{
protected:
    // A state as a session holds it (a program, a few edits, bypass on), and a second instance
    // whose state differs from it in all of those.
    void SetUp() override
    {
        const auto& module = GetParam();
        source = prepared();
        ASSERT_NE (source, nullptr);
        if (module.program >= 0)
            source->setCurrentProgram (module.program);
        host::setParameter (parameter (*source, "Output"), parameter (*source, "Output").getValueForText ("-7.5"));
        host::setParameter (parameter (*source, module.loudest.front()), 0.3f);
        host::setParameter (parameter (*source, module.toggles.front()), 1.0f);
        host::setParameter (parameter (*source, "Bypass"), 1.0f);
        ASSERT_TRUE (playsFinite (*source));

        saved = host::componentState (*source);
        const auto found = host::findClientTrailer (saved);
        ASSERT_TRUE (found.has_value()) << "no trailer in " << saved.getSize() << " bytes";
        trailer = *found;
        savedHeld = held (*source);
        ASSERT_TRUE (savedHeld.bypass);

        target = prepared();
        ASSERT_NE (target, nullptr);
        host::setParameter (parameter (*target, "Output"), parameter (*target, "Output").getValueForText ("-19"));
        ASSERT_TRUE (playsFinite (*target));
        targetState = host::componentState (*target);
        before = held (*target);
        ASSERT_NE (before.values, savedHeld.values);
        ASSERT_FALSE (before.bypass);
    }

    std::unique_ptr<juce::AudioPluginInstance> prepared()
    {
        auto plugin = host::load (GetParam().bundle);
        if (plugin != nullptr)
            plugin->prepareToPlay (44100.0, 512);
        return plugin;
    }

    static juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance& instance, const char* name)
    {
        auto* p = host::findParameter (instance, name);
        EXPECT_NE (p, nullptr) << name;
        return *p;
    }

    // Two blocks as a stopped host sends them, then the message loop, so whatever the plug-in
    // reports after them has reached the host.
    static bool playsFinite (juce::AudioPluginInstance& instance)
    {
        const auto input = block_runs::musicLikeInput (2, 1024, 44100.0, 0.3f);
        const auto output = host::play (instance, input, 512);
        host::pump (50);
        return block_runs::compareOutputs (output, output).finite();
    }

    static Held held (juce::AudioPluginInstance& instance)
    {
        return { host::savedValues (instance), host::savedBypass (instance), host::findParameter (instance, "Bypass")->getValue() };
    }

    // The values that changed (the first few of them) and the bypass, for a failure message.
    static juce::String describe (const Held& now, const Held& was)
    {
        if (now == was)
            return "nothing changed";
        juce::StringArray changes;
        for (const auto& [id, value] : now.values)
            if (was.values.count (id) == 0 || was.values.at (id) != value)
                changes.add (id + " " + (was.values.count (id) ? was.values.at (id) : juce::String ("-")) + " -> " + value);
        auto text = changes.isEmpty() ? juce::String ("values kept")
                                      : juce::String (changes.size()) + " values changed (" + changes[0] + (changes.size() > 1 ? ", " + changes[1] : "") + ")";
        if (now.bypass != was.bypass)
            text << ", saved bypass " << (was.bypass ? "on" : "off") << " -> " << (now.bypass ? "on" : "off");
        if (now.hostBypass != was.hostBypass)
            text << ", host's Bypass " << was.hostBypass << " -> " << now.hostBypass;
        return text;
    }

    // Hands `bytes` to the target as its component state; what it then holds, and whether it
    // still plays finite audio. The target is put back where it was afterwards.
    Held restoreAndPut (const Mutation& m, bool& finite)
    {
        host::setComponentState (*target, m.bytes);
        const auto now = held (*target);
        finite = playsFinite (*target);
        std::cout << GetParam().name << " " << m.what << ": " << describe (now, before) << std::endl;
        if (! (now == before))
        {
            host::setComponentState (*target, targetState);
            EXPECT_TRUE (held (*target) == before) << "the target could not be put back after " << m.what;
        }
        return now;
    }

    std::unique_ptr<juce::AudioPluginInstance> source, target;
    juce::MemoryBlock saved, targetState;
    host::ClientTrailer trailer {};
    Held savedHeld {}, before {};
};

// A damaged size field under the intact marker, a chunk cut out of the middle with the marker
// left at the end, or a flipped byte in the leading zero or the private data: the target keeps
// every value and its bypass, plays finite audio, and the intact state still restores all of it.
// A cut inside the processor's text alone leaves the values as they were; what it does to the
// bypass, which the intact trailer holds, is printed.
TEST_P (DamagedTrailer, ChangesNothingAndTheIntactStateStillRestores)
{
    const auto realSize = (juce::uint64) trailer.privateSize;
    const auto xmlEnd = trailer.zero;
    std::vector<Mutation> mutations;
    for (const auto& [what, size] : std::initializer_list<std::pair<const char*, juce::uint64>> {
             { "0", 0 }, { "1", 1 }, { "real - 1", realSize - 1 }, { "real + 1", realSize + 1 }, { "real - 8", realSize - 8 },
             { "real + 8", realSize + 8 }, { "whole blob", (juce::uint64) saved.getSize() }, { "2^63", (juce::uint64) 1 << 63 },
             { "all 0xFF", ~(juce::uint64) 0 } })
        mutations.push_back ({ juce::String ("size field ") + what, withSizeField (saved, trailer, size) });

    const std::pair<size_t, size_t> cuts[] {
        { xmlEnd * 3 / 10, 1 }, { xmlEnd / 2, 7 }, { xmlEnd * 7 / 10, 64 },                  // inside the processor's text
        { xmlEnd - 4, 8 }, { xmlEnd - 10, 22 }, { xmlEnd, 8 },                                // into the zero and the private data
        { trailer.privateData + 2, 5 }, { trailer.sizeField - 3, 6 }, { xmlEnd - 20, trailer.marker - (xmlEnd - 20) } // to the marker
    };
    for (const auto& [start, length] : cuts)
    {
        const bool insideText = start + length <= xmlEnd;
        const auto removed = insideText ? " \"" + juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + start, (int) length) + "\"" : juce::String();
        mutations.push_back ({ "cut " + juce::String ((int) length) + " bytes at " + juce::String ((int) start) + removed
                                   + " (text ends at " + juce::String ((int) xmlEnd) + ")",
                               withCut (saved, start, length), insideText });
    }

    for (size_t i = 0; i < 8; ++i)
        mutations.push_back ({ "leading zero byte " + juce::String ((int) i) + " flipped", withFlippedByte (saved, trailer.zero + i) });
    for (size_t i = 0; i < trailer.privateSize; ++i)
        mutations.push_back ({ "private data byte " + juce::String ((int) i) + " flipped", withFlippedByte (saved, trailer.privateData + i) });

    for (const auto& m : mutations)
    {
        bool finite = false;
        const auto now = restoreAndPut (m, finite);
        // A trailer left whole is the client's to restore, bypass and all; the processor's text
        // with a piece missing is no whole state, and the processor takes none of it.
        if (m.trailerIntact)
            EXPECT_EQ (now.values, before.values) << m.what << ": " << describe (now, before);
        else
            EXPECT_TRUE (now == before) << m.what << ": " << describe (now, before);
        EXPECT_TRUE (finite) << m.what;
    }

    host::setComponentState (*target, saved);
    const auto restored = held (*target);
    EXPECT_EQ (restored.values, savedHeld.values);
    EXPECT_TRUE (restored.bypass);
    EXPECT_EQ (restored.hostBypass, 1.0f);
}

// A flipped byte inside the marker leaves a blob without a trailer, as from a client that writes
// none: the processor reads its own part as it stands. What happens is printed, not prescribed.
TEST_P (DamagedTrailer, FlippedMarkerByteIsReported)
{
    for (const size_t i : { (size_t) 0, (size_t) 7, host::ClientTrailer::markerSize - 1 })
    {
        bool finite = false;
        const auto now = restoreAndPut ({ "marker byte " + juce::String ((int) i) + " flipped", withFlippedByte (saved, trailer.marker + i) }, finite);
        std::cout << "  values " << (now.values == savedHeld.values ? "as saved" : now.values == before.values ? "as before" : "other")
                  << ", output " << (finite ? "finite" : "NOT finite") << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, DamagedTrailer, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
