#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Meter values cross from the audio thread to the panel through plain atomics: the audio thread
// only ever raises a slot (compare-exchange maximum), the panel takes it with an exchange to zero.
// So each take is the largest value since the previous take, whatever ran in between, and
// neither side locks, waits or allocates.

inline void raiseMeter (std::atomic<float>& slot, float value) noexcept
{
    auto current = slot.load();
    // NaN, zero and negative values compare false here and never reach the slot.
    while (value > current)
        if (slot.compare_exchange_weak (current, value))
            break;
}

inline float takeMeter (std::atomic<float>& slot) noexcept
{
    return slot.exchange (0.0f);
}

template <std::size_t NumSlots>
struct MeterSlots
{
    static constexpr std::size_t size = NumSlots;

    std::atomic<float>& operator[] (std::size_t index) noexcept { return slots[index]; }

    std::array<std::atomic<float>, NumSlots> slots {};
};
