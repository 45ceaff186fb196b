/*
 * Lists every hosted module with the figures the replay tests need, and filters out those that
 * have a factory program.
 */
#include "HostedModules.h"

namespace host
{
const std::vector<HostedModule>& hostedModules()
{
    // A function-local static, built once on the first call and shared by every later caller.
    static const std::vector<HostedModule> modules {
        { "Bass", BRAXOBASS_BUNDLE, { "Bright" }, 4, 66, // "Metal Grind"
          { "Amp Gain", "Amp Mix", "Saturate", "Output", "Limit" }, true },
        { "Vocals", BRAXOVOCALS_BUNDLE, { "Low Shelf" }, 4, 66, // "Soft Ballad"
          { "Input", "Push", "Saturate", "Output", "Limit" }, true },
        { "Guitars", BRAXOGUITARS_BUNDLE, { "Low Shelf", "High Presence" }, 5, 66, // "Clean Sparkle"
          { "Input", "Saturate", "Output", "Limit" }, true },
        { "Drums", BRAXODRUMS_BUNDLE, { "Slam", "Phase Invert" }, -1, 0, { "Drive", "Output" }, false },
    };
    return modules;
}

// Keeps only modules with a program above 0, so Drums, with -1, is left out.
std::vector<HostedModule> modulesWithPrograms()
{
    std::vector<HostedModule> modules;
    for (const auto& module : hostedModules())
        if (module.program > 0)
            modules.push_back (module);
    return modules;
}
} // namespace host
