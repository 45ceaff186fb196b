#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace host
{
// A hosted VST3 instance's state wraps the plug-in's own blob (the audio component's state) in
// the host's XML. These reach through that wrapper, so a test can read what the plug-in itself
// wrote, or hand it any bytes as its component state.
juce::MemoryBlock componentState (juce::AudioPluginInstance& instance);
void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentBytes);

// The plug-in's own XML inside its component state (null when there is none).
std::unique_ptr<juce::XmlElement> componentXml (juce::AudioPluginInstance& instance);

// What the plug-in itself saved: every parameter id with its value as written, and the program
// index as "preset" (empty for a module without programs).
std::map<juce::String, juce::String> savedValues (juce::AudioPluginInstance& instance);
std::map<juce::String, juce::String> savedValues (const juce::MemoryBlock& componentBytes);
} // namespace host
