#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

// The kinds of parameter several modules share, each with its range, label and value text.
// All take the id without version (version hint 1 is added) and the host name.

// A gain from -12 to +12 dB in 0.1 dB steps, at 0 dB ("dB", signedDbText).
std::unique_ptr<juce::AudioParameterFloat> makeDecibelParameter (const char* id, const char* name);

// An amount from 0 to 1 in steps of 0.001, shown as percent (no label).
std::unique_ptr<juce::AudioParameterFloat> makeAmountParameter (const char* id, const char* name, float defaultValue = 0.0f);

// A frequency in whole Hz whose skew puts `centre` at the middle of the knob ("Hz", frequencyText).
std::unique_ptr<juce::AudioParameterFloat> makeFrequencyParameter (const char* id, const char* name, float start, float end,
                                                                   float centre, float defaultValue);

// "loCut" and "hiCut": frequencies like the above that start at the end where the cut filter is
// out, which their texts show as "OFF".
std::unique_ptr<juce::AudioParameterFloat> makeLoCutParameter (const char* name, float start, float end, float centre);
std::unique_ptr<juce::AudioParameterFloat> makeHiCutParameter (const char* name, float start, float end, float centre);

// "output": the last gain, -24 to +12 dB in 0.1 dB steps, at 0 dB.
std::unique_ptr<juce::AudioParameterFloat> makeOutputParameter();

// "limit": the drive into the output limiter, 0 to +12 dB in 0.1 dB steps, at 0 dB; never shown negative.
std::unique_ptr<juce::AudioParameterFloat> makeLimitParameter();

// A switch that starts off, shown as "Off" and "On" (no label); its value is exactly 0 or 1.
std::unique_ptr<juce::AudioParameterBool> makeSwitchParameter (const char* id, const char* name);

// A choice that starts on its first entry, shown by the entries' own names (no label).
std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const char* id, const char* name,
                                                                 const juce::StringArray& choices);

// The end of every layout with the oversampled saturator and the output limiter, in host order:
// "saturate", "satMode" over the module's own modes, "output", "limit" and "oversampling".
void addSaturatorAndOutputParameters (ParameterList& parameters, const juce::StringArray& satModes);
