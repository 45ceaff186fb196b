/*
 * Checks the functions that turn parameter values into host text against a table of value and text
 * pairs, and checks the bus-layout rule against a table of input and output channel sets. Each
 * TextCase carries the function, its name for failure messages, the input and the expected string;
 * one parameterised test runs every row. The layout test builds one input and one output bus per
 * case, then also checks that a layout with no buses is refused.
 */
#include "params/BusLayoutRule.h"
#include "params/ValueTexts.h"

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    // The second argument is always passed as 0 by the test below.
    juce::String (*function) (float, int);
    const char* functionName;
    float value;
    const char* expected;
};

class ValueTexts : public testing::TestWithParam<TextCase> {};

TEST_P (ValueTexts, ProduceTheHostText)
{
    const auto& c = GetParam();
    // The streamed name and value are printed only when the comparison fails, naming the failing
    // row.
    EXPECT_EQ (c.function (c.value, 0), juce::String (c.expected)) << c.functionName << "(" << c.value << ")";
}

// The function name is stringised with #fn, so each row names its own function without repeating
// it.
#define TEXT_CASE(fn, value, text) TextCase { fn, #fn, value, text }

// Rows sit on rounding edges: 999.7 Hz rounds up to "1000 Hz", while 1000 switches to kHz with two
// decimals and 10000 drops to one; 20.5 is still "OFF" for the low cut and 19999 already "OFF" for
// the high cut.
INSTANTIATE_TEST_SUITE_P (Examples, ValueTexts, testing::Values (
    TEXT_CASE (frequencyText, 100.0f, "100 Hz"),
    TEXT_CASE (frequencyText, 59.5f, "60 Hz"),
    TEXT_CASE (frequencyText, 60.5f, "60 Hz"),
    TEXT_CASE (frequencyText, 999.4f, "999 Hz"),
    TEXT_CASE (frequencyText, 999.7f, "1000 Hz"),
    TEXT_CASE (frequencyText, 1000.0f, "1.00 kHz"),
    TEXT_CASE (frequencyText, 9999.0f, "10.00 kHz"),
    TEXT_CASE (frequencyText, 10000.0f, "10.0 kHz"),
    TEXT_CASE (frequencyText, 12345.0f, "12.3 kHz"),
    TEXT_CASE (loCutText, 20.0f, "OFF"),
    TEXT_CASE (loCutText, 20.5f, "OFF"),
    TEXT_CASE (loCutText, 21.0f, "21 Hz"),
    TEXT_CASE (hiCutText, 19998.0f, "20.0 kHz"),
    TEXT_CASE (hiCutText, 19999.0f, "OFF"),
    TEXT_CASE (hiCutText, 20000.0f, "OFF"),
    TEXT_CASE (percentText, 0.3f, "30%"),
    TEXT_CASE (percentText, 0.125f, "12%"),
    TEXT_CASE (percentText, 0.375f, "38%"),
    TEXT_CASE (signedDbText, 3.0f, "+3.0 dB"),
    TEXT_CASE (signedDbText, 0.05f, "0.1 dB"),
    TEXT_CASE (signedDbText, 0.06f, "+0.1 dB"),
    TEXT_CASE (signedDbText, 0.0f, "0.0 dB"),
    TEXT_CASE (signedDbText, -0.04f, "-0.0 dB"),
    TEXT_CASE (signedDbText, -2.5f, "-2.5 dB"),
    TEXT_CASE (limitText, 0.0f, "0.0 dB"),
    TEXT_CASE (limitText, 0.049f, "0.0 dB"),
    TEXT_CASE (limitText, 0.05f, "+0.1 dB"),
    TEXT_CASE (limitText, 12.0f, "+12.0 dB")));

TEST (BusLayoutRule, AcceptsOnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;
    // Only the matching mono and stereo pairs are expected to pass; disabled buses and
    // multichannel sets must be refused.
    struct Case { Set in, out; bool accepted; };
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::mono(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (isBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    // A default layout has no buses at all and must also be refused.
    juce::AudioProcessor::BusesLayout noBuses;
    EXPECT_FALSE (isBusesLayoutSupported (noBuses));
}
} // namespace
