/*
 * Drives a BraxoDrumsProcessor directly through the fixture and checks what it does to sound. The
 * tests cover exact pass-through and phase inversion, latency that matches both the oversampler
 * and a measured impulse, bypass delayed to match, the clip clamp placed ahead of the output gain,
 * a linear output-gain ramp, the meters, and host blocks longer than announced. They also check
 * that block size never changes a sample. Several tests first call setIdentity so that only the
 * section under test shapes the signal, then call prepareToPlay, then process. Expected latency
 * comes from a separately built juce::dsp::Oversampling, so no delay is hard-coded.
 */
#include "DrumsProcessorFixture.h"
#include "DrumStartingPoint.h"
#include "../common/TestSignals.h"

#include <cmath>

namespace
{
// Builds a stereo oversampler whose factor argument counts factor-of-two stages (choice 2 means
// four times). It uses the same equiripple half-band FIR, and the two trailing flags ask for
// maximum quality and integer latency, so rounding the reported latency gives an exact sample
// count.
int expectedLatency (int oversampling)
{
    // Choice 0 runs at the host rate, so no filter delay is added.
    if (oversampling == 0)
        return 0;
    juce::dsp::Oversampling<float> reference (2, (size_t) oversampling,
                                              juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, true);
    reference.initProcessing (512);
    return juce::roundToInt (reference.getLatencyInSamples());
}

// Strict comparison keeps the earliest of equal peaks, and a buffer of one sample or none returns
// 0.
int loudestIndex (const juce::AudioBuffer<float>& buffer, int channel)
{
    int best = 0;
    for (int i = 1; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}
} // namespace

TEST_F (DrumsProcessorTest, NameProgramsAndEditor)
{
    EXPECT_EQ (processor->getName(), "Lumenfold BRAXO DRUMS");
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    // Only one program exists, so asking for program 3 must leave the current program at 0.
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "Default");
    EXPECT_TRUE (processor->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    EXPECT_NE (editor, nullptr);
}

TEST_F (DrumsProcessorTest, IdentitySettingPassesAudioUnchangedAndPhaseInvertsExactly)
{
    // No oversampling and every section neutral: nothing may touch the samples, which is why the
    // check uses ASSERT_EQ rather than a tolerance, and phase must flip the sign exactly.
    setIdentity (0);
    processor->prepareToPlay (48000.0, 512);

    for (const bool phase : { false, true })
    {
        set ("phase", phase ? 1.0f : 0.0f);
        juce::AudioBuffer<float> input (2, 512);
        for (int block = 0; block < 8; ++block)
        {
            fillNoise (input, 0.99f, block);
            // The copy is processed in place, leaving input as the reference.
            auto output = input;
            process (output);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    ASSERT_EQ (output.getSample (c, i), (phase ? -1.0f : 1.0f) * input.getSample (c, i));
        }
    }
}

// An impulse through every oversampling choice comes out exactly as late as the reported latency.
TEST_F (DrumsProcessorTest, LatencyIsTheOversamplerAloneMeasuredByImpulse)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        for (int choice = 0; choice < 4; ++choice)
        {
            setIdentity (choice);
            // 4096 samples leave room for the largest delay plus the filters' ringing after the
            // impulse.
            processor->prepareToPlay (rate, 4096);
            EXPECT_EQ (processor->getLatencySamples(), expectedLatency (choice)) << "choice " << choice;

            juce::AudioBuffer<float> buffer (2, 4096);
            buffer.clear();
            buffer.setSample (0, 0, 1.0f);
            buffer.setSample (1, 0, 1.0f);
            process (buffer);
            // The impulse's peak must land exactly on the reported latency, so the reported and
            // the real delay agree at each rate and choice.
            EXPECT_EQ (loudestIndex (buffer, 0), processor->getLatencySamples()) << rate << " Hz, choice " << choice;
            // Also demands a strong peak there, so a smeared or attenuated impulse fails even if
            // its maximum sits in the right place.
            EXPECT_GT (buffer.getSample (0, processor->getLatencySamples()), 0.5f);
        }
    }
}

TEST_F (DrumsProcessorTest, OversamplingChangeDuringPlaybackReportsTheNewLatency)
{
    // The choice changes below without another prepareToPlay; the new latency must be reported by
    // the next processBlock. The order 2, 0, 3, 1, 2 moves both up and down and into and out of no
    // oversampling.
    set ("oversampling", 2.0f);
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->getLatencySamples(), expectedLatency (2));

    juce::AudioBuffer<float> buffer (2, 256);
    for (const int choice : { 0, 3, 1, 2 })
    {
        set ("oversampling", (float) choice);
        fillNoise (buffer, 0.5f);
        process (buffer);
        EXPECT_EQ (processor->getLatencySamples(), expectedLatency (choice));
    }
}

// Bypass delays the dry signal by the reported latency, so a bypassed track stays in time.
TEST_F (DrumsProcessorTest, BypassDelaysByTheReportedLatency)
{
    for (int choice = 0; choice < 4; ++choice)
    {
        set ("oversampling", (float) choice);
        processor->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        // Impulses of different size per channel at index 3 must reappear unchanged at 3 + latency
        // on their own channel. A left magnitude of exactly 1 shows nothing louder was added.
        buffer.setSample (0, 3, 1.0f);
        buffer.setSample (1, 3, -0.5f);
        juce::MidiBuffer midi;
        processor->processBlockBypassed (buffer, midi);
        const int latency = processor->getLatencySamples();
        EXPECT_EQ (buffer.getSample (0, 3 + latency), 1.0f) << "choice " << choice;
        EXPECT_EQ (buffer.getSample (1, 3 + latency), -0.5f);
        EXPECT_EQ (buffer.getMagnitude (0, 0, 512), 1.0f);
    }
}

// Clip above its switch-off point clamps everything to the ceiling before the output gain, even
// what the downsampling filter adds back; at 0 nothing is clamped.
TEST_F (DrumsProcessorTest, SafetyClampFollowsTheClipSettingAndPrecedesTheOutputGain)
{
    // Each case gives clip, output gain in dB, oversampling choice and the range the settled peak
    // must fall in. With clip at 0 the 1.5 input passes and the filters may overshoot it. Any clip
    // above 0 keeps the peak at or below 0.966. With output at +12 dB the ceiling scales by
    // 10^(12/20) ≈ 3.981, which lies between 3.98 and 3.99.
    struct Case { float clip, output; int oversampling; float minPeak, maxPeak; };
    const Case cases[] {
        { 0.0f, 0.0f, 0, 1.4f, 1.6f },
        { 0.0f, 0.0f, 2, 1.4f, 3.0f },
        { 0.001f, 0.0f, 2, 0.9f, 0.966f },
        { 0.001f, 0.0f, 3, 0.9f, 0.966f },
        { 1.0f, 0.0f, 1, 0.9f, 0.966f },
        { 1.0f, 12.0f, 2, 0.9f * 3.98f, 0.966f * 3.99f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "clip " << c.clip << " output " << c.output << " choice " << c.oversampling);
        // A fresh processor per case, so filter and gain state from the previous case cannot leak
        // in.
        processor = std::make_unique<BraxoDrumsProcessor>();
        setIdentity (c.oversampling);
        set ("clip", c.clip);
        set ("output", c.output);
        processor->prepareToPlay (48000.0, 512);

        float peak = 0.0f;
        juce::AudioBuffer<float> buffer (2, 512);
        for (int block = 0; block < 40; ++block)
        {
            // A square wave: the downsampling filters ring on its edges.
            for (int c2 = 0; c2 < 2; ++c2)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c2, i, ((block * 512 + i) / 37) % 2 == 0 ? 1.5f : -1.5f);
            process (buffer);
            // The first three blocks (1536 samples) are left out of the peak, to skip start-up.
            if (block > 2)
                peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 512), buffer.getMagnitude (1, 0, 512));
        }
        EXPECT_GE (peak, c.minPeak);
        EXPECT_LE (peak, c.maxPeak);
    }
}

TEST_F (DrumsProcessorTest, OutputGainGlidesWithoutSteps)
{
    setIdentity (0);
    processor->prepareToPlay (48000.0, 512);
    // Set after prepareToPlay, so the gain starts at the identity's 0 dB and must glide down to
    // −24 dB.
    set ("output", -24.0f);

    juce::AudioBuffer<float> buffer (1, 512);
    std::vector<float> gains;
    for (int block = 0; block < 4; ++block)
    {
        // A constant 0.5 input makes output / 0.5 the gain applied to each sample.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 512);
        process (buffer);
        for (int i = 0; i < 512; ++i)
            gains.push_back (buffer.getSample (0, i) / 0.5f);
    }
    // A 30 ms linear ramp: floor(0.03 × 48000) = 1440 samples from 1 down to 10^(−24/20) ≈ 0.0631,
    // so each sample drops by about 0.000651. The 2048 collected samples outlast the ramp, so the
    // last value is the settled gain.
    const int steps = (int) std::floor (0.03 * 48000.0);
    const float step = (1.0f - std::pow (10.0f, -1.2f)) / (float) steps;
    for (int i = 1; i < steps; ++i)
        ASSERT_NEAR (gains[(size_t) i - 1] - gains[(size_t) i], step, 1.0e-5f) << i;
    EXPECT_NEAR (gains.back(), std::pow (10.0f, -1.2f), 1.0e-6f);
}

TEST_F (DrumsProcessorTest, MetersCarryTheBlockMaxima)
{
    setIdentity (2);
    set ("comp", 1.0f);
    set ("clip", 1.0f);
    set ("output", -6.0f);
    processor->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    for (int block = 0; block < 20; ++block)
    {
        // Noise on both channels, then the right is halved, so the left and right output meters
        // must differ.
        fillNoise (buffer, 0.8f, block);
        buffer.applyGain (1, 0, 512, 0.5f);
        process (buffer);
    }
    auto& meters = processor->meters;
    // takeMeter returns the block maximum it holds and resets it, as the last check confirms with
    // 0.
    EXPECT_NEAR (takeMeter (meters[BraxoDrumsProcessor::inputPeak]), 0.8f, 0.01f);
    EXPECT_GT (takeMeter (meters[BraxoDrumsProcessor::compressorGr]), 10.0f);
    EXPECT_GT (takeMeter (meters[BraxoDrumsProcessor::clipDb]), 1.0f);
    const float left = takeMeter (meters[BraxoDrumsProcessor::outputPeakLeft]);
    const float right = takeMeter (meters[BraxoDrumsProcessor::outputPeakRight]);
    EXPECT_GT (left, 0.3f);
    // −6 dB is a factor of 10^(−6/20) ≈ 0.5012, so the left peak may not exceed the clip ceiling
    // 0.966 times that.
    EXPECT_LE (left, 0.966f * 0.5013f);
    EXPECT_GT (right, 0.1f);
    EXPECT_EQ (takeMeter (meters[BraxoDrumsProcessor::inputPeak]), 0.0f) << "a take leaves 0";
}

TEST_F (DrumsProcessorTest, MonoFeedsTheRightMeterFromTheLeft)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // With one channel the right output meter must copy the left rather than stay at 0.
    ASSERT_TRUE (processor->setBusesLayout (mono));
    processor->prepareToPlay (44100.0, 300);

    juce::AudioBuffer<float> buffer (1, 300);
    fillNoise (buffer, 0.6f);
    process (buffer);
    const float left = takeMeter (processor->meters[BraxoDrumsProcessor::outputPeakLeft]);
    EXPECT_GT (left, 0.0f);
    EXPECT_EQ (takeMeter (processor->meters[BraxoDrumsProcessor::outputPeakRight]), left);
}

// Hosts may send blocks longer than announced: they are processed in parts, not overrun.
TEST_F (DrumsProcessorTest, BlocksLongerThanAnnouncedAreProcessedWhole)
{
    set ("oversampling", 3.0f);
    set ("drive", 0.5f);
    // Announced 64 samples but handed 1000. The second processor is prepared for 1000 and serves
    // as the reference, its parameters set directly with normalized values, where 1.0 is the top
    // of the oversampling range, matching choice 3 above.
    processor->prepareToPlay (48000.0, 64);

    auto other = std::make_unique<BraxoDrumsProcessor>();
    other->apvts.getParameter ("oversampling")->setValueNotifyingHost (1.0f);
    other->apvts.getParameter ("drive")->setValueNotifyingHost (0.5f);
    other->prepareToPlay (48000.0, 1000);

    juce::AudioBuffer<float> longBlock (2, 1000);
    fillNoise (longBlock, 0.7f);
    auto reference = longBlock;
    process (longBlock);
    juce::MidiBuffer midi;
    other->processBlock (reference, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR (longBlock.getSample (c, i), reference.getSample (c, i), 1.0e-6f) << c << ", " << i;
}

// The strip and the drive/clip stage work in runs and take their tanh, log and exp several
// samples at a time; how a host splits its blocks must not change a single output sample, at any
// oversampling factor, with every section of the chain in use (SNARE, compressor on, clipping).
TEST_F (DrumsProcessorTest, BlockSizeDoesNotChangeTheSound)
{
    const int length = 3000;
    juce::AudioBuffer<float> input (2, length);
    fillNoise (input, 0.9f, 7);
    // Shapes the noise into three bursts of 1000 samples, each decaying by e^(−i/200) to about
    // 0.0067 before the next, so loud and quiet passages both occur.
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            input.setSample (c, i, input.getSample (c, i) * std::exp (-(float) (i % 1000) / 200.0f));

    const auto render = [&] (int oversampling, int blockSize) {
        // Each render starts from a new processor, so every block split begins from identical
        // state.
        processor = std::make_unique<BraxoDrumsProcessor>();
        processor->loadStartingPoint (1);
        set ("drive", 0.6f);
        set ("clip", 0.7f);
        set ("phase", 1.0f);
        set ("oversampling", (float) oversampling);
        processor->prepareToPlay (48000.0, 512);
        auto output = input;
        for (int start = 0; start < length; start += blockSize)
        {
            const int n = juce::jmin (blockSize, length - start);
            // Refers to output's own channel memory from start for n samples, so each part is
            // processed in place and in order.
            juce::AudioBuffer<float> part (output.getArrayOfWritePointers(), 2, start, n);
            process (part);
        }
        return output;
    };

    for (int oversampling = 0; oversampling < 4; ++oversampling)
    {
        const auto reference = render (oversampling, 512);
        // Sizes from 1 sample up to 300, including both sides of 64 and uneven lengths, are
        // compared with the 512-sample render.
        for (const int blockSize : { 1, 7, 16, 63, 64, 65, 300 })
        {
            const auto output = render (oversampling, blockSize);
            for (int c = 0; c < 2; ++c)
                EXPECT_TRUE (sameSamples (output, reference, c))
                    << "oversampling " << oversampling << ", blocks of " << blockSize << ", channel " << c;
        }
    }
}
