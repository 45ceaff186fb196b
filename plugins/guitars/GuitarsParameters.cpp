/*
 * Builds the guitars' parameter layout and the saturation mode names. Parameters are pushed in the
 * order of parameterIds, because the processor reads raw values by position. The ids after
 * "compress" are added by the shared saturator-and-output helper.
 */
#include "GuitarsParameters.h"
#include "params/CommonParameters.h"

namespace bgtr
{
const juce::StringArray& satModeChoices()
{
    // This order fixes the stored index: the presets write satMode 0 for TAPE, 1 for TUBE and 2
    // for INFLATE.
    static const juce::StringArray choices { "TAPE", "TUBE", "INFLATE" };
    return choices;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    ParameterList parameters;
    parameters.push_back (makeDecibelParameter ("input", "Input"));
    parameters.push_back (makeHiCutParameter ("Hi Cut", 2000.0f, 20000.0f, 9000.0f));
    parameters.push_back (makeLoCutParameter ("Lo Cut", 20.0f, 400.0f, 90.0f));
    parameters.push_back (makeDecibelParameter ("low", "Low"));
    parameters.push_back (makeFrequencyParameter ("lowFreq", "Low Freq", 60.0f, 500.0f, 150.0f, 120.0f));
    parameters.push_back (makeSwitchParameter ("lowShelf", "Low Shelf"));
    parameters.push_back (makeDecibelParameter ("mid", "Mid"));
    parameters.push_back (makeFrequencyParameter ("midTone", "Mid Tone", 250.0f, 4000.0f, 1000.0f, 1000.0f));
    parameters.push_back (makeDecibelParameter ("high", "High"));
    parameters.push_back (makeSwitchParameter ("highPres", "High Presence"));
    parameters.push_back (makeAmountParameter ("deHarsh", "De-Harsh"));
    parameters.push_back (makeAmountParameter ("chug", "Chug Control"));
    parameters.push_back (makeAmountParameter ("compress", "Compress"));
    // This must come last, so that its parameters follow "compress" as they do in parameterIds.
    addSaturatorAndOutputParameters (parameters, satModeChoices());

    return { parameters.begin(), parameters.end() };
}
} // namespace bgtr
