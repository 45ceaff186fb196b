#include "FirHalfBandOversampler.h"

#include <cstring>
#include <xmmintrin.h>

namespace
{
using HalfBand = FirHalfBand;

// Frames past the block that a group may read (their results are thrown away).
constexpr int spareFrames = 8;

// The output frames of a group side by side: frames i, i + 1 in each register, four registers.
constexpr int groupRegisters = 4;

// One half-band's design as JUCE makes it: 4n + 3 taps, the centre one 0.5, every other one
// around it unused.
void loadHalfBand (HalfBand& f, float transitionWidth, float stopbandDb, int maxFrames, bool withOdd)
{
    const auto design = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (transitionWidth, stopbandDb);
    const float* c = design->getRawCoefficients();
    const int order = (int) design->getFilterOrder();

    f.span = order / 2;
    f.centre = c[f.span];
    f.evenTaps.clear();
    for (int k = 0; k < f.span; k += 2)
        for (int lane = 0; lane < 4; ++lane)
            f.evenTaps.push_back (c[k]);

    f.history.assign ((size_t) (2 * (f.span + maxFrames + spareFrames)), 0.0f);
    f.oddDelay = (f.span + 1) / 2;
    if (withOdd)
        f.odd.assign ((size_t) (2 * (f.oddDelay + maxFrames + spareFrames)), 0.0f);
}

// JUCE's even-phase convolution for the frames i + 2g, i + 2g + 1 of each register g: from an
// accumulator of 0, each symmetric pair's sum times its tap, outermost pair first.
template <int Registers>
inline void convolve (const HalfBand& f, int i, __m128 (&acc)[Registers]) noexcept
{
    const float* h = f.history.data();
    const float* taps = f.evenTaps.data();
    const int numTaps = (int) f.evenTaps.size() / 4;

    for (auto& a : acc)
        a = _mm_setzero_ps();

    for (int t = 0; t < numTaps; ++t)
    {
        const __m128 tap = _mm_loadu_ps (taps + 4 * t);
        const float* older = h + 2 * (i + t);
        const float* newer = h + 2 * (i + f.span - t);
        for (int g = 0; g < Registers; ++g)
        {
            const __m128 pair = _mm_add_ps (_mm_loadu_ps (older + 4 * g), _mm_loadu_ps (newer + 4 * g));
            acc[g] = _mm_add_ps (acc[g], _mm_mul_ps (pair, tap));
        }
    }
}

// Keeps the last `keep` frames of a history whose block of n frames has been used.
void keepTail (std::vector<float>& history, int keep, int n) noexcept
{
    std::memmove (history.data(), history.data() + 2 * n, sizeof (float) * (size_t) (2 * keep));
}

// The up-sampled frames i (and i + 1 when `both`) of a register pair: the even outputs E and the
// odd ones O, written out planar as JUCE's stage buffer holds them.
inline void storeUp (float* const* out, int channels, int i, __m128 e, __m128 o, bool both) noexcept
{
    const __m128 lo = _mm_unpacklo_ps (e, o); // c0 even, c0 odd, c1 even, c1 odd of frame i
    const __m128 hi = _mm_unpackhi_ps (e, o); // the same of frame i + 1
    if (both)
    {
        _mm_storeu_ps (out[0] + 2 * i, _mm_movelh_ps (lo, hi));
        if (channels > 1)
            _mm_storeu_ps (out[1] + 2 * i, _mm_movehl_ps (hi, lo));
        return;
    }
    _mm_storel_pi (reinterpret_cast<__m64*> (out[0] + 2 * i), lo);
    if (channels > 1)
        _mm_storeh_pi (reinterpret_cast<__m64*> (out[1] + 2 * i), lo);
}

// One 2X stage up: each input sample, doubled, enters the history; the even output is the folded
// convolution, the odd one the centre tap times the sample half the span back.
void up (HalfBand& f, const float* const* in, float* const* out, int channels, int n) noexcept
{
    float* h = f.history.data() + 2 * f.span;
    for (int j = 0; j < n; ++j)
    {
        h[2 * j] = 2.0f * in[0][j];
        h[2 * j + 1] = channels > 1 ? 2.0f * in[1][j] : 0.0f;
    }

    const __m128 centre = _mm_set1_ps (f.centre);
    const float* centreFrames = f.history.data() + 2 * ((f.span + 1) / 2);
    int i = 0;
    for (; i + 2 * groupRegisters <= n; i += 2 * groupRegisters)
    {
        __m128 acc[groupRegisters];
        convolve (f, i, acc);
        for (int g = 0; g < groupRegisters; ++g)
            storeUp (out, channels, i + 2 * g, acc[g], _mm_mul_ps (_mm_loadu_ps (centreFrames + 2 * (i + 2 * g)), centre), true);
    }
    for (; i < n; i += 2)
    {
        __m128 acc[1];
        convolve (f, i, acc);
        storeUp (out, channels, i, acc[0], _mm_mul_ps (_mm_loadu_ps (centreFrames + 2 * i), centre), i + 1 < n);
    }

    keepTail (f.history, f.span, n);
}

// The down-sampled frames i (and i + 1 when `both`) back into planar channels.
inline void storeDown (float* const* out, int channels, int i, __m128 v, bool both) noexcept
{
    if (both)
    {
        _mm_storel_pi (reinterpret_cast<__m64*> (out[0] + i), _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 0, 2, 0)));
        if (channels > 1)
            _mm_storel_pi (reinterpret_cast<__m64*> (out[1] + i), _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 3, 1)));
        return;
    }
    _mm_store_ss (out[0] + i, v);
    if (channels > 1)
        _mm_store_ss (out[1] + i, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
}

// One 2X stage down: the even samples through the folded convolution, plus the centre tap times
// the odd sample half the span + 1 back.
void down (HalfBand& f, const float* const* in, float* const* out, int channels, int n) noexcept
{
    float* h = f.history.data() + 2 * f.span;
    float* o = f.odd.data() + 2 * f.oddDelay;
    int j = 0;
    if (channels > 1)
    {
        for (; j + 2 <= n; j += 2)
        {
            const __m128 a = _mm_loadu_ps (in[0] + 2 * j);
            const __m128 b = _mm_loadu_ps (in[1] + 2 * j);
            const __m128 lo = _mm_unpacklo_ps (a, b);
            const __m128 hi = _mm_unpackhi_ps (a, b);
            _mm_storeu_ps (h + 2 * j, _mm_movelh_ps (lo, hi));
            _mm_storeu_ps (o + 2 * j, _mm_movehl_ps (hi, lo));
        }
    }
    for (; j < n; ++j)
    {
        h[2 * j] = in[0][2 * j];
        o[2 * j] = in[0][2 * j + 1];
        h[2 * j + 1] = channels > 1 ? in[1][2 * j] : 0.0f;
        o[2 * j + 1] = channels > 1 ? in[1][2 * j + 1] : 0.0f;
    }

    const __m128 centre = _mm_set1_ps (f.centre);
    const float* delayed = f.odd.data();
    int i = 0;
    for (; i + 2 * groupRegisters <= n; i += 2 * groupRegisters)
    {
        __m128 acc[groupRegisters];
        convolve (f, i, acc);
        for (int g = 0; g < groupRegisters; ++g)
        {
            const int frame = i + 2 * g;
            storeDown (out, channels, frame, _mm_add_ps (acc[g], _mm_mul_ps (_mm_loadu_ps (delayed + 2 * frame), centre)), true);
        }
    }
    for (; i < n; i += 2)
    {
        __m128 acc[1];
        convolve (f, i, acc);
        storeDown (out, channels, i, _mm_add_ps (acc[0], _mm_mul_ps (_mm_loadu_ps (delayed + 2 * i), centre)), i + 1 < n);
    }

    keepTail (f.history, f.span, n);
    keepTail (f.odd, f.oddDelay, n);
}
} // namespace

void FirHalfBandOversampler::prepare (int numChannels, int factorIndex, int maxBlockSize)
{
    prepareStages (numChannels, factorIndex, maxBlockSize, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple);
    reset();
}

void FirHalfBandOversampler::loadStage (FirHalfBandStage& stage, float widthUp, float stopbandUp, float widthDown,
                                        float stopbandDown, int maxFrames)
{
    loadHalfBand (stage.up, widthUp, stopbandUp, maxFrames, false);
    loadHalfBand (stage.down, widthDown, stopbandDown, maxFrames, true);
}

void FirHalfBandOversampler::reset() noexcept
{
    resetStages();
    for (auto& stage : stages)
    {
        for (auto* f : { &stage.up, &stage.down })
        {
            std::fill (f->history.begin(), f->history.end(), 0.0f);
            std::fill (f->odd.begin(), f->odd.end(), 0.0f);
        }
    }
}

void FirHalfBandOversampler::upStage (FirHalfBandStage& stage, const float* const* in, float* const* out, int numChannels,
                                      int n) noexcept
{
    up (stage.up, in, out, numChannels, n);
}

void FirHalfBandOversampler::downStage (FirHalfBandStage& stage, const float* const* in, float* const* out, int numChannels,
                                        int n) noexcept
{
    down (stage.down, in, out, numChannels, n);
}
