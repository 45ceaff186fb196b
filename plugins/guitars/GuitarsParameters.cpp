#include "GuitarsParameters.h"
#include "params/OutputParameters.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

namespace bgtr
{
const juce::StringArray& satModeChoices()
{
    static const juce::StringArray choices { "TAPE", "TUBE", "INFLATE" };
    return choices;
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
    parameters.push_back (makeFloatParameter (id ("hiCut"), "Hi Cut", frequencyRange (2000.0f, 20000.0f, 9000.0f), 20000.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (hiCutText)));
    parameters.push_back (makeFloatParameter (id ("loCut"), "Lo Cut", frequencyRange (20.0f, 400.0f, 90.0f), 20.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (loCutText)));
    parameters.push_back (makeFloatParameter (id ("low"), "Low", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("lowFreq"), "Low Freq", frequencyRange (60.0f, 500.0f, 150.0f), 120.0f, frequencyAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("lowShelf"), "Low Shelf", false));
    parameters.push_back (makeFloatParameter (id ("mid"), "Mid", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("midTone"), "Mid Tone", frequencyRange (250.0f, 4000.0f, 1000.0f), 1000.0f, frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("high"), "High", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("highPres"), "High Presence", false));
    parameters.push_back (makeFloatParameter (id ("deHarsh"), "De-Harsh", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("chug"), "Chug Control", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("compress"), "Compress", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("saturate"), "Saturate", amountRange, 0.0f, amountAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id ("satMode"), "Saturate Mode", satModeChoices(), 0));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeLimitParameter());
    parameters.push_back (makeOversamplingParameter());

    return { parameters.begin(), parameters.end() };
}
} // namespace bgtr
