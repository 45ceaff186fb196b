#pragma once

#include "SvfLanes.h"
#include <emmintrin.h>
#include <type_traits>

// Two SvfStages stepped in one SSE register, both channels of each: the low lanes hold the first
// stage's channels 0 and 1, the high lanes the second's. The stages need not be related; in a
// chain of filters the second usually works on the frame the first gave one step earlier, which
// fills the two lanes SvfLanes leaves idle. Every lane does SvfStage::step's own operations in
// its order, the whole output mix included, so each channel comes out exactly as the scalar stage
// gives it.
struct SvfPairLanes : SvfLanes
{
    SvfPairLanes() noexcept = default;

    SvfPairLanes (const SvfStage& low, const SvfStage& high) noexcept
    {
        ic1 = _mm_setr_ps (low.ic1[0], low.ic1[1], high.ic1[0], high.ic1[1]);
        ic2 = _mm_setr_ps (low.ic2[0], low.ic2[1], high.ic2[0], high.ic2[1]);
        loadCoefficients (low, high);
    }

    // Takes up new coefficients and mixes, keeping the state.
    void loadCoefficients (const SvfStage& low, const SvfStage& high) noexcept
    {
        const auto pair = [] (float l, float h) noexcept { return _mm_setr_ps (l, l, h, h); };
        a1 = pair (low.a1, high.a1);
        a2 = pair (low.a2, high.a2);
        a3 = pair (low.a3, high.a3);
        m0 = pair (low.m0, high.m0);
        m1 = pair (low.m1, high.m1);
        m2 = pair (low.m2, high.m2);
    }

    // Writes the state of the first `channels` channels back into both stages.
    void storeState (SvfStage& low, SvfStage& high, int channels) const noexcept
    {
        storeSvfState (low, ic1, ic2, 0, channels);
        storeSvfState (high, ic1, ic2, 2, channels);
    }

    // Each stage's own full mix: the two stages' taps may differ.
    __m128 step (__m128 x) noexcept { return SvfLanes::step<SvfTap::mix> (x); }

    // The step for the lanes set in `active` only: the other lanes keep their state (their output
    // means nothing). For the ends of a chain, where one stage has frames and the other none.
    __m128 step (__m128 x, __m128 active) noexcept
    {
        const __m128 held1 = ic1, held2 = ic2;
        const __m128 y = step (x);
        ic1 = selectLanes (active, ic1, held1);
        ic2 = selectLanes (active, ic2, held2);
        return y;
    }

    // The mask for step (x, active): the low stage's lanes, the high stage's, both or neither.
    static __m128 lanesActive (bool low, bool high) noexcept
    {
        const int l = low ? -1 : 0, h = high ? -1 : 0;
        return _mm_castsi128_ps (_mm_setr_epi32 (l, l, h, h));
    }
};

// Runs a chain of 2 x Pairs stages in series over frames 0 .. length - 1 as a wavefront: pair r
// holds stages 2r and 2r + 1, and in step j stage s works on frame j - s, taking what stage
// s - 1 gave the step before. Each stage still sees its frames in order and each frame passes the
// stages in order, so the result is that of taking every frame through the whole chain in turn,
// with half the steps of one stage to a register and no stage waiting for the one before it.
//
// source (j) gives frame j in the low lanes; sink (i, frame) takes frame i out of the last stage,
// in order. A stage whose lanes are clear in `on` (SvfPairLanes::lanesActive, one mask per pair)
// is switched off for the run: it keeps its state and passes its frames on untouched.
template <int Pairs, bool SomeOff = false, typename Source, typename Sink>
LANES_INLINE inline void runSvfPairChain (SvfPairLanes (&pairs)[Pairs], const __m128 (&on)[Pairs], int length,
                                          Source&& source, Sink&& sink) noexcept
{
    static_assert (Pairs >= 1);
    constexpr int depth = 2 * Pairs;
    if (length <= 0)
        return;

    __m128 held[Pairs] = {}; // what each pair gave the step before
    const auto advance = [&] (int j, auto atAnEnd) noexcept LANES_INLINE
    {
        __m128 in[Pairs];
        in[0] = _mm_movelh_ps (j < length ? source (j) : _mm_setzero_ps(), held[0]);
        for (int r = 1; r < Pairs; ++r)
            in[r] = _mm_shuffle_ps (held[r - 1], held[r], _MM_SHUFFLE (1, 0, 3, 2));

        for (int r = 0; r < Pairs; ++r)
        {
            if constexpr (decltype (atAnEnd)::value)
            {
                // Only the stages that have a frame in this step move.
                const auto hasFrame = [&] (int s) noexcept { return j - s >= 0 && j - s < length; };
                const __m128 active = _mm_and_ps (on[r], SvfPairLanes::lanesActive (hasFrame (2 * r), hasFrame (2 * r + 1)));
                held[r] = pairs[r].step (in[r], active);
            }
            else if constexpr (SomeOff)
                held[r] = pairs[r].step (in[r], on[r]);
            else
                held[r] = pairs[r].step (in[r]);

            if constexpr (SomeOff)
                held[r] = selectLanes (on[r], held[r], in[r]);
        }

        if (j >= depth - 1)
            sink (j - (depth - 1), _mm_movehl_ps (held[Pairs - 1], held[Pairs - 1]));
    };

    // Every stage has a frame from step depth - 1 to step length - 1.
    const int fullFrom = depth - 1, fullTo = length > fullFrom ? length : fullFrom;
    for (int j = 0; j < fullFrom; ++j)
        advance (j, std::true_type());
    for (int j = fullFrom; j < fullTo; ++j)
        advance (j, std::false_type());
    for (int j = fullTo; j < length + depth - 1; ++j)
        advance (j, std::true_type());
}
