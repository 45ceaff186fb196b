#pragma once

// Replaces the global allocation functions for the whole test executable that includes it:
// include it in exactly one file per executable. Allocations and releases are counted only on a
// thread that armed the counter, so gtest's and JUCE's own threads never count.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counter
{
inline std::atomic<long> events { 0 };
inline thread_local bool armed = false;

inline void* allocate (std::size_t size, std::size_t alignment = 0)
{
    if (armed)
        ++events;
    size = size == 0 ? 1 : size;
    void* p = alignment > alignof (std::max_align_t)
                  ? std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc (size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

inline void release (void* p) noexcept
{
    if (armed && p != nullptr)
        ++events;
    std::free (p);
}

// Allocations plus releases made by `work` on this thread.
template <typename Work>
long count (Work&& work)
{
    const long before = events.load();
    armed = true;
    work();
    armed = false;
    return events.load() - before;
}
} // namespace allocation_counter

void* operator new (std::size_t size) { return allocation_counter::allocate (size); }
void* operator new[] (std::size_t size) { return allocation_counter::allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocation_counter::allocate (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocation_counter::allocate (size, (std::size_t) a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocation_counter::allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocation_counter::allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { allocation_counter::release (p); }
void operator delete[] (void* p) noexcept { allocation_counter::release (p); }
void operator delete (void* p, std::size_t) noexcept { allocation_counter::release (p); }
void operator delete[] (void* p, std::size_t) noexcept { allocation_counter::release (p); }
void operator delete (void* p, std::align_val_t) noexcept { allocation_counter::release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { allocation_counter::release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { allocation_counter::release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { allocation_counter::release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { allocation_counter::release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { allocation_counter::release (p); }
