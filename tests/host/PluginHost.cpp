/*
 * Helpers that drive a built VST3 bundle through JUCE's VST3 hosting, as a host would. describe
 * reads the bundle's first class and load creates it. The other functions set parameters by their
 * normalised value, play audio in blocks and save or restore state. Changes the client reports
 * asynchronously are waited for by running the MessageManager's dispatch loop on the calling
 * thread, in pump, pumpUntil, restoreState and prepareAndReadLatency.
 */
#include "PluginHost.h"
#include "BlockRuns.h"

#include <gtest/gtest.h>

namespace host
{
juce::PluginDescription describe (const juce::String& bundlePath)
{
    // EXPECT rather than ASSERT: a missing bundle records a failure and carries on, and
    // findAllTypesForFile then finds nothing, so an empty description is returned.
    EXPECT_TRUE (juce::File (bundlePath).isDirectory()) << bundlePath;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath);
    if (types.isEmpty())
        return {};
    // Only the first class the bundle offers is hosted.
    return *types.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& bundlePath, double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::String error;
    // An empty description from describe makes creation fail; the reason lands in error for the
    // EXPECT below and nullptr goes back to the caller, who must check it.
    auto instance = format.createInstanceFromDescription (describe (bundlePath), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        // Past the deadline the condition is tested once more, so a change delivered during the
        // last pump still counts.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();
        pump (5);
    }
    return true;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    // The name, cut to 100 characters, must match exactly; the first match wins, and nullptr means
    // none.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

void setParameter (juce::AudioProcessorParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

float choiceValue (int index, int count)
{
    // For example, index 1 of 4 choices gives 1/3 ≈ 0.333. A count of 1 or less gives 0, which
    // avoids dividing by zero.
    return count > 1 ? (float) index / (float) (count - 1) : 0.0f;
}

int prepareAndReadLatency (juce::AudioPluginInstance& instance, double sampleRate, int blockSize, int expectedLatency)
{
    // Released first so that an instance that is already prepared is prepared afresh at the new
    // rate and block size.
    instance.releaseResources();
    instance.prepareToPlay (sampleRate, blockSize);
    // The wait's result is ignored: after a timeout the latency is read anyway, so the caller's
    // comparison reports the value actually seen.
    pumpUntil ([&] { return instance.getLatencySamples() == expectedLatency; });
    return instance.getLatencySamples();
}

void run (juce::AudioPluginInstance& instance, double sampleRate, int blockSize, double seconds,
          const std::function<float (int, juce::int64)>& source,
          const std::function<void (const juce::AudioBuffer<float>&)>& sink)
{
    const int channels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    // Truncated to whole samples. For example, 0.25 s at 44100 Hz is 11025 samples: 21 blocks of
    // 512, then one of 273.
    const auto total = (juce::int64) (seconds * sampleRate);

    for (juce::int64 start = 0; start < total; start += blockSize)
    {
        const int n = (int) juce::jmin ((juce::int64) blockSize, total - start);
        // The buffer is shrunk in place for the shorter last block, keeping its allocation; its
        // old content is not kept, because every sample is written next.
        buffer.setSize (channels, n, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, source (ch, start + i));
        instance.processBlock (buffer, midi);
        sink (buffer);
    }
}

juce::AudioBuffer<float> play (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input, int blockSize,
                               const std::function<void (int)>& beforeBlock)
{
    juce::MidiBuffer midi;
    return block_runs::playInBlocks (input, blockSize, [&] (juce::AudioBuffer<float>& block, int index) {
        if (beforeBlock)
            beforeBlock (index);
        instance.processBlock (block, midi);
    });
}

juce::MemoryBlock saveState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    return state;
}

void restoreState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    instance.setStateInformation (state.getData(), (int) state.getSize());
    // The 50 ms pump lets asynchronous updates that follow setStateInformation arrive before the
    // caller reads parameters.
    pump (50);
}

juce::StringArray parameterTexts (juce::AudioPluginInstance& instance)
{
    juce::StringArray texts;
    for (auto* parameter : instance.getParameters())
        texts.add (parameter->getName (100) + "=" + parameter->getCurrentValueAsText());
    return texts;
}

void refreshParameterCache (juce::AudioPluginInstance& instance)
{
    restoreState (instance, saveState (instance));
}

juce::StringArray programNames (juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        names.add (instance.getProgramName (i));
    return names;
}
} // namespace host
