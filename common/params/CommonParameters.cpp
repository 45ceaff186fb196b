/*
 * Builds the parameters that several modules share, each with an ID at version hint 1 and a
 * value-to-text function with a unit label. The float factories fix each range, step and default
 * and pass them to makeFloatParameter; frequency parameters use frequencyRange with a given
 * centre. The switch and choice factories start off and at the first choice.
 * addSaturatorAndOutputParameters appends the saturator and output group in one fixed order.
 */
#include "params/CommonParameters.h"
#include "params/OversamplingParameter.h"
#include "params/ParameterFactory.h"
#include "params/SwitchParameter.h"
#include "params/ValueTexts.h"

namespace
{
using Attributes = juce::AudioParameterFloatAttributes;

juce::ParameterID idOf (const char* id)
{
    // Every ID here gets version hint 1.
    return { id, 1 };
}

Attributes withText (const char* label, juce::String (*text) (float, int))
{
    // The int the text function receives is the maximum string length JUCE passes when it asks for
    // a value's text.
    return Attributes().withLabel (label).withStringFromValueFunction (text);
}
} // namespace

std::unique_ptr<juce::AudioParameterFloat> makeDecibelParameter (const char* id, const char* name)
{
    // -12 to +12 dB in 0.1 dB steps, default 0 dB, shown with a sign through signedDbText.
    return makeFloatParameter (idOf (id), name, juce::NormalisableRange<float> (-12.0f, 12.0f, 0.1f), 0.0f,
                               withText ("dB", signedDbText));
}

std::unique_ptr<juce::AudioParameterFloat> makeAmountParameter (const char* id, const char* name, float defaultValue)
{
    // 0 to 1 in steps of 0.001 with no label; percentText formats the value.
    return makeFloatParameter (idOf (id), name, juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), defaultValue,
                               withText ("", percentText));
}

std::unique_ptr<juce::AudioParameterFloat> makeFrequencyParameter (const char* id, const char* name, float start, float end,
                                                                   float centre, float defaultValue)
{
    // The caller gives the range ends, the centre that frequencyRange uses and the default.
    return makeFloatParameter (idOf (id), name, frequencyRange (start, end, centre), defaultValue,
                               withText ("Hz", frequencyText));
}

std::unique_ptr<juce::AudioParameterFloat> makeLoCutParameter (const char* name, float start, float end, float centre)
{
    // The ID is fixed as loCut and the default is start, the bottom of the range; the high cut
    // below defaults to end, the top.
    return makeFloatParameter (idOf ("loCut"), name, frequencyRange (start, end, centre), start, withText ("Hz", loCutText));
}

std::unique_ptr<juce::AudioParameterFloat> makeHiCutParameter (const char* name, float start, float end, float centre)
{
    return makeFloatParameter (idOf ("hiCut"), name, frequencyRange (start, end, centre), end, withText ("Hz", hiCutText));
}

std::unique_ptr<juce::AudioParameterFloat> makeOutputParameter()
{
    // The output range is uneven: -24 dB to +12 dB in 0.1 dB steps, default 0 dB.
    return makeFloatParameter (idOf ("output"), "Output", juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f), 0.0f,
                               withText ("dB", signedDbText));
}

std::unique_ptr<juce::AudioParameterFloat> makeLimitParameter()
{
    // 0 to 12 dB in 0.1 dB steps, default 0, formatted by limitText.
    return makeFloatParameter (idOf ("limit"), "Limit", juce::NormalisableRange<float> (0.0f, 12.0f, 0.1f), 0.0f,
                               withText ("dB", limitText));
}

std::unique_ptr<juce::AudioParameterBool> makeSwitchParameter (const char* id, const char* name)
{
    // Builds a SwitchParameter in place of a plain AudioParameterBool; it starts off.
    return std::make_unique<SwitchParameter> (idOf (id), name, false);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const char* id, const char* name,
                                                                 const juce::StringArray& choices)
{
    // The default index 0 selects the first of the given choices.
    return std::make_unique<juce::AudioParameterChoice> (idOf (id), name, choices, 0);
}

void addSaturatorAndOutputParameters (ParameterList& parameters, const juce::StringArray& satModes)
{
    // The five parameters are appended in this order after whatever the list already holds.
    parameters.push_back (makeAmountParameter ("saturate", "Saturate"));
    parameters.push_back (makeChoiceParameter ("satMode", "Saturate Mode", satModes));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeLimitParameter());
    parameters.push_back (makeOversamplingParameter());
}
