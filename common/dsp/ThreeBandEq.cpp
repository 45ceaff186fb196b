/*
 * Runs the EQ's smoothed settings and filter stages from block to block. prepare gives every stage
 * and ramp the new rate and clears the stages. snap jumps the ramps to a block's values, while
 * setTargets takes shape changes and retargets the ramps. updateCoefficients advances the ramps by
 * a sub-block and redesigns the stages only when a ramp moved or a flag asks for it. beginSubBlock
 * and endSubBlock hand copies of the stages to a scalar sample loop and take their state back. The
 * two dirty flags carry the requests of prepare, snap and setTargets into the next
 * updateCoefficients.
 */
#include "ThreeBandEq.h"
#include "EqShapes.h"
#include "SmoothedTarget.h"

ThreeBandEq::ThreeBandEq (float initialLowFreq, HighShape initialHighShape) noexcept
    : currentHighShape (initialHighShape), lowFreqHz (initialLowFreq)
{
}

void ThreeBandEq::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    for (auto* stage : { &lowStage, &midStage, &highStage })
    {
        stage->sampleRate = newSampleRate;
        stage->reset();
    }

    // SmoothedValue::reset sets a 30 ms ramp at the new rate (1323 steps at 44.1 kHz) and ends any
    // ramp in progress, so every value sits at its target afterwards.
    for (auto* ramp : { &lowGainDb, &midGainDb, &highGainDb, &inputGainDb })
        ramp->reset (newSampleRate, rampSeconds);
    for (auto* ramp : { &lowFreqHz, &midToneHz })
        ramp->reset (newSampleRate, rampSeconds);
    // Forces the next updateCoefficients to recompute inputGain even though its ramp is no longer
    // moving.
    inputGainDirty = true;
}

void ThreeBandEq::snap (const Settings& settings) noexcept
{
    lowGainDb.setCurrentAndTargetValue (settings.low);
    midGainDb.setCurrentAndTargetValue (settings.mid);
    highGainDb.setCurrentAndTargetValue (settings.high);
    inputGainDb.setCurrentAndTargetValue (settings.input);
    lowFreqHz.setCurrentAndTargetValue (settings.lowFreq);
    midToneHz.setCurrentAndTargetValue (settings.midTone);
    // Setting current and target together ends every ramp, so isSmoothing is false; only these
    // flags make the next updateCoefficients use the new values.
    coefficientsDirty = true;
    inputGainDirty = true;
}

void ThreeBandEq::setTargets (const Settings& settings) noexcept
{
    // HighShape defines only ==, hence the negation; shape fields do not ramp and take effect at
    // the next sub-block.
    if (settings.lowShelf != currentLowShelf || ! (settings.highShape == currentHighShape))
    {
        currentLowShelf = settings.lowShelf;
        currentHighShape = settings.highShape;
        coefficientsDirty = true;
    }

    setSmoothedTarget (lowGainDb, settings.low);
    setSmoothedTarget (midGainDb, settings.mid);
    setSmoothedTarget (highGainDb, settings.high);
    setSmoothedTarget (inputGainDb, settings.input);
    setSmoothedTarget (lowFreqHz, settings.lowFreq);
    setSmoothedTarget (midToneHz, settings.midTone);
}

bool ThreeBandEq::updateCoefficients (int numSamples) noexcept
{
    // The input gain takes no part in the stages, so only its own moves recompute it.
    if (inputGainDb.isSmoothing() || inputGainDirty)
    {
        // The gain is computed once from where the ramp lands and held for the whole sub-block,
        // e.g. -6 dB gives 10^-0.3, about 0.501.
        inputGainDb.skip (numSamples);
        inputGain = std::pow (10.0f, 0.05f * inputGainDb.getCurrentValue());
        inputGainDirty = false;
    }

    bool moved = false;
    for (auto* ramp : { &lowGainDb, &midGainDb, &highGainDb })
    {
        // isSmoothing is read before skip, so a ramp that reaches its target within this sub-block
        // still counts as moved and the stages get its final value.
        moved = moved || ramp->isSmoothing();
        ramp->skip (numSamples);
    }
    for (auto* ramp : { &lowFreqHz, &midToneHz })
    {
        moved = moved || ramp->isSmoothing();
        ramp->skip (numSamples);
    }

    // With nothing moved and no shape change or snap pending, the stages keep their coefficients
    // and the caller need not reload them.
    if (! moved && ! coefficientsDirty)
        return false;
    coefficientsDirty = false;

    if (currentLowShelf)
        EqShapes::setLowShelf (lowStage, lowFreqHz.getCurrentValue(), lowGainDb.getCurrentValue());
    else
        EqShapes::setBell (lowStage, lowFreqHz.getCurrentValue(), lowBellQ, lowGainDb.getCurrentValue());

    EqShapes::setBell (midStage, midToneHz.getCurrentValue(), midBellQ, midGainDb.getCurrentValue());

    // A bellQ of 0 or below selects the shelf; the HIGH frequency comes straight from the shape,
    // without a ramp.
    if (currentHighShape.bellQ > 0.0f)
        EqShapes::setBell (highStage, currentHighShape.frequency, currentHighShape.bellQ, highGainDb.getCurrentValue());
    else
        EqShapes::setHighShelf (highStage, currentHighShape.frequency, highGainDb.getCurrentValue());
    return true;
}

ThreeBandEq::Bands ThreeBandEq::beginSubBlock (int numSamples) noexcept
{
    updateCoefficients (numSamples);

    Bands bands;
    bands.low = lowStage;
    bands.mid = midStage;
    bands.high = highStage;
    // Fills the Switches base of bands, so the sample loop reads the input gain and band flags
    // from its own copy.
    static_cast<Switches&> (bands) = switches();
    return bands;
}

ThreeBandEq::Switches ThreeBandEq::switches() const noexcept
{
    Switches s;
    s.inputGain = inputGain;
    // A band is on only beyond 0.01 dB either way; at exactly 0.01 dB it stays off and its state
    // does not advance.
    s.lowOn = std::abs (lowGainDb.getCurrentValue()) > bandOnAboveDb;
    s.midOn = std::abs (midGainDb.getCurrentValue()) > bandOnAboveDb;
    s.highOn = std::abs (highGainDb.getCurrentValue()) > bandOnAboveDb;
    return s;
}

void ThreeBandEq::endSubBlock (const Bands& bands) noexcept
{
    // The copies in bands hold the filter state after the sub-block; storing it lets the next
    // beginSubBlock continue from there instead of from stale state.
    lowStage = bands.low;
    midStage = bands.mid;
    highStage = bands.high;
}
