#include "ChainChecks.h"
#include "VocalChain.h"

#include <gtest/gtest.h>

namespace
{
using Settings = bvox::VocalsSettings;
using OrderCase = chainrender::OrderCase<Settings>;

// Pairs whose swap changes the result: input gain, EQ, de-esser, Control leveller, Push.
const OrderCase orderCases[] {
    { "input gain", [] (Settings& s) { s.input = -9.0f; }, "control", [] (Settings& s) { s.control = 0.8f; } },
    { "high band", [] (Settings& s) { s.high = 9.0f; }, "de-esser", [] (Settings& s) { s.deEss = 0.8f; } },
    { "low band", [] (Settings& s) { s.low = 9.0f; }, "control", [] (Settings& s) { s.control = 0.8f; } },
    { "control", [] (Settings& s) { s.control = 0.8f; }, "push", [] (Settings& s) { s.push = 0.8f; } },
};

class VocalChainOrder : public testing::TestWithParam<OrderCase>
{
};

// A voiced tone with a sibilant burst over it.
TEST_P (VocalChainOrder, SectionsMeetTheSignalInOrder)
{
    constexpr double rate = 48000.0;
    chainrender::expectOrderCase<bvox::VocalChain> (rate, chainrender::toneWithBurst (rate, 220.0, 6500.0), GetParam());
}

INSTANTIATE_TEST_SUITE_P (Pairs, VocalChainOrder, testing::ValuesIn (orderCases));
} // namespace
