/*
 * Declares the vocals processor on the shared saturated-chain base, giving the base's generic
 * meter slots vocal names and leaving only settings reading and editor creation to the subclass.
 */
#pragma once

#include "VocalChain.h"
#include "VocalsPresets.h"
#include "VocalsSettings.h"
#include "processor/SaturatedChainProcessor.h"

class BraxoVocalsProcessor : public SaturatedChainProcessor<bvox::VocalChain, bvox::VocalsSettings, bvox::VocalsPreset>
{
public:
    /* The three chain slots follow the order of VocalChain::process's result: de-ess, Control,
       Push. */
    enum MeterSlot
    {
        deEssGr = chainGr0,
        controlGr = chainGr1,
        pushGr = chainGr2,
        limiterGr = chainLimiterGr,
        outputPeakLeft = chainOutputPeakLeft,
        outputPeakRight = chainOutputPeakRight,
        inputPeak = chainInputPeak,
        numMeterSlots = numChainMeterSlots
    };

    BraxoVocalsProcessor();
    ~BraxoVocalsProcessor() override;

    const juce::String getName() const override { return "Lumenfold BRAXO VOCALS"; }

    juce::AudioProcessorEditor* createEditor() override;

protected:
    void readChainSettings (bvox::VocalsSettings& settings) const noexcept override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BraxoVocalsProcessor)
};
