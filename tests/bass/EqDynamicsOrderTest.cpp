/*
 * Runs each listed pair of EqDynamics settings through chainrender::expectOrderCase, one
 * parameterised test per pair. The input is a 70 Hz tone carrying a 400 Hz burst at 48 kHz, and
 * the test checks that the sections meet the signal in the order given in the comment above the
 * table.
 */
#include "ChainChecks.h"
#include "EqDynamics.h"

#include <gtest/gtest.h>

namespace
{
using Settings = bbass::BassSettings;
using OrderCase = chainrender::OrderCase<Settings>;

// Pairs whose swap changes the result: EQ, low compressor, low-mid compressor, enhancer, compressor.
const OrderCase orderCases[] {
    { "low shelf", [] (Settings& s) { s.low = 9.0f; }, "low compressor", [] (Settings& s) { s.lowComp = 0.8f; } },
    { "low-mid bell", [] (Settings& s) { s.lowMid = 9.0f; }, "low-mid compressor", [] (Settings& s) { s.lowMidComp = 0.8f; } },
    { "low compressor", [] (Settings& s) { s.lowComp = 0.8f; }, "enhancer", [] (Settings& s) { s.enhance = 0.8f; } },
    { "low-mid compressor", [] (Settings& s) { s.lowMidComp = 0.9f; }, "compressor", [] (Settings& s) { s.compress = 0.8f; } },
    { "enhancer", [] (Settings& s) { s.enhance = 0.8f; }, "compressor", [] (Settings& s) { s.compress = 0.8f; } },
};

class EqDynamicsOrder : public testing::TestWithParam<OrderCase>
{
};

// A bass note with a low-mid burst over it.
TEST_P (EqDynamicsOrder, SectionsMeetTheSignalInOrder)
{
    constexpr double rate = 48000.0;
    // The burst signal is built at the same rate the section is run at.
    chainrender::expectOrderCase<bbass::EqDynamics> (rate, chainrender::toneWithBurst (rate, 70.0, 400.0), GetParam());
}

INSTANTIATE_TEST_SUITE_P (Pairs, EqDynamicsOrder, testing::ValuesIn (orderCases));
} // namespace
