#pragma once

// A block longer than the processor was prepared for, handed to processBlock directly. This
// header brings the counting allocation functions (AllocationCounter.h), which replace the global
// ones: include it only in the one file per test executable that already brings them.

#include "AllocationCounter.h"
#include "BlockRuns.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

// A processor prepared for blocks of at most 64 (or 512) samples is handed blocks four times as
// long, and of 16384 samples, of hot music-like noise (+12 dB over full scale): its output is,
// bit for bit, that of a second processor set up alike and given the same audio in consecutive
// blocks of the prepared size, and the long blocks neither allocate nor free. The processor's
// parameter state is `apvts`, with an "output" level in dB; `configure (processor)` sets the
// parameters before the prepare.
template <typename Processor, typename Configure>
void expectLongBlocksAreWorkedInPreparedPieces (Configure&& configure)
{
    constexpr double rate = 48000.0;
    for (const int prepared : { 64, 512 })
    {
        for (const int length : { 4 * prepared, 16384 })
        {
            SCOPED_TRACE (testing::Message() << "blocks of " << length << " prepared for " << prepared);
            const auto input = block_runs::musicLikeInput (2, 3 * length, rate, 4.0f);
            auto inPieces = std::make_unique<Processor>();
            auto whole = std::make_unique<Processor>();
            for (auto* processor : { inPieces.get(), whole.get() })
            {
                configure (*processor);
                processor->prepareToPlay (rate, prepared);
            }

            // The output level moves before the second long block and back before the third: a
            // change between blocks applies from the first piece of the block after it.
            const auto setOutputBefore = [&] (Processor& processor, int longBlock) {
                if (longBlock == 1 || longBlock == 2)
                {
                    auto* output = processor.apvts.getParameter ("output");
                    output->setValueNotifyingHost (output->convertTo0to1 (longBlock == 1 ? -6.0f : 12.0f));
                }
            };
            juce::MidiBuffer midi;
            const int piecesPerBlock = length / prepared;
            const auto reference = block_runs::playInBlocks (input, prepared, [&] (juce::AudioBuffer<float>& block, int index) {
                if (index % piecesPerBlock == 0)
                    setOutputBefore (*inPieces, index / piecesPerBlock);
                inPieces->processBlock (block, midi);
            });
            long heapCalls = 0;
            const auto output = block_runs::playInBlocks (input, length, [&] (juce::AudioBuffer<float>& block, int index) {
                setOutputBefore (*whole, index);
                heapCalls += allocation_counter::count ([&] { whole->processBlock (block, midi); });
            });

            const auto difference = block_runs::compareOutputs (output, reference);
            EXPECT_TRUE (difference.identical() && difference.finite()) << difference.describe();
            EXPECT_EQ (heapCalls, 0);
            std::cout << "blocks of " << length << " prepared for " << prepared << ": " << difference.describe() << ", "
                      << heapCalls << " heap calls" << std::endl;
        }
    }
}
