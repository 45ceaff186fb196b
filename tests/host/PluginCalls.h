#pragma once

// Counts what a loaded plug-in binary asks of the heap and of blocking locks on the calling
// thread. The host test executable defines and exports every heap function (malloc and its
// relatives, operator new and delete in all forms) and the blocking lock calls
// (pthread_mutex_lock, pthread_rwlock_rdlock/wrlock), so the plug-in's calls bind to them; a call
// counts when its return address lies inside the watched binary, so the host's own work in
// between is never counted.

#include <juce_core/juce_core.h>

namespace plugin_calls
{
// Watches the shared object of the loaded bundle at `bundlePath`; false if none is loaded.
bool watchBundle (const juce::String& bundlePath);

struct Calls
{
    long heap = 0;
    long locks = 0; // calls that wait while another thread holds the lock (try-locks never do)
};

void setCounting (bool on) noexcept;
Calls totals() noexcept;

// Calls from the watched binary on this thread while `work` runs.
template <typename Work>
Calls during (Work&& work)
{
    const auto before = totals();
    setCounting (true);
    work();
    setCounting (false);
    const auto after = totals();
    return { after.heap - before.heap, after.locks - before.locks };
}

// For the replaced functions: count a call made from `caller`.
void noteHeapCall (const void* caller) noexcept;
void noteLockCall (const void* caller) noexcept;
} // namespace plugin_calls
