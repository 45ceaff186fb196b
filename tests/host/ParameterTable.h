#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <initializer_list>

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

// Rows of the kinds several modules share.
constexpr ParameterRow decibelRow (const char* name) { return { name, "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" }; }
constexpr ParameterRow amountRow (const char* name) { return { name, "", "0%", "0%", "50%", "100%" }; }
constexpr ParameterRow switchRow (const char* name) { return { name, "", "Off", "Off", nullptr, "On" }; }
inline constexpr ParameterRow outputRow { "Output", "dB", "0.0 dB", "-24.0 dB", "-6.0 dB", "+12.0 dB" };
inline constexpr ParameterRow limitRow { "Limit", "dB", "0.0 dB", "0.0 dB", "+6.0 dB", "+12.0 dB" };
inline constexpr ParameterRow oversamplingRow { "Oversampling", "", "4X", "1X", "4X", "8X" };

// A value typed into the host as text, and the text the parameter then shows.
struct TypedValue
{
    const char* name;
    const char* typed;
    const char* shown;
};

// Each typed value goes through the host's own parsing, the parameter's range and steps.
void expectTypedValuesShowAs (juce::AudioPluginInstance& instance, std::initializer_list<TypedValue> values);

// Checks the module's own parameters in host order against the rows, and that what follows
// them is only what JUCE's VST3 client adds.
void expectParameterTable (juce::AudioPluginInstance& instance, const ParameterRow* rows, int numRows);
} // namespace host
