#pragma once

// Processor-level checks that hold for every module built as cut filters, its own chain, the
// oversampled saturator and the output limiter with factory presets as host programs (vocals,
// guitars), run as one typed test suite that each module's tests instantiate with its facts.
//
// This header brings the counting allocation functions (ProcessBlockAllocations.h), which
// replace the global ones: include it in one file per test executable.

#include "FiniteOutput.h"
#include "LongBlockChecks.h"
#include "ProcessBlockAllocations.h"
#include "ProgramChecks.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>
#include <climits>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

namespace chain_module
{
using Settings = program_checks::Values;
using program_checks::normalisedValues;
using program_checks::parameterNamed;
using program_checks::saveState;
using program_checks::set;

// The limiter's lookahead (1.5 ms) plus one half-band IIR oversampler of the chosen factor.
inline int expectedLatency (double rate, int choice)
{
    int latency = (int) std::round (rate * 0.0015);
    if (choice > 0)
    {
        juce::dsp::Oversampling<float> reference (2, (size_t) choice,
                                                  juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
        reference.initProcessing (512);
        latency += juce::roundToInt (reference.getLatencyInSamples());
    }
    return latency;
}

// The reported latency at every choice and rate, and a low tone burst that arrives exactly that
// late (the delay where the output best matches the input).
template <typename Processor>
void expectLatencyOfEveryChoice()
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int choice = 0; choice < 4; ++choice)
        {
            Processor processor;
            set (processor.apvts, "oversampling", (float) choice);
            processor.prepareToPlay (rate, 2048);
            const int latency = processor.getLatencySamples();
            EXPECT_EQ (latency, expectedLatency (rate, choice)) << rate << " Hz, choice " << choice;
            std::cout << "latency " << rate << " Hz " << (1 << choice) << "X: " << latency << std::endl;

            juce::AudioBuffer<float> buffer (2, 2048);
            std::vector<float> input (2048);
            for (int i = 0; i < 2048; ++i)
                input[(size_t) i] = i < 1024 ? 0.3f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 200.0 * i / rate)
                                                     * (float) std::sin (juce::MathConstants<double>::pi * i / 1024.0)
                                             : 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input.data(), 2048);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);

            int best = -1;
            double bestError = 1.0e9;
            for (int delay = 0; delay < 400; ++delay)
            {
                double error = 0.0;
                for (int i = 0; i + delay < 2048; ++i)
                    error += std::pow (buffer.getSample (0, i + delay) - input[(size_t) i], 2.0);
                if (error < bestError)
                    std::tie (best, bestError) = std::make_pair (delay, error);
            }
            EXPECT_EQ (best, latency) << rate << " Hz, choice " << choice;
        }
    }
}

// A change of "oversampling" takes effect in the very next block, an empty one included.
template <typename Processor>
void expectOversamplingSwitchInsideABlock()
{
    Processor processor;
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), expectedLatency (44100.0, 2)) << "4X by default";

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    for (const int choice : { 0, 3, 1 })
    {
        set (processor.apvts, "oversampling", (float) choice);
        processor.processBlock (empty, midi);
        EXPECT_EQ (processor.getLatencySamples(), expectedLatency (44100.0, choice)) << "choice " << choice;
    }
}

// With every chain section engaged and the limiter driven, each block's slots hold what the
// stages measured: the chain's three gain reductions (checked against the same chain run on its
// own), the limiter's reduction, the output peaks of the left and right channel and the input
// peak. Left and right differ in level, so a swapped pair shows.
template <typename Processor, typename Chain>
void expectMetersCarryEachStage (const Settings& engaged)
{
    Processor processor;
    set (processor.apvts, engaged);
    set (processor.apvts, { { "oversampling", 0.0f }, { "saturate", 0.0f }, { "limit", 12.0f } });
    processor.prepareToPlay (48000.0, 512);

    Chain reference;
    reference.prepare (48000.0);
    const auto settings = processor.readSettings();

    juce::Random random (5);
    juce::MidiBuffer midi;
    std::array<float, 3> largest {};
    float largestLimiterGr = 0.0f;
    for (int block = 0; block < 100; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        for (int i = 0; i < 512; ++i)
        {
            const float level = block % 20 < 10 ? 0.9f : 0.1f;
            buffer.setSample (0, i, level * (random.nextFloat() * 2.0f - 1.0f));
            buffer.setSample (1, i, 0.3f * level * (random.nextFloat() * 2.0f - 1.0f));
        }
        auto chainInput = buffer;
        const float inputPeak = juce::jmax (buffer.getMagnitude (0, 0, 512), buffer.getMagnitude (1, 0, 512));

        processor.processBlock (buffer, midi);
        const auto expected = reference.process (chainInput, settings);

        for (int slot = 0; slot < 3; ++slot)
        {
            EXPECT_EQ (takeMeter (processor.meters[(size_t) slot]), expected[(size_t) slot]) << "slot " << slot << ", block " << block;
            largest[(size_t) slot] = juce::jmax (largest[(size_t) slot], expected[(size_t) slot]);
        }
        const float limiterGr = takeMeter (processor.meters[3]);
        EXPECT_TRUE (limiterGr >= 0.0f && limiterGr < 40.0f) << limiterGr << ", block " << block;
        largestLimiterGr = juce::jmax (largestLimiterGr, limiterGr);
        EXPECT_EQ (takeMeter (processor.meters[4]), buffer.getMagnitude (0, 0, 512)) << "block " << block;
        EXPECT_EQ (takeMeter (processor.meters[5]), buffer.getMagnitude (1, 0, 512)) << "block " << block;
        EXPECT_EQ (takeMeter (processor.meters[6]), inputPeak) << "block " << block;
    }
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_GT (largest[(size_t) slot], 0.5f) << "section " << slot << " really reduced";
    EXPECT_GT (largestLimiterGr, 1.0f) << "the limiter really reduced";
}

// Slots only grow between takes: several blocks read as their largest values.
template <typename Processor>
void expectSlotsHoldTheLargestSinceTheLastTake()
{
    Processor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    for (const float level : { 0.2f, 0.5f, 0.3f })
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        buffer.setSample (0, 100, level);
        buffer.setSample (1, 10, -level / 2.0f);
        processor.processBlock (buffer, midi);
    }
    EXPECT_EQ (takeMeter (processor.meters[6]), 0.5f);
    EXPECT_EQ (takeMeter (processor.meters[6]), 0.0f) << "a take leaves 0";
}

// A mono layout: the limiter processes one channel, and the right output slot gets the left peak.
template <typename Processor>
void expectMonoFeedsBothOutputSlots()
{
    Processor processor;
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (mono));
    processor.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (1, 512);
    juce::Random random (2);
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, 0.7f * (random.nextFloat() * 2.0f - 1.0f));
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    const float left = takeMeter (processor.meters[4]);
    EXPECT_GT (left, 0.0f);
    EXPECT_EQ (left, buffer.getMagnitude (0, 0, 512));
    EXPECT_EQ (takeMeter (processor.meters[5]), left);
}

// Every preset, loaded as a host program, reads back as its value texts; "input" and
// "oversampling" keep whatever they held; any index lands in the table.
template <typename Processor, typename PresetTable, typename Names>
void expectPresetsReadBackAsTheirTexts (const PresetTable& presets, const Names& names)
{
    Processor processor;
    ASSERT_EQ (processor.getNumPrograms(), 8);
    set (processor.apvts, { { "input", 4.5f }, { "oversampling", 3.0f } });

    const auto expectTexts = [&] (int index) {
        program_checks::expectPresetTexts (processor, presets[index], names);
        EXPECT_EQ (parameterNamed (processor, "Input").getCurrentValueAsText(), "+4.5 dB") << presets[index].name;
        EXPECT_EQ (parameterNamed (processor, "Oversampling").getCurrentValueAsText(), "8X") << presets[index].name;
    };

    for (int index = 0; index < 8; ++index)
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), index);
        EXPECT_EQ (processor.getProgramName (index), juce::String (presets[index].name));
        expectTexts (index);
    }

    const std::pair<int, int> clamped[] { { -5, 0 }, { -1, 0 }, { INT_MIN, 0 }, { 8, 7 }, { 100, 7 }, { INT_MAX, 7 } };
    for (const auto& [requested, loaded] : clamped)
    {
        processor.applyPreset (3);
        processor.applyPreset (requested);
        EXPECT_EQ (processor.getCurrentProgram(), loaded) << "requested " << requested;
        expectTexts (loaded);
    }

    for (const int outside : { -1, 8, INT_MIN, INT_MAX })
        EXPECT_TRUE (processor.getProgramName (outside).isEmpty()) << outside;
}

// A fresh instance is program 0 without any load, so "Default" must be exactly the defaults; and
// every load, even of unchanged values, is one gesture per preset parameter in host order.
// Presets set every parameter but the first ("input") and the last ("oversampling").
template <typename Processor>
void expectDefaultPresetAndGestures()
{
    Processor processor;
    std::vector<int> presetParameterIndices;
    for (int i = 1; i < processor.getParameters().size() - 1; ++i)
        presetParameterIndices.push_back (i);

    program_checks::expectDefaultPresetIsTheDefaults (processor);
    program_checks::expectEveryLoadIsOneGestureAParameter (processor, presetParameterIndices, 7);
}

// The module's own state type in the blob; a round trip into a fresh instance; a stored program
// outside the table lands in it without touching the restored values; another module's blob is
// ignored.
template <typename Processor>
void expectStateOfTheModule (const char* stateType, const char* otherStateType)
{
    {
        Processor fresh;
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saveState (fresh).getData(), (int) saveState (fresh).getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), stateType);
        EXPECT_EQ (xml->getStringAttribute ("preset"), "0");
        EXPECT_EQ (xml->getNumChildElements(), fresh.getParameters().size());
    }

    Processor source;
    source.applyPreset (6);
    set (source.apvts, "input", -3.0f);
    set (source.apvts, "oversampling", 1.0f);
    const auto blob = saveState (source);

    Processor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (restored.getCurrentProgram(), 6);
    EXPECT_EQ (normalisedValues (restored), normalisedValues (source));
    EXPECT_EQ (saveState (restored), blob);

    for (const auto& [stored, program] : { std::pair { "99", 7 }, { "-4", 0 }, { "nan", 0 } })
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        xml->setAttribute ("preset", stored);
        juce::MemoryBlock edited;
        juce::AudioProcessor::copyXmlToBinary (*xml, edited);

        Processor target;
        target.setStateInformation (edited.getData(), (int) edited.getSize());
        EXPECT_EQ (target.getCurrentProgram(), program) << stored;
        EXPECT_EQ (normalisedValues (target), normalisedValues (source)) << stored;
    }

    auto other = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    other->setTagName (otherStateType);
    juce::MemoryBlock otherBlob;
    juce::AudioProcessor::copyXmlToBinary (*other, otherBlob);
    Processor untouched;
    untouched.applyPreset (2);
    const auto before = normalisedValues (untouched);
    untouched.setStateInformation (otherBlob.getData(), (int) otherBlob.getSize());
    EXPECT_EQ (normalisedValues (untouched), before);
    EXPECT_EQ (untouched.getCurrentProgram(), 2);
    EXPECT_TRUE (outputStaysFinite (untouched, 44100.0, 512, 0.1));
}

// A host may process before it prepares, and may send a block longer than it announced: the
// first passes finite audio, the second comes out exactly as from an instance prepared for it.
template <typename Processor>
void expectUnpreparedAndOverlongBlocksAreSafe (const Settings& engaged)
{
    {
        Processor unprepared;
        set (unprepared.apvts, engaged);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::Random random (4);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
        juce::MidiBuffer midi;
        unprepared.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << ch << ", " << i;
    }

    Processor small, large;
    for (auto* processor : { &small, &large })
    {
        set (processor->apvts, engaged);
        set (processor->apvts, "oversampling", 3.0f);
    }
    small.prepareToPlay (48000.0, 64);
    large.prepareToPlay (48000.0, 1000);

    juce::AudioBuffer<float> longBlock (2, 1000);
    juce::Random random (8);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            longBlock.setSample (ch, i, 0.7f * (random.nextFloat() * 2.0f - 1.0f));
    auto reference = longBlock;
    juce::MidiBuffer midi;
    small.processBlock (longBlock, midi);
    large.processBlock (reference, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (longBlock.getSample (ch, i), reference.getSample (ch, i)) << ch << ", " << i;
}

// The suite. `Module` gives: Processor, Chain, `engaged` (settings that put every chain section
// to work), `presets` and `presetParameterNames` (the hand-written texts), the processor's
// `name`, its `stateType` and `otherStateType` (another module's).
template <typename Module>
class SaturatedChainModule : public testing::Test
{
};

TYPED_TEST_SUITE_P (SaturatedChainModule);

TYPED_TEST_P (SaturatedChainModule, NameBusesAndEditor)
{
    typename TypeParam::Processor processor;
    EXPECT_EQ (processor.getName(), TypeParam::name);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (editor, nullptr);
}

TYPED_TEST_P (SaturatedChainModule, LatencyIsTheLookaheadPlusTheSaturatorOversampler)
{
    expectLatencyOfEveryChoice<typename TypeParam::Processor>();
}

TYPED_TEST_P (SaturatedChainModule, OversamplingSwitchesWithinTheBlock)
{
    expectOversamplingSwitchInsideABlock<typename TypeParam::Processor>();
}

TYPED_TEST_P (SaturatedChainModule, EachMeterSlotCarriesItsStage)
{
    expectMetersCarryEachStage<typename TypeParam::Processor, typename TypeParam::Chain> (TypeParam::engaged);
}

TYPED_TEST_P (SaturatedChainModule, MeterSlotsHoldTheLargestSinceTheLastTake)
{
    expectSlotsHoldTheLargestSinceTheLastTake<typename TypeParam::Processor>();
}

TYPED_TEST_P (SaturatedChainModule, MonoFeedsBothOutputSlots)
{
    expectMonoFeedsBothOutputSlots<typename TypeParam::Processor>();
}

TYPED_TEST_P (SaturatedChainModule, EveryPresetReadsBackAsItsTexts)
{
    expectPresetsReadBackAsTheirTexts<typename TypeParam::Processor> (TypeParam::presets, TypeParam::presetParameterNames);
}

TYPED_TEST_P (SaturatedChainModule, DefaultIsTheLayoutAndEveryLoadIsOneGestureAParameter)
{
    expectDefaultPresetAndGestures<typename TypeParam::Processor>();
}

TYPED_TEST_P (SaturatedChainModule, StateBlobOfTheModule)
{
    expectStateOfTheModule<typename TypeParam::Processor> (TypeParam::stateType, TypeParam::otherStateType);
}

// Every parameter in turn, the oversampling choice among them, moves between the blocks.
TYPED_TEST_P (SaturatedChainModule, ProcessBlockNeverAllocates)
{
    typename TypeParam::Processor processor;
    set (processor.apvts, TypeParam::engaged);
    processor.prepareToPlay (48000.0, 512);

    auto& parameters = processor.getParameters();
    expectProcessBlockNeverAllocates (processor, [&] (int block, juce::Random& random) {
        parameters[block % parameters.size()]->setValueNotifyingHost (random.nextFloat());
    });
}

TYPED_TEST_P (SaturatedChainModule, UnpreparedAndOverlongBlocksAreSafe)
{
    expectUnpreparedAndOverlongBlocksAreSafe<typename TypeParam::Processor> (TypeParam::engaged);
}

// Every chain section engaged, the saturator and the output at their maximum.
TYPED_TEST_P (SaturatedChainModule, LongBlocksAreWorkedInPreparedPieces)
{
    expectLongBlocksAreWorkedInPreparedPieces<typename TypeParam::Processor> ([] (typename TypeParam::Processor& processor) {
        set (processor.apvts, TypeParam::engaged);
        set (processor.apvts, { { "saturate", 1.0f }, { "output", 12.0f } });
    });
}

REGISTER_TYPED_TEST_SUITE_P (SaturatedChainModule, NameBusesAndEditor, LatencyIsTheLookaheadPlusTheSaturatorOversampler,
                             OversamplingSwitchesWithinTheBlock, EachMeterSlotCarriesItsStage,
                             MeterSlotsHoldTheLargestSinceTheLastTake, MonoFeedsBothOutputSlots,
                             EveryPresetReadsBackAsItsTexts, DefaultIsTheLayoutAndEveryLoadIsOneGestureAParameter,
                             StateBlobOfTheModule, ProcessBlockNeverAllocates, UnpreparedAndOverlongBlocksAreSafe,
                             LongBlocksAreWorkedInPreparedPieces);
} // namespace chain_module
