#include "HostedModules.h"
#include "PluginHost.h"

#include <gtest/gtest.h>
#include <iostream>

namespace
{
using host::HostedModule;

class Toggles : public testing::TestWithParam<HostedModule>
{
};

// A host may write any value to an on/off parameter. After it restores a state, what it reads
// back must be exactly what that state holds, or the host and the plug-in disagree about the
// state it just restored (and a validator's restore check fails).
TEST_P (Toggles, RestoredStateReadsBackExactly)
{
    const auto& module = GetParam();
    auto plugin = host::load (module.bundle);
    ASSERT_NE (plugin, nullptr);

    struct Case { float written; float stored; };
    const Case cases[] { { 0.254f, 0.0f }, { 0.49f, 0.0f }, { 0.746f, 1.0f }, { 0.51f, 1.0f } };

    for (const char* name : module.toggles)
    {
        auto* toggle = host::findParameter (*plugin, name);
        ASSERT_NE (toggle, nullptr) << name;

        for (const auto& c : cases)
        {
            host::setParameter (*toggle, c.stored);
            host::pump (20);
            const auto state = host::saveState (*plugin);

            host::setParameter (*toggle, c.written);
            host::pump (20);
            host::restoreState (*plugin, state);

            EXPECT_EQ (toggle->getValue(), c.stored) << name << " written " << c.written;
            std::cout << module.name << " " << name << ": wrote " << c.written << ", restored " << c.stored
                      << ", read back " << toggle->getValue() << std::endl;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, Toggles, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
