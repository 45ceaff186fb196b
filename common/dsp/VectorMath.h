#pragma once

#include <cmath>

// tanh, exp and log of a run of samples, in place. The scalar functions of the C library cost
// several times more per sample than the four-lane ones of glibc's vector math library (libmvec),
// which agree with them to within a few ulps (measured: tanh 2, exp 3, log 4). The run is worked
// in whole groups of four: the group holding the last sample is computed whole, so the array must
// reach to the next multiple of four (the samples past the run are set to 1 first, then overwritten
// with what means nothing).
// Every sample thus goes through the same four-lane function wherever it falls in a block, and
// the result does not depend on how a host splits its blocks.
//
// The SSE entry points are part of the x86-64 baseline; libmvec picks its SSE4.1 code at run time
// where the processor has it.

#if BRAXO_HAS_LIBMVEC && defined(__x86_64__) && defined(__GLIBC__) \
    && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
 #define BRAXO_VECTOR_MATH_LIBMVEC 1
 #include <xmmintrin.h>

extern "C"
{
__m128 _ZGVbN4v_tanhf (__m128) noexcept;
__m128 _ZGVbN4v_expf (__m128) noexcept;
__m128 _ZGVbN4v_logf (__m128) noexcept;
}

// The eight-lane AVX2 tanh gives the four-lane one's results bit for bit (checked on all 2^32
// inputs), so processors that have AVX2 take it for runs of tanh; the others never call it.
 #include <immintrin.h>
extern "C" __m256 _ZGVdN8v_tanhf (__m256) noexcept;

inline const bool cpuHasAvx2 = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();

__attribute__ ((target ("avx"))) inline void tanhInEights (float* x, int n) noexcept
{
    for (int i = 0; i < n; i += 8)
        _mm256_storeu_ps (x + i, _ZGVdN8v_tanhf (_mm256_loadu_ps (x + i)));
}
#else
 #define BRAXO_VECTOR_MATH_LIBMVEC 0
#endif

// Number of samples actually computed for a run of n: n rounded up to a multiple of four.
constexpr int paddedLength (int n) noexcept { return (n + 3) & ~3; }

#if BRAXO_VECTOR_MATH_LIBMVEC
// Every lane is computed on its own, so what the idle lanes hold changes nothing in the others; but
// an idle lane holding a value the function treats as special (log of 0) sends the whole call down
// libmvec's slow scalar path. Idle lanes therefore hold 1 (padding) or the value itself (one value).
template <__m128 (*function) (__m128) noexcept>
inline void applyInFours (float* x, int n) noexcept
{
    for (int i = n; i < paddedLength (n); ++i)
        x[i] = 1.0f;
    for (int i = 0; i < n; i += 4)
        _mm_storeu_ps (x + i, function (_mm_loadu_ps (x + i)));
}

template <__m128 (*function) (__m128) noexcept>
inline float applyToOne (float x) noexcept
{
    return _mm_cvtss_f32 (function (_mm_set1_ps (x)));
}

inline void tanhRun (float* x, int n) noexcept
{
    const int eights = cpuHasAvx2 ? n & ~7 : 0;
    if (eights > 0)
        tanhInEights (x, eights);
    applyInFours<_ZGVbN4v_tanhf> (x + eights, n - eights);
}
inline void expRun (float* x, int n) noexcept { applyInFours<_ZGVbN4v_expf> (x, n); }
inline void logRun (float* x, int n) noexcept { applyInFours<_ZGVbN4v_logf> (x, n); }

// One value through the same four-lane function, for a value that must agree exactly with what
// a run gives (a gain carried from one block into the next, a detector outside the runs).
inline float tanhOne (float x) noexcept { return applyToOne<_ZGVbN4v_tanhf> (x); }
inline float expOne (float x) noexcept { return applyToOne<_ZGVbN4v_expf> (x); }
inline float logOne (float x) noexcept { return applyToOne<_ZGVbN4v_logf> (x); }
#else
inline void tanhRun (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = std::tanh (x[i]);
}
inline void expRun (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = std::exp (x[i]);
}
inline void logRun (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = std::log (x[i]);
}
inline float tanhOne (float x) noexcept { return std::tanh (x); }
inline float expOne (float x) noexcept { return std::exp (x); }
inline float logOne (float x) noexcept { return std::log (x); }
#endif
