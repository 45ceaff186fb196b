#pragma once

#include <cmath>
#include <complex>
#include <vector>

// Measurements on rendered signals, all in double precision, and the analogue prototypes the
// filters are held against.
namespace measure
{
constexpr double pi = 3.141592653589793;

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

inline std::vector<float> sine (int numSamples, double frequency, double rate, float amplitude)
{
    std::vector<float> x ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * pi * frequency * i / rate);
    return x;
}

// A square wave of +-amplitude: its square, and so any mean square or peak of it, is constant,
// which lets a detector settle exactly on the level.
inline std::vector<float> square (int numSamples, int halfPeriod, float amplitude)
{
    std::vector<float> x ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = (i / halfPeriod) % 2 == 0 ? amplitude : -amplitude;
    return x;
}

// Amplitude of the component at `frequency` in samples [start, start + length): a Blackman-Harris
// windowed transform evaluated at exactly that frequency, so other tones a few hertz away and
// DC do not leak in.
inline double toneAmplitude (const float* x, int start, int length, double frequency, double rate)
{
    std::complex<double> sum;
    double windowSum = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double p = 2.0 * pi * i / (length - 1);
        const double w = 0.35875 - 0.48829 * std::cos (p) + 0.14128 * std::cos (2 * p) - 0.01168 * std::cos (3 * p);
        const double phase = -2.0 * pi * frequency * (start + i) / rate;
        sum += w * (double) x[start + i] * std::complex<double> (std::cos (phase), std::sin (phase));
        windowSum += w;
    }
    return 2.0 * std::abs (sum) / windowSum;
}

inline double rms (const float* x, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / length);
}

// Frequency response of a (decayed) impulse response at one frequency.
inline std::complex<double> responseAt (const std::vector<float>& impulseResponse, double frequency, double rate)
{
    const std::complex<double> rotation = std::polar (1.0, -2.0 * pi * frequency / rate);
    std::complex<double> sum, phasor (1.0);
    for (size_t n = 0; n < impulseResponse.size(); ++n)
    {
        if ((n & 4095) == 0) // re-anchored now and then so the rotation's rounding cannot drift
            phasor = std::polar (1.0, -2.0 * pi * frequency * (double) n / rate);
        sum += (double) impulseResponse[n] * phasor;
        phasor *= rotation;
    }
    return sum;
}

// Analogue prototypes, evaluated on the bilinear-warped axis: s = j tan(pi f/fs) / tan(pi f0/fs).
// A trapezoidal state-variable filter matches these exactly, so any deviation is a fault.
struct Prototype
{
    double rate;

    std::complex<double> s (double f, double f0) const
    {
        return { 0.0, std::tan (pi * f / rate) / std::tan (pi * f0 / rate) };
    }

    std::complex<double> lowPass (double f, double f0, double q) const
    {
        const auto z = s (f, f0);
        return 1.0 / (z * z + z / q + 1.0);
    }

    std::complex<double> highPass (double f, double f0, double q) const
    {
        const auto z = s (f, f0);
        return z * z / (z * z + z / q + 1.0);
    }

    // Unity gain at f0.
    std::complex<double> bandPass (double f, double f0, double q) const
    {
        const auto z = s (f, f0);
        return (z / q) / (z * z + z / q + 1.0);
    }

    // Peaking bell with gain db at f0 and quality q (bandwidth shrinking with the boost).
    std::complex<double> bell (double f, double f0, double q, double db) const
    {
        const auto z = s (f, f0);
        const double a = std::pow (10.0, db / 40.0);
        return (z * z + z * (a / q) + 1.0) / (z * z + z / (a * q) + 1.0);
    }

    std::complex<double> lowShelf (double f, double f0, double q, double db) const
    {
        const auto z = s (f, f0);
        const double a = std::pow (10.0, db / 40.0);
        const double r = std::sqrt (a) / q;
        return a * (z * z + r * z + a) / (a * z * z + r * z + 1.0);
    }

    std::complex<double> highShelf (double f, double f0, double q, double db) const
    {
        const auto z = s (f, f0);
        const double a = std::pow (10.0, db / 40.0);
        const double r = std::sqrt (a) / q;
        return a * (a * z * z + r * z + 1.0) / (z * z + r * z + a);
    }
};
} // namespace measure
