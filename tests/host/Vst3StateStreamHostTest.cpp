#include "ComponentState.h"
#include "HostedModules.h"
#include "MemoryBStream.h"
#include "Vst3Checks.h"
#include "Vst3ModuleTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using host::HostedModule;
using namespace Steinberg;

// Every parameter away from its default, bypass on and, where there are programs, another
// program chosen first: a state that differs from a fresh instance's in every field.
void moveEverything (host::Vst3Instance& instance, int program)
{
    const auto infos = instance.parameters();
    for (const auto& info : infos)
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0 && program > 0)
            instance.controller->setParamNormalized (info.id, (double) program / info.stepCount);
    for (const auto& info : infos)
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) == 0)
            instance.controller->setParamNormalized (
                info.id, (info.flags & Vst::ParameterInfo::kIsBypass) != 0 ? 1.0 : host::otherValue (info));
}

// The controller learns a restored state as a host tells it: setComponentState with the same bytes.
void restore (host::Vst3Instance& instance, const juce::MemoryBlock& state, int32 maxBytesPerRead, int64 sizeError = 0)
{
    auto stream = host::memoryStream (state);
    stream->maxBytesPerRead = maxBytesPerRead;
    stream->sizeError = sizeError;
    EXPECT_EQ (host::resultName (instance.component->setState (stream)), "kResultOk")
        << maxBytesPerRead << " bytes per read, size reported " << sizeError << " off";
    // JUCE's controller reads the values from its processor and ends in the SDK's default, which
    // answers kNotImplemented: hosts do not read anything into that.
    instance.controller->setComponentState (host::memoryStream (state));
}

// How a host's stream hands the state out: at most so many bytes per read, and the size it
// reports that far off what it holds.
struct StreamReads
{
    const char* name;
    int32 maxBytesPerRead;
    int64 sizeError;
};

const StreamReads streamReads[] {
    { "100BytesPerRead", 100, 0 },
    { "1BytesPerRead", 1, 0 },
    { "SizeReported10Short", std::numeric_limits<int32>::max(), -10 },
    { "SizeReported10Long", std::numeric_limits<int32>::max(), 10 },
};
void PrintTo (const StreamReads& reads, std::ostream* os) { *os << reads.name; }

class ShortReads : public host::Vst3ModuleTest<std::tuple<HostedModule, StreamReads>>
{
};

// Some hosts' streams hand out fewer bytes per read than asked, or report a size other than
// what they hold: `hit` restores through such a stream what `reference` restores through full
// reads of a stream that tells its size right.
TEST_P (ShortReads, RestoreWhatFullReadsRestore)
{
    host::Vst3Instance source (library);
    ASSERT_TRUE (source.isReady());
    moveEverything (source, module().program);
    const auto saved = source.state();
    ASSERT_FALSE (hit.state() == saved);

    restore (reference, saved, std::numeric_limits<int32>::max());
    ASSERT_TRUE (reference.state() == saved) << "a full read does not restore the saved state";
    const auto& reads = std::get<1> (GetParam());
    restore (hit, saved, reads.maxBytesPerRead, reads.sizeError);

    EXPECT_EQ (host::savedValues (hit.state()), host::savedValues (reference.state()));
    EXPECT_TRUE (hit.state() == reference.state()) << "the restored states differ (bypass?)";
    for (const auto& info : reference.parameters())
        EXPECT_EQ (hit.controller->getParamNormalized (info.id), reference.controller->getParamNormalized (info.id))
            << host::titleOf (info);
}

INSTANTIATE_TEST_SUITE_P (Modules, ShortReads,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (streamReads)),
                          host::moduleAndCase<StreamReads>);

// A stream that keeps only part of the state: how much it keeps (a fraction of the full state,
// which a partial write falls short of) and what it says about it.
struct PartialStream
{
    const char* name;
    double keeps;
    host::MemoryBStream::WhenFull whenFull;
};

const PartialStream partialStreams[] {
    { "KeepsNothingReportsShortCount", 0.0, host::MemoryBStream::WhenFull::reportShortCount },
    { "KeepsAllButOneByteReportsShortCount", 1.0, host::MemoryBStream::WhenFull::reportShortCount },
    { "KeepsHalfFails", 0.5, host::MemoryBStream::WhenFull::fail },
};
void PrintTo (const PartialStream& stream, std::ostream* os) { *os << stream.name; }

class PartialWrites : public host::Vst3ModuleTest<std::tuple<HostedModule, PartialStream>>
{
};

// A host whose disk is full: a state that was not stored whole is a failure, not a success that
// leaves a truncated project behind.
TEST_P (PartialWrites, GetStateFails)
{
    const auto& partial = std::get<1> (GetParam());

    auto whole = host::memoryStream();
    ASSERT_EQ (host::resultName (hit.component->getState (whole)), "kResultOk");
    ASSERT_GT (whole->data.getSize(), 1u);

    auto stream = host::memoryStream();
    stream->storesAtMost = juce::jmin ((int64) (partial.keeps * (double) whole->data.getSize()), (int64) whole->data.getSize() - 1);
    stream->whenFull = partial.whenFull;
    EXPECT_EQ (host::resultName (hit.component->getState (stream)), "kResultFalse")
        << "kept " << stream->data.getSize() << " of " << whole->data.getSize() << " bytes";
    EXPECT_TRUE (hit.state() == whole->data) << "a whole stream afterwards";
}

INSTANTIATE_TEST_SUITE_P (Modules, PartialWrites,
                          testing::Combine (testing::ValuesIn (host::hostedModules()), testing::ValuesIn (partialStreams)),
                          host::moduleAndCase<PartialStream>);
} // namespace
