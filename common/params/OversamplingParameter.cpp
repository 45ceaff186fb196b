/*
 * Holds the shared oversampling choice list and builds the choice parameter over it.
 */
#include "params/OversamplingParameter.h"

const juce::StringArray& oversamplingChoices()
{
    static const juce::StringArray choices { "1X", "2X", "4X", "8X" };
    return choices;
}

std::unique_ptr<juce::AudioParameterChoice> makeOversamplingParameter()
{
    // Default index 2 is "4X" in the list above.
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "oversampling", 1 }, "Oversampling",
                                                         oversamplingChoices(), 2);
}
