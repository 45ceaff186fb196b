#pragma once

#include <xmmintrin.h>

// The two channels of a stereo chain side by side in the two low lanes of an SSE register
// (channel 0, channel 1; the upper lanes are idle). Every lane does the scalar code's operations in
// the same order, so a channel comes out exactly as it would one sample at a time.

// For the per-frame steps of a run's passes (and the lambdas that make them up): they must melt
// into their loop so the filter state stays in registers, and GCC stops inlining by itself once a
// render function has grown large.
#define LANES_INLINE __attribute__ ((always_inline))

// One frame of up to two planar channels into the low lanes (a missing channel reads as 0).
template <int Channels>
inline __m128 framePair (const float* const* data, int i) noexcept
{
    static_assert (Channels == 1 || Channels == 2);
    if constexpr (Channels == 2)
        return _mm_unpacklo_ps (_mm_load_ss (data[0] + i), _mm_load_ss (data[1] + i));
    else
        return _mm_load_ss (data[0] + i);
}

// The low lanes back into up to two planar channels.
template <int Channels>
inline void storeFramePair (float* const* data, int i, __m128 v) noexcept
{
    static_assert (Channels == 1 || Channels == 2);
    _mm_store_ss (data[0] + i, v);
    if constexpr (Channels == 2)
        _mm_store_ss (data[1] + i, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
}

// Frames kept interleaved in a run buffer (channel 0, channel 1, channel 0, ...), two floats each.
inline __m128 loadPair (const float* p) noexcept
{
    return _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p));
}

inline void storePair (float* p, __m128 v) noexcept
{
    _mm_storel_pi (reinterpret_cast<__m64*> (p), v);
}

// A pair of per-channel values (envelopes, states) into lanes, and the first `channels` back.
inline __m128 lanesOf (const float (&v)[2]) noexcept
{
    return _mm_setr_ps (v[0], v[1], 0.0f, 0.0f);
}

inline void storeLanes (float (&v)[2], __m128 lanes, int channels) noexcept
{
    alignas (16) float l[4];
    _mm_store_ps (l, lanes);
    for (int c = 0; c < channels && c < 2; ++c)
        v[c] = l[c];
}

inline __m128 absLanes (__m128 v) noexcept
{
    return _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
}

// Each lane from `ifSet` where `mask` is set in it, from `otherwise` where it is clear.
inline __m128 selectLanes (__m128 mask, __m128 ifSet, __m128 otherwise) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, otherwise));
}

// follow (OnePole.h) in every lane: the attack factor where v is above the held value.
inline __m128 followLanes (__m128 held, __m128 v, __m128 attack, __m128 release) noexcept
{
    const __m128 rising = _mm_cmpgt_ps (v, held);
    const __m128 c = selectLanes (rising, attack, release);
    return _mm_add_ps (_mm_mul_ps (_mm_sub_ps (held, v), c), v);
}

// The larger of the processed channels' lanes, as a scan from channel 0 that takes a later channel
// only when it is larger.
template <int Channels>
inline float louderLane (__m128 v) noexcept
{
    if constexpr (Channels == 2)
        return _mm_cvtss_f32 (_mm_max_ss (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)), v));
    else
        return _mm_cvtss_f32 (v);
}

// The sum of the processed channels' lanes, added in channel order.
template <int Channels>
inline float sumOfLanes (__m128 v) noexcept
{
    if constexpr (Channels == 2)
        return _mm_cvtss_f32 (_mm_add_ss (v, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))));
    else
        return _mm_cvtss_f32 (v);
}
