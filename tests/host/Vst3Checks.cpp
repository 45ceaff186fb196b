#include "Vst3Checks.h"
#include "MusicLikeNoise.h"

#include <cmath>
#include <cstring>

namespace host
{
using namespace Steinberg;

juce::AudioBuffer<float> stereoMusicNoise (int numSamples, double sampleRate)
{
    MusicLikeNoise noise (sampleRate);
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample (ch, i, noise.next (ch));
    return audio;
}

testing::AssertionResult bitIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    if (actual.getNumChannels() != expected.getNumChannels() || actual.getNumSamples() != expected.getNumSamples())
        return testing::AssertionFailure() << "shape " << actual.getNumChannels() << "x" << actual.getNumSamples()
                                           << ", expected " << expected.getNumChannels() << "x" << expected.getNumSamples();
    int differing = 0, firstChannel = -1, firstSample = -1;
    for (int ch = 0; ch < actual.getNumChannels(); ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            if (std::memcmp (actual.getReadPointer (ch) + i, expected.getReadPointer (ch) + i, sizeof (float)) != 0)
                if (differing++ == 0 || i < firstSample)
                    firstChannel = ch, firstSample = i;
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " samples differ, the first at sample " << firstSample << " (channel "
                                       << firstChannel << "): " << actual.getSample (firstChannel, firstSample) << ", expected "
                                       << expected.getSample (firstChannel, firstSample);
}

testing::AssertionResult allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return testing::AssertionFailure() << audio.getSample (ch, i) << " at sample " << i << " (channel " << ch << ")";
    return testing::AssertionSuccess();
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
        default: return "result " + std::to_string (result);
    }
}

juce::String titleOf (const Vst::ParameterInfo& info)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)));
}

void toString128 (const juce::String& text, Vst::String128 out)
{
    juce::CharPointer_UTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (out))
        .writeWithDestByteLimit (text.getCharPointer(), sizeof (Vst::String128));
}

Vst::ParamValue otherValue (const Vst::ParameterInfo& info)
{
    if (info.stepCount > 0)
    {
        const auto step = std::lround (info.defaultNormalizedValue * info.stepCount);
        return (double) ((step + 1) % (info.stepCount + 1)) / info.stepCount;
    }
    return info.defaultNormalizedValue < 0.5 ? info.defaultNormalizedValue + 0.3 : info.defaultNormalizedValue - 0.3;
}
} // namespace host
