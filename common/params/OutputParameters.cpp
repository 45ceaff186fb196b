/*
 * Builds the output gain and limiter drive parameters, both in 0.1 dB steps and starting at 0 dB.
 */
#include "params/OutputParameters.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

std::unique_ptr<juce::AudioParameterFloat> makeOutputParameter()
{
    return makeFloatParameter ({ "output", 1 }, "Output", juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f), 0.0f,
                               juce::AudioParameterFloatAttributes().withLabel ("dB").withStringFromValueFunction (signedDbText));
}

std::unique_ptr<juce::AudioParameterFloat> makeLimitParameter()
{
    // Starting the range at 0 keeps values non-negative; limitText shows anything under 0.05, such
    // as 0.04, as "0.0 dB" without a plus.
    return makeFloatParameter ({ "limit", 1 }, "Limit", juce::NormalisableRange<float> (0.0f, 12.0f, 0.1f), 0.0f,
                               juce::AudioParameterFloatAttributes().withLabel ("dB").withStringFromValueFunction (limitText));
}
