#include "VocalsParameters.h"
#include "params/OutputParameters.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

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
    return choices;
}

const juce::StringArray& satModeChoices()
{
    static const juce::StringArray choices { "TAPE", "TUBE", "EDGE" };
    return choices;
}

std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const juce::ParameterID& id, const juce::String& name,
                                                                 const juce::StringArray& choices, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (id, name, choices, defaultIndex);
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;
    const auto id = [] (const char* name) { return juce::ParameterID { name, 1 }; };

    const juce::NormalisableRange<float> amountRange (0.0f, 1.0f, 0.001f);
    const juce::NormalisableRange<float> eqRange (-12.0f, 12.0f, 0.1f);
    const auto frequencyAttributes = Attributes().withLabel ("Hz").withStringFromValueFunction (frequencyText);
    const auto signedDbAttributes = Attributes().withLabel ("dB").withStringFromValueFunction (signedDbText);
    const auto amountAttributes = Attributes().withStringFromValueFunction (percentText);

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (makeFloatParameter (id ("input"), "Input", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("loCut"), "Low Cut", frequencyRange (20.0f, 500.0f, 100.0f), 20.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (loCutText)));
    parameters.push_back (makeFloatParameter (id ("hiCut"), "High Cut", frequencyRange (2000.0f, 20000.0f, 9000.0f), 20000.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (hiCutText)));
    parameters.push_back (makeFloatParameter (id ("low"), "Low", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("lowFreq"), "Low Freq", frequencyRange (60.0f, 600.0f, 200.0f), 200.0f, frequencyAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("lowShelf"), "Low Shelf", false));
    parameters.push_back (makeFloatParameter (id ("mid"), "Mid", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("midTone"), "Mid Tone", frequencyRange (200.0f, 5000.0f, 1000.0f), 1000.0f, frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("high"), "High", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeChoiceParameter (id ("highMode"), "High Mode", highModeChoices(), 0));
    parameters.push_back (makeFloatParameter (id ("deEss"), "De-Ess", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("control"), "Control", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("push"), "Push", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeChoiceParameter (id ("pushMode"), "Push Mode", pushModeChoices(), 0));
    parameters.push_back (makeFloatParameter (id ("saturate"), "Saturate", amountRange, 0.0f, amountAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id ("satMode"), "Saturate Mode", satModeChoices(), 0));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeLimitParameter());
    parameters.push_back (makeOversamplingParameter());

    return { parameters.begin(), parameters.end() };
}
} // namespace bvox
