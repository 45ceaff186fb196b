/*
 * Builds the vocals parameter layout in host order and supplies the choice lists whose indices the
 * DSP switches on: highMode picks the HIGH shape, pushMode the Push character.
 */
#include "VocalsParameters.h"
#include "params/CommonParameters.h"

namespace bvox
{
const juce::StringArray& highModeChoices()
{
    static const juce::StringArray choices { "AIR", "PRESENCE", "BRIGHT" };
    return choices;
}

const juce::StringArray& pushModeChoices()
{
    static const juce::StringArray choices { "SMOOTH", "PUNCH", "AGGRO" };
    // Index order matters: 0 SMOOTH, 1 PUNCH, 2 AGGRO match the cases in
    // PushCompressor::character.
    return choices;
}

const juce::StringArray& satModeChoices()
{
    static const juce::StringArray choices { "TAPE", "TUBE", "EDGE" };
    return choices;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    ParameterList parameters;
    parameters.push_back (makeDecibelParameter ("input", "Input"));
    // Low cut is created before high cut here, while parameterIds lists hiCut first; the host
    // follows this order.
    parameters.push_back (makeLoCutParameter ("Low Cut", 20.0f, 500.0f, 100.0f));
    parameters.push_back (makeHiCutParameter ("High Cut", 2000.0f, 20000.0f, 9000.0f));
    parameters.push_back (makeDecibelParameter ("low", "Low"));
    parameters.push_back (makeFrequencyParameter ("lowFreq", "Low Freq", 60.0f, 600.0f, 200.0f, 200.0f));
    parameters.push_back (makeSwitchParameter ("lowShelf", "Low Shelf"));
    parameters.push_back (makeDecibelParameter ("mid", "Mid"));
    parameters.push_back (makeFrequencyParameter ("midTone", "Mid Tone", 200.0f, 5000.0f, 1000.0f, 1000.0f));
    parameters.push_back (makeDecibelParameter ("high", "High"));
    parameters.push_back (makeChoiceParameter ("highMode", "High Mode", highModeChoices()));
    parameters.push_back (makeAmountParameter ("deEss", "De-Ess"));
    parameters.push_back (makeAmountParameter ("control", "Control"));
    parameters.push_back (makeAmountParameter ("push", "Push"));
    parameters.push_back (makeChoiceParameter ("pushMode", "Push Mode", pushModeChoices()));
    // The saturator and output parameters come last, with the vocals' own satMode names.
    addSaturatorAndOutputParameters (parameters, satModeChoices());

    return { parameters.begin(), parameters.end() };
}
} // namespace bvox
