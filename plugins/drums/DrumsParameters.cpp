#include "DrumsParameters.h"
#include "params/CommonParameters.h"
#include "params/OversamplingParameter.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

namespace braxo
{
const juce::StringArray& drumNames()
{
    static const juce::StringArray names { "KICK", "SNARE", "SN BTM", "TOM", "HAT", "OH", "ROOM", "BUS" };
    return names;
}

juce::String highCutText (float hz, int)
{
    return hz >= 21999.0f ? juce::String ("OFF") : frequencyText (hz);
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;
    const auto id = [] (const char* name) { return juce::ParameterID { name, 1 }; };

    const juce::NormalisableRange<float> amountRange (0.0f, 1.0f, 0.001f);
    const auto frequencyAttributes = Attributes().withLabel ("Hz").withStringFromValueFunction (frequencyText);
    const auto signedDbAttributes = Attributes().withLabel ("dB").withStringFromValueFunction (signedDbText);
    const auto amountAttributes = Attributes().withStringFromValueFunction (percentText);

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id ("drum"), "Drum", drumNames(), 0));
    parameters.push_back (makeFloatParameter (id ("lowCut"), "Low Cut", frequencyRange (20.0f, 1000.0f, 120.0f), 20.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (loCutText)));
    parameters.push_back (makeFloatParameter (id ("highCut"), "High Cut", frequencyRange (1000.0f, 22000.0f, 8000.0f), 22000.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (highCutText)));
    parameters.push_back (makeFloatParameter (id ("mid"), "Mid", juce::NormalisableRange<float> (-12.0f, 12.0f, 0.1f), 0.0f,
                                              signedDbAttributes));
    parameters.push_back (makeFloatParameter (id ("midFreq"), "Mid Freq", frequencyRange (150.0f, 8000.0f, 1000.0f), 800.0f,
                                              frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("tight"), "Tail", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("tightFreq"), "Tail Freq", frequencyRange (30.0f, 400.0f, 110.0f), 100.0f,
                                              frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("smooth"), "Tame", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("smoothFreq"), "Tame Freq", frequencyRange (2000.0f, 14000.0f, 6000.0f), 6000.0f,
                                              frequencyAttributes));
    parameters.push_back (makeFloatParameter (id ("comp"), "Comp", amountRange, 0.0f, amountAttributes));
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("slam"), "Slam", false));
    parameters.push_back (makeFloatParameter (id ("drive"), "Drive", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeFloatParameter (id ("clip"), "Clip", amountRange, 0.0f, amountAttributes));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeOversamplingParameter());
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id ("phase"), "Phase Invert", false));

    return { parameters.begin(), parameters.end() };
}
} // namespace braxo
