#pragma once

#include "SvfStage.h"

// The equaliser and band-splitting shapes of the chains, each a mix of one state-variable stage.
// Frequencies are limited to 10 Hz .. 0.45 x the stage's rate; gains use A = 10^(dB/40).
namespace EqShapes
{
// Damping of a second-order Butterworth response, k = 1/Q with Q = 0.7071.
constexpr float butterworthK = 1.0f / 0.7071f;

// Shelf and bell amplitude A = 10^(dB/40), the square root of the shelf's linear gain.
float amplitudeFromDb (float gainDb) noexcept;

// tan (pi f / rate) of the limited frequency, in double precision, stored as single.
float warpedTangent (float frequency, double rate) noexcept;

// The stage's coefficient rule for an already warped (and possibly scaled) tangent g.
void load (SvfStage& stage, float g, float k, float m0, float m1, float m2) noexcept;

void setLowShelf (SvfStage& stage, float frequency, float gainDb) noexcept;
void setHighShelf (SvfStage& stage, float frequency, float gainDb) noexcept;
void setBell (SvfStage& stage, float frequency, float q, float gainDb) noexcept;

// Band-pass of damping k with unity gain at its centre, so a gain applied to the band takes
// exactly that much off there.
void setBandPass (SvfStage& stage, float frequency, float k) noexcept;

void setButterworthLowPass (SvfStage& stage, float frequency) noexcept;
void setButterworthHighPass (SvfStage& stage, float frequency) noexcept;
} // namespace EqShapes
