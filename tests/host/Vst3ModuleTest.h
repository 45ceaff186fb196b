#pragma once

#include "HostedModules.h"
#include "Vst3Module.h"

#include <gtest/gtest.h>

#include <tuple>

namespace host
{
// A table of tests over the built modules (alone, or with cases: the module comes first), each
// with the module loaded and two fresh instances of it, initialised and connected: `hit` gets
// the host's bad call, `reference` is the same instance that never gets it.
template <typename Param>
class Vst3ModuleTest : public testing::TestWithParam<Param>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (library.isLoaded()) << library.error;
        ASSERT_TRUE (hit.isReady() && reference.isReady());
    }

    const HostedModule& module() const { return moduleOf (this->GetParam()); }

    void startBoth (double sampleRate, Steinberg::int32 maxSamplesPerBlock)
    {
        hit.start (sampleRate, maxSamplesPerBlock);
        reference.start (sampleRate, maxSamplesPerBlock);
    }

    Vst3Module library { module().bundle };
    Vst3Instance hit { library }, reference { library };

private:
    static const HostedModule& moduleOf (const HostedModule& m) { return m; }

    template <typename... Cases>
    static const HostedModule& moduleOf (const std::tuple<HostedModule, Cases...>& cases)
    {
        return std::get<0> (cases);
    }
};
} // namespace host
