/*
 * Replaces the C heap functions and every form of operator new and delete in the executable. Each
 * one forwards to glibc's own allocator and counts the call when the caller's return address lies
 * in the watched object's range while the calling thread has counting on. watchBundle finds that
 * range by walking the loaded objects. setCounting and total, used through the header's during,
 * bracket the work and read the single shared counter.
 */
#include "PluginHeapCalls.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <link.h>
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
// Both are zero until watchBundle succeeds, so the range is empty and note counts nothing.
std::atomic<std::uintptr_t> watchedBegin { 0 }, watchedEnd { 0 };
// There is one counter for all threads, and only the thread-local flag limits counting to the
// calling thread's work.
std::atomic<long> calls { 0 };

// Initial-exec TLS of the executable itself: reading it never allocates, even inside malloc.
thread_local bool counting = false;

// This runs inside malloc itself, so it touches only atomics and the thread-local flag and never
// allocates.
inline void note (const void* caller) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t> (caller);
    if (counting && address >= watchedBegin.load (std::memory_order_relaxed)
        && address < watchedEnd.load (std::memory_order_relaxed))
        calls.fetch_add (1, std::memory_order_relaxed);
}

// Releasing a null pointer touches no heap (JUCE's AudioBuffer over the host's channels does it
// at the end of every block): it is not counted, as in the in-process allocation counter.
inline void noteRelease (const void* p, const void* caller) noexcept
{
    if (p != nullptr)
        note (caller);
}

void* allocateAligned (std::size_t size, std::size_t alignment) noexcept
{
    // A zero size is raised to 1, so a zero-byte request still returns a distinct pointer that can
    // be freed, as operator new must.
    return __libc_memalign (alignment, size == 0 ? 1 : size);
}

void* allocateOrThrow (std::size_t size, std::size_t alignment)
{
    // Alignments up to max_align_t are what plain malloc already gives, so only larger ones go to
    // memalign. The unaligned forms pass 0 and take the malloc path.
    void* p = alignment > alignof (std::max_align_t) ? allocateAligned (size, alignment) : __libc_malloc (size == 0 ? 1 : size);
    // A failure throws, as the throwing new forms require, while the nothrow forms call the
    // allocators directly and return null.
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

struct Watch
{
    juce::String fileName;
    std::uintptr_t begin = UINTPTR_MAX, end = 0;
};

int findSegments (dl_phdr_info* info, std::size_t, void* context)
{
    auto& watch = *static_cast<Watch*> (context);
    // Matching "/" plus the file name keeps "libFoo.so" from matching a watched "Foo.so", and
    // returning 0 moves on to the next object.
    if (info->dlpi_name == nullptr || ! juce::String (info->dlpi_name).endsWith ("/" + watch.fileName))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const auto start = info->dlpi_addr + segment.p_vaddr;
        // Only PT_LOAD segments are mapped: one at base+0x0 of size 0x1000 and one at base+0x2000
        // of size 0x800 give [base, base+0x2800).
        watch.begin = std::min<std::uintptr_t> (watch.begin, start);
        watch.end = std::max<std::uintptr_t> (watch.end, start + segment.p_memsz);
    }
    return 1;
}
} // namespace

namespace plugin_heap_calls
{
bool watchBundle (const juce::String& bundlePath)
{
    const auto bundle = juce::File (bundlePath);
    Watch watch { bundle.getFileNameWithoutExtension() + ".so" };
    dl_iterate_phdr (findSegments, &watch);
    // An untouched Watch keeps begin at UINTPTR_MAX, above end 0, so a missing object, or one
    // without loaded segments, returns false and leaves the previous range.
    if (watch.end <= watch.begin)
        return false;
    watchedBegin = watch.begin;
    watchedEnd = watch.end;
    return true;
}

void setCounting (bool on) noexcept { counting = on; }
long total() noexcept { return calls.load(); }
} // namespace plugin_heap_calls

// Expanded in each replaced function's own body, it gives the address in the code that called that
// function.
#define CALLER __builtin_return_address (0)

extern "C"
{
void* malloc (std::size_t size) noexcept { note (CALLER); return __libc_malloc (size); }
void* calloc (std::size_t count, std::size_t size) noexcept { note (CALLER); return __libc_calloc (count, size); }
void* realloc (void* p, std::size_t size) noexcept { note (CALLER); return __libc_realloc (p, size); }
void free (void* p) noexcept { noteRelease (p, CALLER); __libc_free (p); }
void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept { note (CALLER); return __libc_memalign (alignment, size); }
void* memalign (std::size_t alignment, std::size_t size) noexcept { note (CALLER); return __libc_memalign (alignment, size); }
void* valloc (std::size_t size) noexcept { note (CALLER); return __libc_valloc (size); }
void* pvalloc (std::size_t size) noexcept { note (CALLER); return __libc_pvalloc (size); }

void* reallocarray (void* p, std::size_t count, std::size_t size) noexcept
{
    note (CALLER);
    std::size_t bytes = 0;
    // An overflowing count * size returns null without freeing or moving p, and the call has
    // already been counted.
    if (__builtin_mul_overflow (count, size, &bytes))
        return nullptr;
    return __libc_realloc (p, bytes);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    note (CALLER);
    // Alignment must be a power of two no smaller than a pointer: 24 fails, since 24 & 23 = 16.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *result = p;
    // *result is written only here, on success.
    return 0;
}
}

void* operator new (std::size_t size) { note (CALLER); return allocateOrThrow (size, 0); }
void* operator new[] (std::size_t size) { note (CALLER); return allocateOrThrow (size, 0); }
void* operator new (std::size_t size, std::align_val_t a) { note (CALLER); return allocateOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { note (CALLER); return allocateOrThrow (size, (std::size_t) a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { note (CALLER); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { note (CALLER); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { note (CALLER); return allocateAligned (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { note (CALLER); return allocateAligned (size, (std::size_t) a); }

// Every delete form drops its size and alignment arguments, because glibc's free finds the block
// from the pointer alone, for malloc and memalign blocks alike.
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
