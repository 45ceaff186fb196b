// Counts heap allocations on the audio path. The replaced global operator new counts only while
// armed, and it is armed only around the measured processBlock calls; this is the only file of
// the suite that replaces it.

#include "DrumsProcessorFixture.h"
#include "../common/TestSignals.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> armed { false };
std::atomic<int> allocations { 0 };

void* allocate (std::size_t size)
{
    if (armed.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

// Many blocks of varying length with parameters moving between them, the oversampling factor
// and the drum included: processBlock never touches the heap.
TEST_F (DrumsProcessorTest, ProcessBlockNeverAllocates)
{
    processor->prepareToPlay (48000.0, 1024);
    juce::AudioBuffer<float> buffer (2, 1024);
    juce::MidiBuffer midi;
    juce::Random random (7);

    const char* moving[] { "drum", "lowCut", "highCut", "mid", "midFreq", "tight", "tightFreq", "smooth",
                           "smoothFreq", "comp", "slam", "drive", "clip", "output", "oversampling", "phase" };
    int count = 0;
    for (int block = 0; block < 600; ++block)
    {
        auto* parameter = processor->apvts.getParameter (moving[block % 16]);
        parameter->setValueNotifyingHost (random.nextFloat());

        const int n = 1 + random.nextInt (1024);
        buffer.setSize (2, n, false, false, true);
        fillNoise (buffer, 0.9f, block);

        allocations = 0;
        armed = true;
        processor->processBlock (buffer, midi);
        armed = false;
        count += allocations.load();
    }
    EXPECT_EQ (count, 0);

    // The counter itself works.
    allocations = 0;
    armed = true;
    auto* probe = new std::vector<float> (16);
    armed = false;
    delete probe;
    EXPECT_GE (allocations.load(), 1);
}
