#include "PolyphaseOversampler.h"
#include "Lanes.h"

#include <cmath>
#include <type_traits>
#include <xmmintrin.h>

namespace
{
using Path = PolyphaseOversampler::Path;

// The allpass cascade of one path, both paths and both channels at once. Lanes: channel 0 direct,
// channel 1 direct, channel 0 delayed, channel 1 delayed. The direct path may be one allpass
// longer than the delayed one; that allpass passes the delayed lanes' frames on as they are.
template <int Direct, int Delayed>
struct Cascade
{
    static_assert (Direct >= Delayed && Direct <= Delayed + 1);

    Cascade (const Path& path, int channels) noexcept
    {
        const float* c = path.coefficients.data();
        const float* s0 = path.state[0].data();
        const float* s1 = path.state[channels > 1 ? 1 : 0].data();
        const float keep1 = channels > 1 ? 1.0f : 0.0f;
        for (int k = 0; k < Direct; ++k)
        {
            const bool inDelayed = k < Delayed;
            const float delayedAlpha = inDelayed ? c[Direct + k] : 0.0f;
            alpha[k] = _mm_setr_ps (c[k], c[k], delayedAlpha, delayedAlpha);
            state[k] = _mm_setr_ps (s0[k], keep1 * s1[k], inDelayed ? s0[Direct + k] : 0.0f,
                                    inDelayed ? keep1 * s1[Direct + k] : 0.0f);
        }
        directLanes = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
    }

    void store (Path& path, int channels) const noexcept
    {
        for (int k = 0; k < Direct; ++k)
        {
            alignas (16) float s[4];
            _mm_store_ps (s, state[k]);
            for (int ch = 0; ch < channels; ++ch)
            {
                path.state[(size_t) ch][(size_t) k] = s[ch];
                if (k < Delayed)
                    path.state[(size_t) ch][(size_t) (Direct + k)] = s[2 + ch];
            }
        }
    }

    // JUCE's allpass step, output = alpha x + v and v = x - alpha output, in every lane.
    __m128 run (__m128 x) noexcept
    {
        for (int k = 0; k < Direct; ++k)
        {
            const __m128 out = _mm_add_ps (_mm_mul_ps (alpha[k], x), state[k]);
            const __m128 next = _mm_sub_ps (x, _mm_mul_ps (alpha[k], out));
            if (k < Delayed)
            {
                state[k] = next;
                x = out;
            }
            else
            {
                // The delayed lanes' coefficient is 0 here, so their state just takes each input and
                // their output is dropped: nothing reads that state, and leaving it unmasked keeps
                // the mask off the recursion's path from one sample to the next.
                state[k] = next;
                x = selectLanes (directLanes, out, x);
            }
        }
        return x;
    }

    __m128 alpha[Direct], state[Direct];
    __m128 directLanes;
};

// One 2X stage up: each input sample gives the direct path's output, then the delayed path's.
template <int Direct, int Delayed, int Channels>
void upKernel (Path& path, const float* const* in, float* const* out, int n) noexcept
{
    Cascade<Direct, Delayed> cascade (path, Channels);
    for (int i = 0; i < n; ++i)
    {
        __m128 x = _mm_load_ss (in[0] + i);
        if constexpr (Channels == 2)
            x = _mm_unpacklo_ps (x, _mm_load_ss (in[1] + i));
        const __m128 y = cascade.run (_mm_movelh_ps (x, x));
        const __m128 frames = _mm_shuffle_ps (y, y, _MM_SHUFFLE (3, 1, 2, 0)); // c0 direct, c0 delayed, c1 ...
        _mm_storel_pi (reinterpret_cast<__m64*> (out[0] + 2 * i), frames);
        if constexpr (Channels == 2)
            _mm_storeh_pi (reinterpret_cast<__m64*> (out[1] + 2 * i), frames);
    }
    cascade.store (path, Channels);
}

// One 2X stage down: even samples through the direct path, odd ones through the delayed path; each
// output is half the direct output plus the delayed output of the sample before.
// With a fractional delay `after` (WithDelay), each output goes through it before it is stored.
template <int Direct, int Delayed, int Channels, bool WithDelay>
void downKernel (Path& path, float (&delay)[2], const float* const* in, float* const* out, int n, ThiranDelay* after) noexcept
{
    Cascade<Direct, Delayed> cascade (path, Channels);
    __m128 previous = _mm_setr_ps (delay[0], delay[1], 0.0f, 0.0f);
    const __m128 half = _mm_set1_ps (0.5f);

    // The delay's step, in + alpha (next - y), in the channels' lanes.
    __m128 alpha = _mm_setzero_ps(), delayIn = _mm_setzero_ps(), delayOut = _mm_setzero_ps();
    if constexpr (WithDelay)
    {
        alpha = _mm_set1_ps (after->alpha);
        delayIn = lanesOf (after->lastInput);
        delayOut = lanesOf (after->last);
    }

    for (int i = 0; i < n; ++i)
    {
        const __m128 a = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (in[0] + 2 * i));
        __m128 b = _mm_setzero_ps();
        if constexpr (Channels == 2)
            b = _mm_loadl_pi (b, reinterpret_cast<const __m64*> (in[1] + 2 * i));
        const __m128 y = cascade.run (_mm_unpacklo_ps (a, b));
        __m128 result = _mm_mul_ps (_mm_add_ps (previous, y), half);
        previous = _mm_movehl_ps (previous, y);
        if constexpr (WithDelay)
        {
            delayOut = _mm_add_ps (delayIn, _mm_mul_ps (alpha, _mm_sub_ps (result, delayOut)));
            delayIn = result;
            result = delayOut;
        }
        _mm_store_ss (out[0] + i, result);
        if constexpr (Channels == 2)
            _mm_store_ss (out[1] + i, _mm_shuffle_ps (result, result, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    cascade.store (path, Channels);
    storeLanes (delay, previous, Channels);
    if constexpr (WithDelay)
    {
        storeLanes (after->lastInput, delayIn, Channels);
        storeLanes (after->last, delayOut, Channels);
    }
}

// The same one channel at a time, for path lengths the kernels above are not built for.
void upScalar (Path& path, const float* const* in, float* const* out, int channels, int n) noexcept
{
    const float* c = path.coefficients.data();
    const int total = path.direct + path.delayed;
    for (int ch = 0; ch < channels; ++ch)
    {
        float* v = path.state[(size_t) ch].data();
        for (int i = 0; i < n; ++i)
        {
            float x = in[ch][i];
            for (int k = 0; k < path.direct; ++k)
            {
                const float y = c[k] * x + v[k];
                v[k] = x - c[k] * y;
                x = y;
            }
            out[ch][2 * i] = x;

            x = in[ch][i];
            for (int k = path.direct; k < total; ++k)
            {
                const float y = c[k] * x + v[k];
                v[k] = x - c[k] * y;
                x = y;
            }
            out[ch][2 * i + 1] = x;
        }
    }
}

void downScalar (Path& path, float (&delay)[2], const float* const* in, float* const* out, int channels, int n) noexcept
{
    const float* c = path.coefficients.data();
    const int total = path.direct + path.delayed;
    for (int ch = 0; ch < channels; ++ch)
    {
        float* v = path.state[(size_t) ch].data();
        for (int i = 0; i < n; ++i)
        {
            float x = in[ch][2 * i];
            for (int k = 0; k < path.direct; ++k)
            {
                const float y = c[k] * x + v[k];
                v[k] = x - c[k] * y;
                x = y;
            }
            const float directOut = x;

            x = in[ch][2 * i + 1];
            for (int k = path.direct; k < total; ++k)
            {
                const float y = c[k] * x + v[k];
                v[k] = x - c[k] * y;
                x = y;
            }
            out[ch][i] = (delay[ch] + directOut) * 0.5f;
            delay[ch] = x;
        }
    }
}

// Calls run with the path's lengths as compile-time constants when a kernel is built for them;
// returns false otherwise.
template <typename Run>
bool withPathLengths (const Path& path, Run&& run)
{
    using std::integral_constant;
    switch (path.direct * 16 + path.delayed)
    {
        case 1 * 16 + 1: run (integral_constant<int, 1>(), integral_constant<int, 1>()); return true;
        case 2 * 16 + 1: run (integral_constant<int, 2>(), integral_constant<int, 1>()); return true;
        case 2 * 16 + 2: run (integral_constant<int, 2>(), integral_constant<int, 2>()); return true;
        case 3 * 16 + 2: run (integral_constant<int, 3>(), integral_constant<int, 2>()); return true;
        case 3 * 16 + 3: run (integral_constant<int, 3>(), integral_constant<int, 3>()); return true;
        case 4 * 16 + 3: run (integral_constant<int, 4>(), integral_constant<int, 3>()); return true;
        case 4 * 16 + 4: run (integral_constant<int, 4>(), integral_constant<int, 4>()); return true;
        case 5 * 16 + 4: run (integral_constant<int, 5>(), integral_constant<int, 4>()); return true;
        case 5 * 16 + 5: run (integral_constant<int, 5>(), integral_constant<int, 5>()); return true;
        default: return false;
    }
}

void up (Path& path, const float* const* in, float* const* out, int channels, int n) noexcept
{
    const bool done = withPathLengths (path, [&] (auto direct, auto delayed) {
        constexpr int d = decltype (direct)::value, e = decltype (delayed)::value;
        if (channels == 2)
            upKernel<d, e, 2> (path, in, out, n);
        else
            upKernel<d, e, 1> (path, in, out, n);
    });
    if (! done)
        upScalar (path, in, out, channels, n);
}

// `after`, when given and active, delays the outputs (see downKernel).
void down (Path& path, float (&delay)[2], const float* const* in, float* const* out, int channels, int n,
           ThiranDelay* after = nullptr) noexcept
{
    if (after != nullptr && ! after->active)
        after = nullptr;
    const bool done = withPathLengths (path, [&] (auto direct, auto delayed) {
        constexpr int d = decltype (direct)::value, e = decltype (delayed)::value;
        const auto run = [&] (auto withDelay) {
            constexpr bool w = decltype (withDelay)::value;
            if (channels == 2)
                downKernel<d, e, 2, w> (path, delay, in, out, n, after);
            else
                downKernel<d, e, 1, w> (path, delay, in, out, n, after);
        };
        if (after != nullptr)
            run (std::true_type());
        else
            run (std::false_type());
    });
    if (! done)
    {
        downScalar (path, delay, in, out, channels, n);
        if (after != nullptr)
            after->process (out, channels, n);
    }
}

// JUCE's coefficient order: every allpass of the direct path, then the delayed path's after its
// leading delay.
void loadPath (Path& path, const juce::dsp::FilterDesign<float>::IIRPolyphaseAllpassStructure& structure)
{
    path.coefficients.clear();
    for (int i = 0; i < structure.directPath.size(); ++i)
        path.coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        path.coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    const int total = (int) path.coefficients.size();
    path.delayed = total / 2;
    path.direct = total - path.delayed;
    for (auto& state : path.state)
        state.assign ((size_t) total, 0.0f);
}
} // namespace

void PolyphaseOversampler::prepare (int numChannels, int factorIndex, int maxBlockSize)
{
    prepareStages (numChannels, factorIndex, maxBlockSize, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR);
    reset();
}

void PolyphaseOversampler::loadStage (PolyphaseStage& stage, float widthUp, float stopbandUp, float widthDown,
                                      float stopbandDown, int)
{
    using Design = juce::dsp::FilterDesign<float>;
    loadPath (stage.up, Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (widthUp, stopbandUp));
    loadPath (stage.down, Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (widthDown, stopbandDown));
}

void PolyphaseOversampler::reset() noexcept
{
    resetStages();
    for (auto& stage : stages)
    {
        for (auto* path : { &stage.up, &stage.down })
            for (auto& state : path->state)
                std::fill (state.begin(), state.end(), 0.0f);
        stage.downDelay[0] = stage.downDelay[1] = 0.0f;
    }
}

void PolyphaseOversampler::snapToZero (Path& path) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
        for (auto& v : path.state[(size_t) ch])
            if (! (v < -1.0e-8f || v > 1.0e-8f))
                v = 0.0f;
}

void PolyphaseOversampler::upStage (PolyphaseStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept
{
    up (stage.up, in, out, numChannels, n);
    snapToZero (stage.up);
}

void PolyphaseOversampler::downStage (PolyphaseStage& stage, const float* const* in, float* const* out, int numChannels, int n) noexcept
{
    down (stage.down, stage.downDelay, in, out, numChannels, n);
    snapToZero (stage.down);
}

void PolyphaseOversampler::lastDownStage (PolyphaseStage& stage, const float* const* in, float* const* out,
                                          int numChannels, int n, ThiranDelay& delay) noexcept
{
    down (stage.down, stage.downDelay, in, out, numChannels, n, &delay);
    snapToZero (stage.down);
}
