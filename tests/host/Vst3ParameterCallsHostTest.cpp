#include "ComponentState.h"
#include "HostedModules.h"
#include "Vst3Checks.h"
#include "Vst3ModuleTest.h"
#include "Vst3ProcessData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
using host::HostedModule;
using namespace Steinberg;

constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr int calls = 16;
constexpr int badCall = 4; // late enough that every stage carries signal when the value arrives

struct NonFinite
{
    const char* name;
    double value;
};

const NonFinite nonFiniteValues[] { { "NaN", std::numeric_limits<double>::quiet_NaN() },
                                     { "PlusInf", std::numeric_limits<double>::infinity() },
                                     { "MinusInf", -std::numeric_limits<double>::infinity() } };
void PrintTo (const NonFinite& value, std::ostream* os) { *os << value.name; }

class NonFiniteParameterValues : public host::Vst3ModuleTest<std::tuple<HostedModule, NonFinite>>
{
protected:
    void SetUp() override
    {
        Vst3ModuleTest::SetUp();
        startBoth (rate, blockSize);
    }

    double bad() const { return std::get<1> (GetParam()).value; }

    const juce::AudioBuffer<float> input = host::stereoMusicNoise (calls * blockSize, rate);
};

// The host's edit of every parameter with the bad value between two blocks: each is refused, the
// controller keeps its value, and the processor never sees it.
TEST_P (NonFiniteParameterValues, SetParamNormalizedIsRefusedAndTheAudioNeverHearsIt)
{
    const auto infos = hit.parameters();
    const auto output = hit.render (input, blockSize, [&] (int call) -> Vst::IParameterChanges* {
        if (call == badCall)
            for (const auto& info : infos)
            {
                const auto before = hit.controller->getParamNormalized (info.id);
                EXPECT_EQ (host::resultName (hit.controller->setParamNormalized (info.id, bad())), "kInvalidArgument")
                    << host::titleOf (info);
                EXPECT_EQ (hit.controller->getParamNormalized (info.id), before) << host::titleOf (info);
            }
        return nullptr;
    });
    EXPECT_TRUE (host::bitIdentical (output, reference.render (input, blockSize)));
}

// A process call whose changes set every parameter to the bad value: ignored, so the output and
// every stored value stay those of an instance that got the same finite changes before it and
// nothing after.
TEST_P (NonFiniteParameterValues, ProcessChangesWithTheValueAreIgnored)
{
    const auto infos = hit.parameters();

    // Values away from the defaults, so that keeping a value differs from falling back to one.
    // Neither the program (a preset load) nor bypass (which stops reading the rest) is moved.
    auto edits = host::parameterChanges();
    for (const auto& info : infos)
        if ((info.flags & (Vst::ParameterInfo::kIsProgramChange | Vst::ParameterInfo::kIsBypass)) == 0)
            edits->add (info.id, host::otherValue (info));
    auto badPoints = host::parameterChanges();
    for (const auto& info : infos)
        badPoints->add (info.id, bad(), blockSize / 2);

    const auto expected = reference.render (input, blockSize, [&] (int call) { return call == 1 ? edits.get() : nullptr; });
    const auto output = hit.render (input, blockSize, [&] (int call) -> Vst::IParameterChanges* {
        return call == 1 ? edits.get() : call == badCall ? badPoints.get() : nullptr;
    });
    EXPECT_TRUE (host::bitIdentical (output, expected));
    EXPECT_EQ (host::savedValues (hit.state()), host::savedValues (reference.state()));
}

INSTANTIATE_TEST_SUITE_P (Modules, NonFiniteParameterValues,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (nonFiniteValues)),
                          host::moduleAndCase<NonFinite>);

class ParameterCalls : public host::Vst3ModuleTest<HostedModule>
{
};

// A text a host's user typed that reads as NaN or infinity gives no value; a value's own text
// still does. Choices and switches read such a text as no choice at all, which may map to one
// of theirs, but never to a value that is not finite.
TEST_P (ParameterCalls, ValueTextsThatReadAsNonFiniteAreRefused)
{

    for (const auto& info : hit.parameters())
    {
        for (const char* text : { "nan", "NaN", "-nan", "inf", "-inf", "+Inf", "infinity", "NaN dB", "inf Hz", " -INF %" })
        {
            Vst::String128 typed {};
            host::toString128 (text, typed);
            Vst::ParamValue value = 0.5;
            const auto result = hit.controller->getParamValueByString (info.id, typed, value);
            if (info.stepCount == 0)
                EXPECT_EQ (host::resultName (result), "kResultFalse") << host::titleOf (info) << " \"" << text << "\" read as " << value;
            else
                EXPECT_TRUE (result != kResultOk || std::isfinite (value)) << host::titleOf (info) << " \"" << text << "\"";
        }

        Vst::String128 own {};
        ASSERT_EQ (hit.controller->getParamStringByValue (info.id, host::otherValue (info), own), kResultOk);
        Vst::ParamValue value = -1.0;
        EXPECT_EQ (host::resultName (hit.controller->getParamValueByString (info.id, own, value)), "kResultOk")
            << host::titleOf (info);
        EXPECT_TRUE (value >= 0.0 && value <= 1.0) << host::titleOf (info) << " read as " << value;
    }
}

// What a call that may throw across the module's boundary did.
std::string parameterInfoOutcome (Vst::IEditController& controller, int32 index)
{
    try
    {
        Vst::ParameterInfo info {};
        return host::resultName (controller.getParameterInfo (index, info));
    }
    catch (const std::exception& e)
    {
        return std::string ("threw ") + e.what();
    }
    catch (...)
    {
        return "threw";
    }
}

// Hosts ask for parameter information by index; an index outside the list is an argument error,
// not an exception thrown into the host.
TEST_P (ParameterCalls, ParameterInfoOutsideTheListIsAnInvalidArgument)
{
    const auto count = hit.controller->getParameterCount();
    ASSERT_GT (count, 0);

    for (const auto index : { count, count + 1, -1, INT_MIN, INT_MAX })
        EXPECT_EQ (parameterInfoOutcome (*hit.controller, index), "kInvalidArgument") << "index " << index;
    for (const auto index : { 0, count - 1 })
        EXPECT_EQ (parameterInfoOutcome (*hit.controller, index), "kResultOk") << "index " << index;
}

// A value that is not finite has no text; the program's plain value stays a program for any value
// a host asks about (the sanitized tree checks the conversion on the way).
TEST_P (ParameterCalls, ValuesThatAreNotFiniteHaveNoTextAndProgramsStayPrograms)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<double>::infinity();

    for (const auto& info : hit.parameters())
    {
        for (const auto value : { nan, inf, -inf })
        {
            Vst::String128 text {};
            EXPECT_EQ (host::resultName (hit.controller->getParamStringByValue (info.id, value, text)), "kInvalidArgument")
                << host::titleOf (info) << " " << value;
        }

        for (const auto value : { nan, inf, -inf, 1.0e300, -1.0e300, 2.0, -1.0 })
        {
            const auto plain = hit.controller->normalizedParamToPlain (info.id, value);
            if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
                EXPECT_TRUE (plain >= 0.0 && plain <= info.stepCount) << host::titleOf (info) << " " << value << " -> " << plain;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, ParameterCalls, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
