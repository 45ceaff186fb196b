#pragma once

// Loads a BUILT module through JUCE's own VST3 hosting, the way a host does, so these tests see
// only what a host sees: class info, parameters by name and text, programs, state and latency.

#include <juce_audio_processors/juce_audio_processors.h>
#include "FiniteOutput.h"
#include <functional>
#include <memory>

namespace host
{
juce::PluginDescription describe (const juce::String& bundlePath);

std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& bundlePath, double sampleRate = 44100.0,
                                                 int blockSize = 512);

// The VST3 client reports some changes (latency among them) asynchronously: pump the message
// loop until the condition holds or the time runs out; returns the condition's last value.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000);
void pump (int milliseconds);

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);

// Sets a parameter from a real value through the host's normalised interface.
void setParameter (juce::AudioProcessorParameter& parameter, float normalised);

// Normalised value of a choice (index out of count choices).
float choiceValue (int index, int count);

// Prepares and waits until the host sees the latency settle; returns it.
int prepareAndReadLatency (juce::AudioPluginInstance& instance, double sampleRate, int blockSize,
                           int expectedLatency);

// Runs `seconds` of audio in blocks of `blockSize` through the instance, filling each block with
// `source` (channel, sample index overall) and handing each output block to `sink`.
void run (juce::AudioPluginInstance& instance, double sampleRate, int blockSize, double seconds,
          const std::function<float (int, juce::int64)>& source,
          const std::function<void (const juce::AudioBuffer<float>&)>& sink);

// Plays `input` through the instance in consecutive blocks of `blockSize` (the last one shorter),
// calling `beforeBlock (index)` first where given, as a host sets parameters between blocks;
// returns the output.
juce::AudioBuffer<float> play (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input, int blockSize,
                               const std::function<void (int)>& beforeBlock = {});

juce::MemoryBlock saveState (juce::AudioPluginInstance& instance);
void restoreState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state);

// Texts of all parameters, to compare two instances.
juce::StringArray parameterTexts (juce::AudioPluginInstance& instance);

// JUCE's VST3 host never sees parameter changes that the plug-in makes by itself off its own
// message thread (a program change loading a preset, say) in its parameter cache, which getValue
// and the value texts read. Saving and restoring the host state re-reads every value.
void refreshParameterCache (juce::AudioPluginInstance& instance);

juce::StringArray programNames (juce::AudioPluginInstance& instance);

// Full-scale noise through a hosted instance: false at the first output sample that is not finite.
using ::outputStaysFinite;
} // namespace host
