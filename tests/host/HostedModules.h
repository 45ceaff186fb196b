#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace host
{
// Each built module with what the tests that replay a host's order of calls need of it.
struct HostedModule
{
    const char* name;
    juce::String bundle;
    std::vector<const char*> toggles; // host names of its on/off parameters
    int program;                      // a factory program other than the first; -1 when it has none
    int latencyAt44kHz1X;             // the latency it reports at 44.1 kHz without oversampling
    std::vector<const char*> loudest; // host names of the knobs that drive it hardest and raise its level
    bool limited;                     // an output limiter holds every sample at or below its ceiling
};

const std::vector<HostedModule>& hostedModules();

// The modules with factory programs.
std::vector<HostedModule> modulesWithPrograms();

inline std::string moduleName (const testing::TestParamInfo<HostedModule>& info) { return info.param.name; }

// For a table of every module with each of some named cases.
template <typename Case>
std::string moduleAndCase (const testing::TestParamInfo<std::tuple<HostedModule, Case>>& info)
{
    return std::string (std::get<0> (info.param).name) + "_" + std::get<1> (info.param).name;
}
inline void PrintTo (const HostedModule& module, std::ostream* os) { *os << module.name; }
} // namespace host
