/*
 * Parameterised over modules with programs, the test replays a host reopening a project. It
 * selects the stored program, restores the full saved state, plays audio, then saves again. The
 * values saved afterwards are compared id by id with those of the edited instance. Both sides are
 * read with host::savedValues as maps from id to text, and the preset index is among them.
 */
#include "ComponentState.h"
#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace
{
using host::HostedModule;

class RestoreAfterProgram : public testing::TestWithParam<HostedModule>
{
};

// A host reopening a project first selects the stored program, then hands back the whole state,
// then plays: the state saved afterwards must be the one it restored, edits and all.
TEST_P (RestoreAfterProgram, PlayingKeepsEveryRestoredValue)
{
    const auto& module = GetParam();

    auto edited = host::load (module.bundle);
    ASSERT_NE (edited, nullptr);
    // The program is loaded by the client, so the cache is refreshed before the edits below are
    // made on top of it.
    edited->setCurrentProgram (module.program);
    host::refreshParameterCache (*edited);
    const std::pair<const char*, float> edits[] { { "Low", 0.8f }, { "Mid", 0.2f }, { "Output", 0.3f },
                                                  { "Saturate", 0.7f }, { module.toggles.front(), 0.0f } };
    for (const auto& [name, value] : edits)
    {
        auto* parameter = host::findParameter (*edited, name);
        ASSERT_NE (parameter, nullptr) << name;
        host::setParameter (*parameter, value);
    }
    host::pump (50);
    const auto stored = host::savedValues (*edited);
    // The stored preset attribute must be the selected program index, as text.
    ASSERT_EQ (stored.at ("preset"), juce::String (module.program));

    auto reopened = host::load (module.bundle);
    ASSERT_NE (reopened, nullptr);
    reopened->prepareToPlay (44100.0, 512);
    // Order as a host does it: prepare, select the program, then restore. The restored edits must
    // win over the preset values that the program load brings.
    reopened->setCurrentProgram (module.program);
    host::restoreState (*reopened, host::saveState (*edited));
    // 0.5 s of a quiet sine, whose output is discarded; only the state after playback is checked.
    host::run (*reopened, 44100.0, 512, 0.5, [] (int, juce::int64 i) { return 0.2f * std::sin (0.05f * (float) i); },
               [] (const juce::AudioBuffer<float>&) {});
    host::pump (200);

    const auto after = host::savedValues (*reopened);
    int kept = 0;
    for (const auto& [id, value] : stored)
    {
        const auto found = after.find (id);
        // An id missing after playback counts as changed.
        const bool same = found != after.end() && found->second == value;
        kept += same ? 1 : 0;
        EXPECT_TRUE (same) << id << ": stored " << value << ", now " << (found != after.end() ? found->second : "none");
    }
    // The sizes must match as well, so the state saved afterwards carries no extra ids.
    EXPECT_EQ (after.size(), stored.size());
    std::cout << module.name << ": " << kept << " of " << stored.size() << " stored values (program index included) kept"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P (Modules, RestoreAfterProgram, testing::ValuesIn (host::modulesWithPrograms()), host::moduleName);
} // namespace
