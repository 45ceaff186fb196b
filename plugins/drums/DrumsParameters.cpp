/*
 * Builds the drums module's parameter layout and the two helpers it shares with the panel: the
 * drum names and the high-cut text. The sixteen parameters are pushed in exactly the order of
 * parameterIds, because the processor's pointer table is indexed by position. The drum names serve
 * the "drum" choice parameter, the panel's tabs and its display, so their order fixes the index
 * each drum is stored as.
 */
#include "DrumsParameters.h"
#include "params/CommonParameters.h"
#include "params/OversamplingParameter.h"
#include "params/ParameterFactory.h"
#include "params/ValueTexts.h"

namespace braxo
{
const juce::StringArray& drumNames()
{
    // The stored choice value is the index into this list, so SN BTM is 2. DrumTabs and the state
    // restore test for that number, so inserting or reordering names changes what they match.
    static const juce::StringArray names { "KICK", "SNARE", "SN BTM", "TOM", "HAT", "OH", "ROOM", "BUS" };
    return names;
}

juce::String highCutText (float hz, int)
{
    // maxLength is ignored. The 21999 threshold means the top hertz of the range also reads OFF:
    // 21999.5 Hz gives "OFF", while 21998 Hz goes through frequencyText.
    return hz >= 21999.0f ? juce::String ("OFF") : frequencyText (hz);
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;
    // Only lowCut and highCut are built by hand, so that each can carry its own text function;
    // their ids use version hint 1.
    const auto id = [] (const char* name) { return juce::ParameterID { name, 1 }; };

    ParameterList parameters;
    // Push order must stay in step with parameterIds, which the processor indexes by position.
    parameters.push_back (makeChoiceParameter ("drum", "Drum", drumNames()));
    parameters.push_back (makeFloatParameter (id ("lowCut"), "Low Cut", frequencyRange (20.0f, 1000.0f, 120.0f), 20.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (loCutText)));
    // The default of 22000 Hz is the top of the range, so a fresh instance shows the high cut as
    // OFF.
    parameters.push_back (makeFloatParameter (id ("highCut"), "High Cut", frequencyRange (1000.0f, 22000.0f, 8000.0f), 22000.0f,
                                              Attributes().withLabel ("Hz").withStringFromValueFunction (highCutText)));
    parameters.push_back (makeDecibelParameter ("mid", "Mid"));
    parameters.push_back (makeFrequencyParameter ("midFreq", "Mid Freq", 150.0f, 8000.0f, 1000.0f, 800.0f));
    parameters.push_back (makeAmountParameter ("tight", "Tail"));
    parameters.push_back (makeFrequencyParameter ("tightFreq", "Tail Freq", 30.0f, 400.0f, 110.0f, 100.0f));
    parameters.push_back (makeAmountParameter ("smooth", "Tame"));
    parameters.push_back (makeFrequencyParameter ("smoothFreq", "Tame Freq", 2000.0f, 14000.0f, 6000.0f, 6000.0f));
    parameters.push_back (makeAmountParameter ("comp", "Comp"));
    parameters.push_back (makeSwitchParameter ("slam", "Slam"));
    parameters.push_back (makeAmountParameter ("drive", "Drive"));
    parameters.push_back (makeAmountParameter ("clip", "Clip"));
    parameters.push_back (makeOutputParameter());
    parameters.push_back (makeOversamplingParameter());
    parameters.push_back (makeSwitchParameter ("phase", "Phase Invert"));

    return { parameters.begin(), parameters.end() };
}
} // namespace braxo
