/*
 * Builds the parameter layout and the menu entries of the two choice parameters. Each choice list
 * is a function-local static, built on its first call and shared by reference after that.
 */
#include "BassParameters.h"
#include "params/CommonParameters.h"

namespace bbass
{
const juce::StringArray& ampTypeChoices()
{
    // Five entries, indices 0 to 4; the presets' ampType values index this list, so 4 is FUZZ.
    static const juce::StringArray choices { "CLEAN", "WARM", "CRUNCH", "DISTORTION", "FUZZ" };
    return choices;
}

const juce::StringArray& satModeChoices()
{
    static const juce::StringArray choices { "SMOOTH", "WARM", "HARD" };
    return choices;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    // Pushed in the order of parameterIds, which the processor's ParameterIndex enum also follows;
    // a parameter added or moved here has to move in both.
    ParameterList parameters;
    parameters.push_back (makeChoiceParameter ("ampType", "Amp Type", ampTypeChoices()));
    // Its 0.3 default matches BassSettings::input and the Default preset.
    parameters.push_back (makeAmountParameter ("input", "Amp Gain", 0.3f));
    parameters.push_back (makeAmountParameter ("ampMix", "Amp Mix"));
    parameters.push_back (makeHiCutParameter ("Hi Cut", 1000.0f, 20000.0f, 6000.0f));
    parameters.push_back (makeLoCutParameter ("Lo Cut", 20.0f, 300.0f, 60.0f));
    parameters.push_back (makeDecibelParameter ("low", "Low"));
    parameters.push_back (makeFrequencyParameter ("lowFreq", "Low Freq", 40.0f, 250.0f, 100.0f, 100.0f));
    parameters.push_back (makeAmountParameter ("lowComp", "Low Comp"));
    parameters.push_back (makeDecibelParameter ("lowMid", "Low Mid"));
    parameters.push_back (makeFrequencyParameter ("lowMidFreq", "Low Mid Freq", 150.0f, 1200.0f, 400.0f, 400.0f));
    parameters.push_back (makeAmountParameter ("lowMidComp", "Low Mid Comp"));
    parameters.push_back (makeDecibelParameter ("mid", "Mid"));
    parameters.push_back (makeFrequencyParameter ("midTone", "Mid Tone", 400.0f, 3000.0f, 1100.0f, 1000.0f));
    parameters.push_back (makeSwitchParameter ("bright", "Bright"));
    parameters.push_back (makeAmountParameter ("compress", "Compress"));
    parameters.push_back (makeAmountParameter ("enhance", "Enhance"));
    addSaturatorAndOutputParameters (parameters, satModeChoices());

    return { parameters.begin(), parameters.end() };
}
} // namespace bbass
