#include "PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
const juce::String bundle = BRAXOBASS_BUNDLE;

struct ParameterRow
{
    const char* name;
    const char* label;
    const char* defaultText;
    const char* minText;
    const char* centreText; // normalised 0.5: the skew centre of frequencies
    const char* maxText;
};

// Host order, exactly as a host lists them.
const ParameterRow bassParameters[] {
    { "Amp Type", "", "CLEAN", "CLEAN", "CRUNCH", "FUZZ" },
    { "Amp Gain", "", "30%", "0%", "50%", "100%" },
    { "Amp Mix", "", "0%", "0%", "50%", "100%" },
    { "Hi Cut", "Hz", "OFF", "1.00 kHz", "6.00 kHz", "OFF" },
    { "Lo Cut", "Hz", "OFF", "OFF", "60 Hz", "300 Hz" },
    { "Low", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Low Freq", "Hz", "100 Hz", "40 Hz", "100 Hz", "250 Hz" },
    { "Low Comp", "", "0%", "0%", "50%", "100%" },
    { "Low Mid", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Low Mid Freq", "Hz", "400 Hz", "150 Hz", "400 Hz", "1.20 kHz" },
    { "Low Mid Comp", "", "0%", "0%", "50%", "100%" },
    { "Mid", "dB", "0.0 dB", "-12.0 dB", "0.0 dB", "+12.0 dB" },
    { "Mid Tone", "Hz", "1.00 kHz", "400 Hz", "1.10 kHz", "3.00 kHz" },
    { "Bright", "", "Off", "Off", nullptr, "On" },
    { "Compress", "", "0%", "0%", "50%", "100%" },
    { "Enhance", "", "0%", "0%", "50%", "100%" },
    { "Saturate", "", "0%", "0%", "50%", "100%" },
    { "Saturate Mode", "", "SMOOTH", "SMOOTH", "WARM", "HARD" },
    { "Output", "dB", "0.0 dB", "-24.0 dB", "-6.0 dB", "+12.0 dB" },
    { "Limit", "dB", "0.0 dB", "0.0 dB", "+6.0 dB", "+12.0 dB" },
    { "Oversampling", "", "4X", "1X", "4X", "8X" },
};

class BassHost : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = host::load (bundle);
        ASSERT_NE (plugin, nullptr);
    }

    juce::AudioProcessorParameter& parameter (const char* name)
    {
        auto* p = host::findParameter (*plugin, name);
        EXPECT_NE (p, nullptr) << name;
        return *p;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST (BassModule, ClassInfo)
{
    const auto d = host::describe (bundle);
    EXPECT_EQ (d.name, "BRAXO BASS");
    EXPECT_EQ (d.manufacturerName, "Lumenfold");
    EXPECT_EQ (d.version, "1.1.0");
    EXPECT_EQ (d.category, "Fx|Distortion|Dynamics|EQ");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
    EXPECT_TRUE (juce::File (bundle).getFileName() == "Lumenfold BRAXO BASS.vst3");
}

TEST_F (BassHost, NameAndEditor)
{
    EXPECT_EQ (plugin->getName(), "BRAXO BASS");
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

TEST_F (BassHost, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    const Case cases[] {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (BassHost, ParametersInOrderWithLabelsDefaultsAndTexts)
{
    const auto& parameters = plugin->getParameters();
    const int ours = (int) std::size (bassParameters);
    ASSERT_GE (parameters.size(), ours);

    for (int i = 0; i < ours; ++i)
    {
        const auto& row = bassParameters[i];
        auto* p = parameters[i];
        SCOPED_TRACE (row.name);
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getLabel(), row.label);
        EXPECT_EQ (p->getCurrentValueAsText(), row.defaultText);
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), row.defaultText);
        EXPECT_EQ (p->getText (0.0f, 100), row.minText);
        EXPECT_EQ (p->getText (1.0f, 100), row.maxText);
        if (row.centreText != nullptr)
            EXPECT_EQ (p->getText (0.5f, 100), row.centreText);
    }

    // What JUCE's VST3 client adds after ours.
    juce::StringArray extra;
    for (int i = ours; i < parameters.size(); ++i)
        extra.add (parameters[i]->getName (100));
    EXPECT_TRUE (extra.contains ("Bypass")) << extra.joinIntoString (", ").toStdString();
    for (const auto& name : extra)
        EXPECT_TRUE (name == "Bypass" || name == "Program") << name;
}

TEST_F (BassHost, MidToneDefaultSitsBelowItsSkewCentre)
{
    auto& midTone = parameter ("Mid Tone");
    EXPECT_LT (midTone.getDefaultValue(), 0.5f);
    EXPECT_GT (midTone.getDefaultValue(), 0.45f);
}

// Latency = limiter lookahead (1.5 ms) + the two half-band IIR oversamplers (amp and saturator).
TEST_F (BassHost, LatencyForEveryRateAndOversamplingChoice)
{
    struct Row { double rate; int expected[4]; };
    const Row rows[] {
        { 44100.0, { 66, 74, 78, 78 } },
        { 48000.0, { 72, 80, 84, 84 } },
        { 96000.0, { 144, 152, 156, 156 } },
    };

    auto& oversampling = parameter ("Oversampling");
    for (const auto& row : rows)
    {
        for (int choice = 0; choice < 4; ++choice)
        {
            host::setParameter (oversampling, host::choiceValue (choice, 4));
            const int latency = host::prepareAndReadLatency (*plugin, row.rate, 512, row.expected[choice]);
            EXPECT_EQ (latency, row.expected[choice]) << row.rate << " Hz, choice " << choice;
            std::cout << "latency " << row.rate << " Hz " << oversampling.getCurrentValueAsText() << ": " << latency
                      << std::endl;
        }
    }
}

TEST_F (BassHost, OversamplingChangeDuringPlaybackReportsNewLatency)
{
    auto& oversampling = parameter ("Oversampling");
    EXPECT_EQ (host::prepareAndReadLatency (*plugin, 44100.0, 256, 78), 78);

    host::setParameter (oversampling, host::choiceValue (0, 4));
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (host::pumpUntil ([&] { return plugin->getLatencySamples() == 66; }));
}

TEST_F (BassHost, LoudNoiseNeverPassesTheCeilingAtAnyBlockSize)
{
    host::setParameter (parameter ("Output"), 1.0f);
    host::setParameter (parameter ("Limit"), 1.0f);

    for (const int blockSize : { 1, 7, 64, 512, 4096 })
    {
        plugin->prepareToPlay (44100.0, 4096);
        juce::Random random (blockSize);
        float worst = 0.0f;
        host::run (*plugin, 44100.0, blockSize, blockSize == 1 ? 1.0 : 3.0,
                   [&] (int, juce::int64) { return random.nextFloat() * 2.0f - 1.0f; },
                   [&] (const juce::AudioBuffer<float>& b) {
                       for (int ch = 0; ch < b.getNumChannels(); ++ch)
                           worst = juce::jmax (worst, b.getMagnitude (ch, 0, b.getNumSamples()));
                   });
        EXPECT_LE (worst, 0.966f) << "block size " << blockSize;
        EXPECT_GT (worst, 0.9f) << "block size " << blockSize; // the limiter is really driven
    }
}

TEST_F (BassHost, ProcessesEveryBlockSizeWithoutNaN)
{
    for (const int blockSize : { 1, 7, 512, 4096 })
    {
        plugin->prepareToPlay (48000.0, 4096);
        juce::Random random (blockSize);
        bool finite = true;
        host::run (*plugin, 48000.0, blockSize, 0.5,
                   [&] (int, juce::int64) { return random.nextFloat() * 1.6f - 0.8f; },
                   [&] (const juce::AudioBuffer<float>& b) {
                       for (int ch = 0; ch < b.getNumChannels(); ++ch)
                           for (int i = 0; i < b.getNumSamples(); ++i)
                               finite = finite && std::isfinite (b.getSample (ch, i));
                   });
        EXPECT_TRUE (finite) << "block size " << blockSize;
    }
}
} // namespace
