#pragma once

// A host's state stream over a memory block, which tells its size as hosts' streams do, and can
// behave as some hosts' streams do: hand out fewer bytes per read than asked, report a size other
// than what it holds, or keep only part of what is written.

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/smartpointer.h>

#include <limits>

namespace host
{
class MemoryBStream : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    // What a write returns once the stream has stored all it will take.
    enum class WhenFull
    {
        reportShortCount, // kResultOk with the number of bytes it kept
        fail              // kResultFalse, with the number of bytes it kept
    };

    explicit MemoryBStream (const juce::MemoryBlock& content = {});
    virtual ~MemoryBStream() = default;

    juce::MemoryBlock data;
    Steinberg::int32 maxBytesPerRead = std::numeric_limits<Steinberg::int32>::max();
    Steinberg::int64 storesAtMost = std::numeric_limits<Steinberg::int64>::max();
    WhenFull whenFull = WhenFull::reportShortCount;
    Steinberg::int64 sizeError = 0; // added to the size the stream reports (reads still end at the data's end)

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    DECLARE_FUNKNOWN_METHODS

private:
    Steinberg::int64 position = 0;
};

// A fresh stream, owned by the caller.
Steinberg::IPtr<MemoryBStream> memoryStream (const juce::MemoryBlock& content = {});
} // namespace host
