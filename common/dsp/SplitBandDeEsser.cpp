/*
 * Sets up the split-band reducer: the constructor turns onsetDb into a level ratio, prepare clears
 * the band, envelopes and reduction, and beginBlock derives each block's times, slope and ceiling
 * from the amount.
 */
#include "SplitBandDeEsser.h"

// An onsetDb of 6 gives an onset ratio of 10^(-0.3), about 0.501.
SplitBandDeEsser::SplitBandDeEsser (const Voicing& v) noexcept
    : voicing (v), onsetRatio (std::pow (10.0f, -v.onsetDb / 20.0f))
{
}

void SplitBandDeEsser::prepare (double sampleRate) noexcept
{
    band.sampleRate = sampleRate;
    band.reset();
    bandEnv[0] = bandEnv[1] = 0.0f;
    fullEnv[0] = fullEnv[1] = 0.0f;
    grDb = 0.0f;
    gain = 1.0f;
}

void SplitBandDeEsser::beginBlock (float amount, double sampleRate) noexcept
{
    on = amount > onAbove;
    times = AttackRelease (voicing.attackSeconds, voicing.releaseSeconds, sampleRate);
    slope = voicing.slopeBase + voicing.slopePerAmount * amount;
    maxDb = voicing.maxDbPerAmount * amount;

    // Off, the reduction is held at 0; the envelopes keep their last values.
    if (! on)
        grDb = 0.0f;
    // The gain carried into the first run follows the held reduction, so while off it is 1.
    gain = gainFromDb (-grDb);
}
