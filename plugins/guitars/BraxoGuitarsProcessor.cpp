/*
 * Wires the guitars module into the shared saturated-chain processor. The layout, id table and
 * factory presets are handed to the base class, and the guitars flavour is chosen for its
 * saturator. readChainSettings fills the chain's part of the settings from raw values read by
 * position in parameterIds, which the enum below mirrors.
 */
#include "BraxoGuitarsProcessor.h"
#include "BraxoGuitarsEditor.h"
#include "GuitarsParameters.h"

namespace
{
// Positions in bgtr::parameterIds.
enum ParameterIndex
{
    // The order must match bgtr::parameterIds exactly; for example, pChug is 11, the position of
    // "chug".
    pInput, pHiCut, pLoCut, pLow, pLowFreq, pLowShelf, pMid, pMidTone, pHigh, pHighPres, pDeHarsh, pChug,
    pCompress, pSaturate, pSatMode, pOutput, pLimit, pOversampling
};
} // namespace

BraxoGuitarsProcessor::BraxoGuitarsProcessor()
    : SaturatedChainProcessor ("BraxoGuitars", bgtr::createParameterLayout(), bgtr::parameterIds, bgtr::factoryPresets(),
                               SaturatorFlavour::guitars)
{
}

BraxoGuitarsProcessor::~BraxoGuitarsProcessor() = default;

void BraxoGuitarsProcessor::readChainSettings (bgtr::GuitarSettings& s) const noexcept
{
    // Only the eleven fields the guitar chain reads are set here; hiCut, loCut, saturate, satMode,
    // output and limit are not touched.
    s.input = rawValue (pInput);
    s.low = rawValue (pLow);
    s.lowFreq = rawValue (pLowFreq);
    // Switches hold 0 or 1, so the 0.5 test turns them into bools.
    s.lowShelf = rawValue (pLowShelf) > 0.5f;
    s.mid = rawValue (pMid);
    s.midTone = rawValue (pMidTone);
    s.high = rawValue (pHigh);
    s.highPres = rawValue (pHighPres) > 0.5f;
    s.deHarsh = rawValue (pDeHarsh);
    s.chug = rawValue (pChug);
    s.compress = rawValue (pCompress);
}

juce::AudioProcessorEditor* BraxoGuitarsProcessor::createEditor()
{
    return new BraxoGuitarsEditor (*this);
}
