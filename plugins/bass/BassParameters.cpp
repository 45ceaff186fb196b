#include "BassParameters.h"
#include "params/OutputParameters.h"
#include "params/OversamplingParameter.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

namespace bbass
{
const juce::StringArray& ampTypeChoices()
{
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
    using Attributes = juce::AudioParameterFloatAttributes;
    const auto id = [] (const char* name) { return juce::ParameterID { name, 1 }; };

    const juce::NormalisableRange<float> amountRange (0.0f, 1.0f, 0.001f);
    const juce::NormalisableRange<float> eqRange (-12.0f, 12.0f, 0.1f);
    const auto frequencyAttributes = Attributes().withLabel ("Hz").withStringFromValueFunction (frequencyText);
    const auto signedDbAttributes = Attributes().withLabel ("dB").withStringFromValueFunction (signedDbText);
    const auto amountAttributes = Attributes().withStringFromValueFunction (percentText);

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id ("ampType"), "Amp Type", ampTypeChoices(), 0));
    parameters.push_back (makeFloatParameter (id ("input"), "Amp Gain", amountRange, 0.3f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("ampMix"), "Amp Mix", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("hiCut"), "Hi Cut", frequencyRange (1000.0f, 20000.0f, 6000.0f), 20000.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (hiCutText)));
    parameters.push_back (makeFloatParameter (id ("loCut"), "Lo Cut", frequencyRange (20.0f, 300.0f, 60.0f), 20.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (loCutText)));
    parameters.push_back (makeFloatParameter (id ("low"), "Low", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("lowFreq"), "Low Freq", frequencyRange (40.0f, 250.0f, 100.0f), 100.0f, frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("lowComp"), "Low Comp", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("lowMid"), "Low Mid", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("lowMidFreq"), "Low Mid Freq", frequencyRange (150.0f, 1200.0f, 400.0f), 400.0f, frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("lowMidComp"), "Low Mid Comp", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("mid"), "Mid", eqRange, 0.0f, signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("midTone"), "Mid Tone", frequencyRange (400.0f, 3000.0f, 1100.0f), 1000.0f, frequencyAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("bright"), "Bright", false));
    parameters.push_back (makeFloatParameter (id ("compress"), "Compress", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("enhance"), "Enhance", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("saturate"), "Saturate", amountRange, 0.0f, amountAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id ("satMode"), "Saturate Mode", satModeChoices(), 0));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeLimitParameter());
    parameters.push_back (makeOversamplingParameter());

    return { parameters.begin(), parameters.end() };
}
} // namespace bbass
