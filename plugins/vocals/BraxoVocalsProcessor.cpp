/*
 * The constructor hands the shared saturated-chain base its name, parameter layout, id table,
 * factory presets and the vocals saturator flavour. readChainSettings then fills the chain's
 * settings from raw values, looked up by position in that id table.
 */
#include "BraxoVocalsProcessor.h"
#include "BraxoVocalsEditor.h"
#include "VocalsParameters.h"

namespace
{
// Positions in bvox::parameterIds.
enum ParameterIndex
{
    // Each value is its id's index in bvox::parameterIds, so the two lists must change together;
    // pDeEss is 10, the eleventh id "deEss".
    pInput, pHiCut, pLoCut, pLow, pLowFreq, pLowShelf, pMid, pMidTone, pHigh, pHighMode, pDeEss, pControl, pPush,
    pPushMode, pSaturate, pSatMode, pOutput, pLimit, pOversampling
};
} // namespace

BraxoVocalsProcessor::BraxoVocalsProcessor()
    : SaturatedChainProcessor ("BraxoVocals", bvox::createParameterLayout(), bvox::parameterIds, bvox::factoryPresets(),
                               SaturatorFlavour::vocals)
{
}

BraxoVocalsProcessor::~BraxoVocalsProcessor() = default;

void BraxoVocalsProcessor::readChainSettings (bvox::VocalsSettings& s) const noexcept
{
    // Only the chain's fields are written; the cut, saturator, output and limit fields keep what
    // settings already held.
    s.input = rawValue (pInput);
    s.low = rawValue (pLow);
    s.lowFreq = rawValue (pLowFreq);
    s.lowShelf = rawValue (pLowShelf) > 0.5f;
    s.mid = rawValue (pMid);
    s.midTone = rawValue (pMidTone);
    s.high = rawValue (pHigh);
    s.highMode = (int) rawValue (pHighMode);
    s.deEss = rawValue (pDeEss);
    s.control = rawValue (pControl);
    s.push = rawValue (pPush);
    s.pushMode = (int) rawValue (pPushMode);
}

juce::AudioProcessorEditor* BraxoVocalsProcessor::createEditor()
{
    return new BraxoVocalsEditor (*this);
}
