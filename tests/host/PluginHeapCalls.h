#pragma once

// Counts the heap calls a loaded plug-in binary makes on the calling thread. The host test
// executable defines and exports every heap function (malloc and its relatives, operator new and
// delete in all forms), so the plug-in's calls bind to them; a call counts when its return address
// lies inside the watched binary, so the host's own work in between is never counted.

#include <juce_core/juce_core.h>

namespace plugin_heap_calls
{
// Watches the shared object of the loaded bundle at `bundlePath`; false if none is loaded.
bool watchBundle (const juce::String& bundlePath);

void setCounting (bool on) noexcept;
long total() noexcept;

// Heap calls from the watched binary on this thread while `work` runs.
template <typename Work>
long during (Work&& work)
{
    const long before = total();
    setCounting (true);
    work();
    setCounting (false);
    return total() - before;
}
} // namespace plugin_heap_calls
