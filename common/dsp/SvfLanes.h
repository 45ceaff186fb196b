#pragma once

#include "Lanes.h"
#include "SvfStage.h"

// What a stage's output mix comes down to, so the step can leave out the terms whose weights are
// 0 or 1: low-pass (0, 0, 1), high-pass (1, -k, -1), bell (1, m1, 0), band-pass (0, m1, 0), or
// the full mix. Each gives the full mix's value; a left-out zero term could only have changed the
// sign of a zero result.
enum class SvfTap { mix, lowPass, highPass, bell, bandPass };

// Writes a stage's state for its first `channels` channels from lanes firstLane, firstLane + 1 of
// the state registers.
inline void storeSvfState (SvfStage& s, __m128 ic1, __m128 ic2, int firstLane, int channels) noexcept
{
    alignas (16) float v1[4], v2[4];
    _mm_store_ps (v1, ic1);
    _mm_store_ps (v2, ic2);
    for (int c = 0; c < channels && c < 2; ++c)
    {
        s.ic1[c] = v1[firstLane + c];
        s.ic2[c] = v2[firstLane + c];
    }
}

// Both channels of an SvfStage stepped at once, channel 0 in the lowest lane of an SSE register
// and channel 1 in the next (the upper two lanes are idle). Every lane does the stage step's own
// operations in the same order, so each channel comes out exactly as SvfStage::step gives it;
// the stereo pair just costs one step instead of two. Used on local copies inside a run: load,
// step the run, store back.
struct SvfLanes
{
    SvfLanes() noexcept = default;

    explicit SvfLanes (const SvfStage& s) noexcept
        : a1 (_mm_set1_ps (s.a1)), a2 (_mm_set1_ps (s.a2)), a3 (_mm_set1_ps (s.a3)),
          m0 (_mm_set1_ps (s.m0)), m1 (_mm_set1_ps (s.m1)), m2 (_mm_set1_ps (s.m2)),
          ic1 (_mm_setr_ps (s.ic1[0], s.ic1[1], 0.0f, 0.0f)),
          ic2 (_mm_setr_ps (s.ic2[0], s.ic2[1], 0.0f, 0.0f))
    {
    }

    // Takes up new coefficients and mix, keeping the state.
    void loadCoefficients (const SvfStage& s) noexcept
    {
        a1 = _mm_set1_ps (s.a1);
        a2 = _mm_set1_ps (s.a2);
        a3 = _mm_set1_ps (s.a3);
        m0 = _mm_set1_ps (s.m0);
        m1 = _mm_set1_ps (s.m1);
        m2 = _mm_set1_ps (s.m2);
    }

    // Writes the state of the first `channels` lanes back into the stage (coefficients and the
    // state of unused channels are left as they are).
    void storeState (SvfStage& s, int channels) const noexcept { storeSvfState (s, ic1, ic2, 0, channels); }

    // `tap` must describe the stage's mix (see SvfTap).
    template <SvfTap tap = SvfTap::mix>
    __m128 step (__m128 x) noexcept
    {
        const __m128 d = _mm_sub_ps (x, ic2);
        const __m128 bp = _mm_add_ps (_mm_mul_ps (a1, ic1), _mm_mul_ps (a2, d));
        const __m128 lp = _mm_add_ps (_mm_add_ps (ic2, _mm_mul_ps (a2, ic1)), _mm_mul_ps (a3, d));
        ic1 = _mm_sub_ps (_mm_add_ps (bp, bp), ic1);
        ic2 = _mm_sub_ps (_mm_add_ps (lp, lp), ic2);

        if constexpr (tap == SvfTap::lowPass)
            return lp;
        else if constexpr (tap == SvfTap::highPass)
            return _mm_sub_ps (_mm_add_ps (x, _mm_mul_ps (m1, bp)), lp);
        else if constexpr (tap == SvfTap::bell)
            return _mm_add_ps (x, _mm_mul_ps (m1, bp));
        else if constexpr (tap == SvfTap::bandPass)
            return _mm_mul_ps (m1, bp);
        else
            return _mm_add_ps (_mm_add_ps (_mm_mul_ps (m0, x), _mm_mul_ps (m1, bp)), _mm_mul_ps (m2, lp));
    }

    __m128 a1 {}, a2 {}, a3 {}, m0 {}, m1 {}, m2 {};
    __m128 ic1 {}, ic2 {};
};

// A stage stepped over a run of up to two planar channels, both in one register, from `in` into
// `out` (which may be the same arrays); the stage keeps the state reached.
template <SvfTap tap = SvfTap::mix, int Channels, int maxRun>
inline void stepRunInLanes (SvfStage& stage, const float (&in)[Channels][maxRun], float (&out)[Channels][maxRun],
                            int length) noexcept
{
    SvfLanes lanes (stage);
    const float* source[2] = { in[0], in[Channels - 1] };
    float* sink[2] = { out[0], out[Channels - 1] };
    for (int i = 0; i < length; ++i)
        storeFramePair<Channels> (sink, i, lanes.step<tap> (framePair<Channels> (source, i)));
    lanes.storeState (stage, Channels);
}
