/*
 * Gives the direct VST3 tests their shared input, their comparisons and their readable output.
 * Audio comes from block_runs at full scale, and both assertions are built on
 * block_runs::compareOutputs, so that a failure reports its own counts. Result codes, parameter
 * titles and typed texts are turned between the SDK's forms and ones a failure message or a call
 * can use. otherValue gives the tests a value that differs from a parameter's default and is still
 * valid.
 */
#include "Vst3Checks.h"
#include "BlockRuns.h"

#include <cmath>

namespace host
{
using namespace Steinberg;

juce::AudioBuffer<float> stereoMusicNoise (int numSamples, double sampleRate)
{
    return block_runs::musicLikeInput (2, numSamples, sampleRate, 1.0f);
}

testing::AssertionResult bitIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    // Shape is checked first, so that a mismatch reports both shapes rather than a sample count.
    if (actual.getNumChannels() != expected.getNumChannels() || actual.getNumSamples() != expected.getNumSamples())
        return testing::AssertionFailure() << "shape " << actual.getNumChannels() << "x" << actual.getNumSamples()
                                           << ", expected " << expected.getNumChannels() << "x" << expected.getNumSamples();

    const auto difference = block_runs::compareOutputs (actual, expected);
    if (difference.identical())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << difference.describe();
}

testing::AssertionResult allFinite (const juce::AudioBuffer<float>& audio)
{
    // The buffer is compared with itself, so only the result's count of samples that are not
    // finite is used.
    const auto difference = block_runs::compareOutputs (audio, audio);
    if (difference.finite())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << difference.notFinite << " samples not finite, the first at " << difference.firstNotFinite;
}

std::string resultName (tresult result)
{
    switch (result)
    {
        case kResultOk: return "kResultOk";
        case kResultFalse: return "kResultFalse";
        case kInvalidArgument: return "kInvalidArgument";
        case kNotImplemented: return "kNotImplemented";
        case kInternalError: return "kInternalError";
        case kNotInitialized: return "kNotInitialized";
        case kOutOfMemory: return "kOutOfMemory";
        // Any other code is printed as its number, so an unexpected code still reads in a failure.
        default: return "result " + std::to_string (result);
    }
}

juce::String titleOf (const Vst::ParameterInfo& info)
{
    // A ParameterInfo title is a String128, a zero-ended UTF-16 array; the cast lets JUCE read it
    // as UTF-16 text.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)));
}

void toString128 (const juce::String& text, Vst::String128 out)
{
    // The write is bounded by the array's size in bytes, so a long text is cut to fit.
    juce::CharPointer_UTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (out))
        .writeWithDestByteLimit (text.getCharPointer(), sizeof (Vst::String128));
}

Vst::ParamValue otherValue (const Vst::ParameterInfo& info)
{
    if (info.stepCount > 0)
    {
        // This rounds the default to its step and moves one step on, wrapping past the top. With
        // stepCount 2 and default 0.5, step 1 becomes (2 % 3) / 2 = 1.0. With stepCount 1 and
        // default 1.0, it becomes (2 % 2) / 1 = 0.
        const auto step = std::lround (info.defaultNormalizedValue * info.stepCount);
        return (double) ((step + 1) % (info.stepCount + 1)) / info.stepCount;
    }
    // The value moves 0.3 toward the middle, so it stays inside 0 to 1: a default of 0.2 gives
    // 0.5, and 0.8 gives 0.5.
    return info.defaultNormalizedValue < 0.5 ? info.defaultNormalizedValue + 0.3 : info.defaultNormalizedValue - 0.3;
}
} // namespace host
