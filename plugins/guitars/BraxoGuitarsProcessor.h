/*
 * Declares the guitars processor as an instance of the shared saturated-chain processor, with the
 * guitars chain, settings and preset types, and names the meter slots the guitars use.
 */
#pragma once

#include "GuitarChain.h"
#include "GuitarSettings.h"
#include "GuitarsPresets.h"
#include "processor/SaturatedChainProcessor.h"

class BraxoGuitarsProcessor : public SaturatedChainProcessor<bgtr::GuitarChain, bgtr::GuitarSettings, bgtr::GuitarPreset>
{
public:
    // Gives the base's generic slots guitar names. The three chain reductions are listed in the
    // same order that GuitarChain::process returns them: chug, de-harsh, compressor.
    enum MeterSlot
    {
        chugGr = chainGr0,
        deHarshGr = chainGr1,
        compressorGr = chainGr2,
        limiterGr = chainLimiterGr,
        outputPeakLeft = chainOutputPeakLeft,
        outputPeakRight = chainOutputPeakRight,
        inputPeak = chainInputPeak,
        numMeterSlots = numChainMeterSlots
    };

    BraxoGuitarsProcessor();
    ~BraxoGuitarsProcessor() override;

    // The class name a host lists is "BRAXO GUITAR"; the processor's own name carries the maker.
    const juce::String getName() const override { return "Lumenfold BRAXO GUITAR"; }

    juce::AudioProcessorEditor* createEditor() override;

protected:
    // Overridden to copy the guitars' values into the chain settings by parameter position.
    void readChainSettings (bgtr::GuitarSettings& settings) const noexcept override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BraxoGuitarsProcessor)
};
