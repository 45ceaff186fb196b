/*
 * Parameterised test that reaches past JUCE's wrapper to the module's VST3 IComponent and reads
 * its IUnitInfo program lists directly, as a validator would. Each list is flattened into one
 * string, and the test requires a name for every program. A module whose program field is negative
 * must offer only the single list "Factory Presets: Default".
 */
#include "HostedModules.h"
#include "PluginHost.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

namespace
{
using host::HostedModule;

// The program lists a host is offered through the component's unit interface, as
// "list name: program, program, ...", with empty names shown as "<>".
juce::StringArray offeredProgramLists (juce::AudioPluginInstance& instance)
{
    // getExtensions calls visitVST3Client for a VST3 instance, which hands over the raw component
    // pointer.
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    instance.getExtensions (visitor);
    // A one-entry marker, distinct from the empty list returned when the unit interface is
    // missing; the empty list is what the test's ASSERT_FALSE rejects.
    if (visitor.component == nullptr)
        return { "no component" };

    Steinberg::Vst::IUnitInfo* units = nullptr;
    // queryInterface adds a reference, which is given back by release below; on the early return
    // there is no interface to release.
    if (visitor.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk
        || units == nullptr)
        return {};

    const auto text = [] (const Steinberg::Vst::String128 s) {
        // String128 holds null-terminated UTF-16, read here up to its terminator.
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (s)));
    };

    juce::StringArray lists;
    for (Steinberg::int32 l = 0; l < units->getProgramListCount(); ++l)
    {
        Steinberg::Vst::ProgramListInfo info {};
        // A list whose info cannot be read is skipped.
        if (units->getProgramListInfo (l, info) != Steinberg::kResultOk)
            continue;
        juce::StringArray names;
        for (Steinberg::int32 p = 0; p < info.programCount; ++p)
        {
            Steinberg::Vst::String128 name {};
            // The result is ignored: on failure the zeroed buffer stays empty and shows as "<>",
            // which the test then rejects.
            units->getProgramName (info.id, p, name);
            names.add (text (name).isEmpty() ? "<>" : text (name));
        }
        lists.add (text (info.name) + ": " + names.joinIntoString (", "));
    }
    units->release();
    return lists;
}

class ProgramLists : public testing::TestWithParam<HostedModule>
{
};

// Validators read every program list the component offers and reject a program without a name.
TEST_P (ProgramLists, EveryOfferedProgramHasAName)
{
    auto plugin = host::load (GetParam().bundle);
    ASSERT_NE (plugin, nullptr);

    const auto lists = offeredProgramLists (*plugin);
    ASSERT_FALSE (lists.isEmpty());
    for (const auto& list : lists)
        EXPECT_FALSE (list.contains ("<>")) << list;
    if (GetParam().program < 0)
        EXPECT_EQ (lists.joinIntoString ("\n"), "Factory Presets: Default");
}

// One test per hosted module, named by moduleName.
INSTANTIATE_TEST_SUITE_P (Modules, ProgramLists, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
