/*
 * Replaces the C heap functions and every form of operator new and delete in the executable,
 * forwarding each to glibc's allocator entry points. Each call reports its caller's return address
 * to plugin_calls, which decides whether that address lies in the watched binary and whether the
 * thread is counting. Releases of null are not reported. The throwing new forms throw bad_alloc on
 * failure, and the nothrow forms return null.
 */
#include "PluginCalls.h"

#include <cstddef>
#include <new>

// glibc's own allocator entry points: the replacements below hand every call on to them, so the
// heap stays glibc's and nothing here recurses into a replaced function.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void* __libc_valloc (std::size_t);
void* __libc_pvalloc (std::size_t);
void __libc_free (void*);
}

namespace
{
using plugin_calls::noteHeapCall;

// Releasing a null pointer touches no heap (JUCE's AudioBuffer over the host's channels does it
// at the end of every block): it is not counted, as in the in-process allocation counter.
inline void noteRelease (const void* p, const void* caller) noexcept
{
    if (p != nullptr)
        noteHeapCall (caller);
}

void* allocateAligned (std::size_t size, std::size_t alignment) noexcept
{
    // Zero bytes becomes one, so each request yields a distinct pointer that can be freed.
    return __libc_memalign (alignment, size == 0 ? 1 : size);
}

void* allocateOrThrow (std::size_t size, std::size_t alignment)
{
    // The unaligned new forms pass alignment 0, which is below max_align_t's and so takes plain
    // malloc.
    void* p = alignment > alignof (std::max_align_t) ? allocateAligned (size, alignment) : __libc_malloc (size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

// Expanded inside each replaced function, it yields the address in the code that called it, which
// is the plug-in's code when the call came from there.
#define CALLER __builtin_return_address (0)

extern "C"
{
// Each function reports before allocating, so a call is counted even when the allocation fails.
void* malloc (std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_calloc (count, size); }
void* realloc (void* p, std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_realloc (p, size); }
void free (void* p) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_memalign (alignment, size); }
void* memalign (std::size_t alignment, std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_memalign (alignment, size); }
void* valloc (std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_valloc (size); }
void* pvalloc (std::size_t size) noexcept { noteHeapCall (CALLER); return __libc_pvalloc (size); }

void* reallocarray (void* p, std::size_t count, std::size_t size) noexcept
{
    noteHeapCall (CALLER);
    std::size_t bytes = 0;
    // An overflowing count * size, such as 2^33 elements of 2^32 bytes with a 64-bit size_t,
    // returns null and leaves p allocated.
    if (__builtin_mul_overflow (count, size, &bytes))
        return nullptr;
    return __libc_realloc (p, bytes);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    noteHeapCall (CALLER);
    // Alignments that are not a power of two at least pointer-sized are refused, such as 4 with
    // 8-byte pointers, or 48, since 48 & 47 = 32.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *result = p;
    // *result is written only on success, and 0 is posix_memalign's success value.
    return 0;
}
}

void* operator new (std::size_t size) { noteHeapCall (CALLER); return allocateOrThrow (size, 0); }
void* operator new[] (std::size_t size) { noteHeapCall (CALLER); return allocateOrThrow (size, 0); }
void* operator new (std::size_t size, std::align_val_t a) { noteHeapCall (CALLER); return allocateOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { noteHeapCall (CALLER); return allocateOrThrow (size, (std::size_t) a); }
// The nothrow forms return malloc's null directly instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { noteHeapCall (CALLER); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { noteHeapCall (CALLER); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { noteHeapCall (CALLER); return allocateAligned (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { noteHeapCall (CALLER); return allocateAligned (size, (std::size_t) a); }

// Every delete form drops its size and alignment arguments, since __libc_free finds the block from
// the pointer alone, for malloc and memalign blocks alike.
void operator delete (void* p) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { noteRelease (p, CALLER); __libc_free (p); }
