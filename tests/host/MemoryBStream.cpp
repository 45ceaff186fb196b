/*
 * An in-memory VST3 stream, reference-counted through the SDK macros, over its own copy of a
 * juce::MemoryBlock. Reads, writes and seeks share one position. The fields maxBytesPerRead,
 * storesAtMost, whenFull and sizeError cap each read, cap the stored size, choose the result of a
 * short write, and offset the reported size.
 */
#include "MemoryBStream.h"

#include <algorithm>

namespace host
{
using namespace Steinberg;

MemoryBStream::MemoryBStream (const juce::MemoryBlock& content) : data (content)
{
    FUNKNOWN_CTOR
}

IPtr<MemoryBStream> memoryStream (const juce::MemoryBlock& content)
{
    // owned adopts the new object's initial reference, so the returned IPtr holds it.
    return owned (new MemoryBStream (content));
}

IMPLEMENT_REFCOUNT (MemoryBStream)

tresult PLUGIN_API MemoryBStream::queryInterface (const TUID iid, void** obj)
{
    QUERY_INTERFACE (iid, obj, FUnknown::iid, IBStream)
    QUERY_INTERFACE (iid, obj, IBStream::iid, IBStream)
    QUERY_INTERFACE (iid, obj, ISizeableStream::iid, ISizeableStream)
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API MemoryBStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // A position past the end leaves nothing available. For example, with 10 bytes and position 8,
    // a request for 5 reads 2.
    const auto available = std::max<int64> (0, (int64) data.getSize() - position);
    // Negative requests count as 0.
    const auto count = (int32) std::min<int64> ({ (int64) std::max<int32> (numBytes, 0), available, (int64) maxBytesPerRead });
    if (count > 0)
        std::memcpy (buffer, static_cast<const char*> (data.getData()) + position, (size_t) count);
    position += count;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0)
        return kInvalidArgument;
    // Room is what is left below storesAtMost. For example, with storesAtMost at 100 and position
    // at 90, a write of 20 stores 10.
    const auto room = storesAtMost - std::min (position, storesAtMost);
    const auto count = (int32) std::min<int64> (numBytes, room);
    if (count > 0)
    {
        // Grows the block while keeping its bytes; a position past the end leaves a gap up to the
        // write.
        if ((int64) data.getSize() < position + count)
            data.setSize ((size_t) (position + count), true);
        std::memcpy (static_cast<char*> (data.getData()) + position, buffer, (size_t) count);
        position += count;
    }
    if (numBytesWritten != nullptr)
        *numBytesWritten = count;
    // A short write fails only when whenFull is fail; otherwise it reports kResultOk with the
    // shorter count.
    return count < numBytes && whenFull == WhenFull::fail ? kResultFalse : kResultOk;
}

tresult PLUGIN_API MemoryBStream::seek (int64 pos, int32 mode, int64* result)
{
    const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64) data.getSize();
    // The mode is checked after base is picked, and base is used only once the mode is valid.
    // Seeking past the end is allowed.
    if (mode < kIBSeekSet || mode > kIBSeekEnd || base + pos < 0)
        return kInvalidArgument;
    position = base + pos;
    if (result != nullptr)
        *result = position;
    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = position;
    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::getStreamSize (int64& size)
{
    // The reported size can differ from the stored bytes by sizeError.
    size = (int64) data.getSize() + sizeError;
    return kResultOk;
}

tresult PLUGIN_API MemoryBStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;
    // New bytes are zeroed, and the position is left where it is, even past the new end.
    data.setSize ((size_t) size, true);
    return kResultOk;
}
} // namespace host
