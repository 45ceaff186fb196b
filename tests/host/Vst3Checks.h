#pragma once

// What the tests that call a module's VST3 interfaces directly compare and print.

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <string>

namespace host
{
// Stereo music-like noise, the same for every caller.
juce::AudioBuffer<float> stereoMusicNoise (int numSamples, double sampleRate);

// Sample for sample, bit for bit; on failure says how many samples differ and where first.
testing::AssertionResult bitIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);
testing::AssertionResult allFinite (const juce::AudioBuffer<float>& audio);

// A result code by name, so that a failure reads as the code the module returned.
std::string resultName (Steinberg::tresult result);

juce::String titleOf (const Steinberg::Vst::ParameterInfo& info);
void toString128 (const juce::String& text, Steinberg::Vst::String128 out);

// A normalised value that is not the parameter's default, on its grid when it has steps.
Steinberg::Vst::ParamValue otherValue (const Steinberg::Vst::ParameterInfo& info);
} // namespace host
