#pragma once

#include <tuple>
#include <xmmintrin.h>

// Runs a chain of per-frame stages over frames 0 .. length - 1 as a wavefront: in one iteration
// stage k works on frame j - k, taking what stage k - 1 gave the iteration before. Each stage
// still sees its frames in order and each frame passes the stages in order, so the results are
// those of taking every frame through the whole chain in turn; but the stages of one iteration do
// not wait for one another, so a long chain of filters (whose latency from input to output is
// much longer than their own recursion) no longer holds each frame up until the previous one is
// through.
//
// source (j) gives frame j, each stage maps a frame (an SSE register) to the next, and
// sink (i, frame) takes frame i out of the last stage, in order.

namespace wavefrontDetail
{
template <int k, typename Chain, typename Source>
inline void stepStages (Chain& chain, __m128 (&held)[std::tuple_size<Chain>::value], int j, int length, Source& source) noexcept
{
    // Stage k works on frame j - k: from the last stage back to the first, so that each one takes
    // what the stage before it left in the previous iteration.
    if (j - k >= 0 && j - k < length)
    {
        if constexpr (k == 0)
            held[0] = std::get<0> (chain) (source (j));
        else
            held[k] = std::get<k> (chain) (held[k - 1]);
    }
    if constexpr (k > 0)
        stepStages<k - 1> (chain, held, j, length, source);
}
} // namespace wavefrontDetail

template <typename Source, typename Sink, typename... Stages>
inline void runWavefront (int length, Source&& source, Sink&& sink, Stages&&... stages) noexcept
{
    constexpr int depth = (int) sizeof...(Stages);
    static_assert (depth > 0);
    std::tuple<Stages&...> chain (stages...);
    __m128 held[depth] = {};

    for (int j = 0; j < length + depth; ++j)
    {
        if (j >= depth)
            sink (j - depth, held[depth - 1]);
        wavefrontDetail::stepStages<depth - 1> (chain, held, j, length, source);
    }
}
