/*
 * Records the address range of one loaded shared object and counts the heap and lock calls whose
 * return address falls inside it, while the calling thread's flag is on. watchBundle must run once
 * the bundle is loaded and before counting starts. The replaced heap and lock functions report
 * through noteHeapCall and noteLockCall, which share that range and the two global counters.
 */
#include "PluginCalls.h"

#include <atomic>
#include <cstdint>
#include <link.h>

namespace
{
// Both are zero until watchBundle succeeds, so the range is empty and no call counts.
std::atomic<std::uintptr_t> watchedBegin { 0 }, watchedEnd { 0 };
std::atomic<long> heapCalls { 0 }, lockCalls { 0 };

// Initial-exec TLS of the executable itself: reading it never allocates, even inside malloc.
thread_local bool counting = false;

bool fromWatchedBinary (const void* caller) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t> (caller);
    return counting && address >= watchedBegin.load (std::memory_order_relaxed)
           && address < watchedEnd.load (std::memory_order_relaxed);
}

struct Watch
{
    juce::String fileName;
    std::uintptr_t begin = UINTPTR_MAX, end = 0;
};

int findSegments (dl_phdr_info* info, std::size_t, void* context)
{
    auto& watch = *static_cast<Watch*> (context);
    // Returning 0 lets dl_iterate_phdr go on to the next object, and returning 1 after the match
    // stops the walk.
    if (info->dlpi_name == nullptr || ! juce::String (info->dlpi_name).endsWith ("/" + watch.fileName))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const auto start = info->dlpi_addr + segment.p_vaddr;
        watch.begin = std::min<std::uintptr_t> (watch.begin, start);
        // The range runs from the lowest segment start to the highest segment end, gaps included:
        // segments at base+0x0 of size 0x1000 and at base+0x3000 of size 0x500 give [base,
        // base+0x3500).
        watch.end = std::max<std::uintptr_t> (watch.end, start + segment.p_memsz);
    }
    return 1;
}
} // namespace

namespace plugin_calls
{
bool watchBundle (const juce::String& bundlePath)
{
    Watch watch { juce::File (bundlePath).getFileNameWithoutExtension() + ".so" };
    dl_iterate_phdr (findSegments, &watch);
    if (watch.end <= watch.begin)
        return false;
    watchedBegin = watch.begin;
    watchedEnd = watch.end;
    return true;
}

void setCounting (bool on) noexcept { counting = on; }
Calls totals() noexcept { return { heapCalls.load(), lockCalls.load() }; }

void noteHeapCall (const void* caller) noexcept
{
    if (fromWatchedBinary (caller))
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}

void noteLockCall (const void* caller) noexcept
{
    if (fromWatchedBinary (caller))
        lockCalls.fetch_add (1, std::memory_order_relaxed);
}
} // namespace plugin_calls
