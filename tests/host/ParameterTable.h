#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// What a host shows of one parameter: name, label and the texts at the layout default, at both
// ends and at the middle of the normalised range (the skew centre of a frequency; null to skip).
struct ParameterRow
{
    const char* name;
    const char* label;
    const char* defaultText;
    const char* minText;
    const char* centreText;
    const char* maxText;
};

// Checks the module's own parameters in host order against the rows, and that what follows
// them is only what JUCE's VST3 client adds.
void expectParameterTable (juce::AudioPluginInstance& instance, const ParameterRow* rows, int numRows);
} // namespace host
