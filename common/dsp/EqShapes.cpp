/*
 * Sets a state-variable stage's coefficients for shelves, a bell, a band-pass and Butterworth low-
 * and high-passes. Each shape turns its frequency into a warped tangent g, picks a damping k and
 * three mix weights, and hands them to load, which derives the stage's a1, a2 and a3.
 */
#include "EqShapes.h"

namespace EqShapes
{
float amplitudeFromDb (float gainDb) noexcept
{
    // Dividing by 40 rather than 20 gives the square root of the linear gain: +6 dB gives about
    // 1.41.
    return std::pow (10.0f, gainDb / 40.0f);
}

float warpedTangent (float frequency, double rate) noexcept
{
    const auto f = SvfStage::limitFrequency (frequency, rate);
    return (float) std::tan (3.141592653589793 * (double) f / rate);
}

void load (SvfStage& stage, float g, float k, float m0, float m1, float m2) noexcept
{
    // a1 = 1 / (g^2 + g k + 1); for g = 1 and k = 1.414, a1 is about 0.293.
    stage.a1 = 1.0f / ((g + k) * g + 1.0f);
    stage.a2 = stage.a1 * g;
    stage.a3 = stage.a2 * g;
    stage.setMix (m0, m1, m2);
}

void setLowShelf (SvfStage& stage, float frequency, float gainDb) noexcept
{
    const float a = amplitudeFromDb (gainDb);
    const float g = warpedTangent (frequency, stage.sampleRate) / std::sqrt (a);
    // At 0 dB, a = 1 makes the mix 1, 0, 0, which passes the input unchanged.
    load (stage, g, butterworthK, 1.0f, butterworthK * (a - 1.0f), a * a - 1.0f);
}

void setHighShelf (SvfStage& stage, float frequency, float gainDb) noexcept
{
    const float a = amplitudeFromDb (gainDb);
    const float g = warpedTangent (frequency, stage.sampleRate) * std::sqrt (a);
    load (stage, g, butterworthK, a * a, butterworthK * (1.0f - a) * a, 1.0f - a * a);
}

void setBell (SvfStage& stage, float frequency, float q, float gainDb) noexcept
{
    // The damping shrinks with the gain, so boost and cut of the same size mirror each other.
    const float a = amplitudeFromDb (gainDb);
    const float k = 1.0f / (q * a);
    load (stage, warpedTangent (frequency, stage.sampleRate), k, 1.0f, k * (a * a - 1.0f), 0.0f);
}

void setBandPass (SvfStage& stage, float frequency, float k) noexcept
{
    load (stage, warpedTangent (frequency, stage.sampleRate), k, 0.0f, k, 0.0f);
}

void setButterworthLowPass (SvfStage& stage, float frequency) noexcept
{
    load (stage, warpedTangent (frequency, stage.sampleRate), butterworthK, 0.0f, 0.0f, 1.0f);
}

void setButterworthHighPass (SvfStage& stage, float frequency) noexcept
{
    // The input minus k times the band output minus the low output.
    load (stage, warpedTangent (frequency, stage.sampleRate), butterworthK, 1.0f, -butterworthK, -1.0f);
}
} // namespace EqShapes
