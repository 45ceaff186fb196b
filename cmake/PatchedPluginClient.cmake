# JUCE's VST3 client, patched so that a block on the audio thread makes no heap call and never
# waits for a lock, and so that what a host should not send (values that are not numbers, indices
# out of range, null arrays under a count, blocks longer than announced, damaged states, streams
# that read or write short) is checked before it is used. JUCE comes from the Debian package and
# cannot be upgraded here, so at configure time the client module is copied into the build tree,
# the fixes below are applied to the copy, and every module's client wrapper compiles from it. The
# client is the only part of JUCE that is compiled per module (cmake/JuceLibraries.cmake), so this
# costs no extra JUCE compile.
#
# Each fix names the exact text it replaces. When the JUCE package no longer holds that text,
# configuring stops: read the new source, and drop the fix if JUCE now does the right thing itself.

set(BRAXO_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")

# Writes `relative` (a path under the modules folder) into the copy with `old` replaced by `new`;
# the JUCE source must hold `old` exactly once.
function(_braxo_patch_juce_file relative old new why)
    set(source "${JUCE_MODULES_DIR}/${relative}")
    # A file with several fixes: each one after the first goes on top of the ones before it.
    get_property(patched GLOBAL PROPERTY "BRAXO_PATCHED ${relative}" SET)
    if(patched)
        get_property(content GLOBAL PROPERTY "BRAXO_PATCHED ${relative}")
    else()
        file(READ "${source}" content)
    endif()
    string(FIND "${content}" "${old}" first)
    string(FIND "${content}" "${old}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR
            "JUCE's ${source} no longer matches the text that a fix to its VST3 client expects "
            "(${why}). Expected exactly once:\n${old}\n"
            "Read the new source. A newer JUCE does not need a fix whose fault it mended (7.0.6 and "
            "later take the channel mapping by reference): remove that fix from "
            "cmake/PatchedPluginClient.cmake; where the code only moved, update the expected text.")
    endif()
    string(REPLACE "${old}" "${new}" content "${content}")
    set_property(GLOBAL PROPERTY "BRAXO_PATCHED ${relative}" "${content}")
    set(copy "${BRAXO_PATCHED_JUCE_DIR}/${relative}")
    if(EXISTS "${copy}")
        file(READ "${copy}" previous)
    endif()
    if(NOT EXISTS "${copy}" OR NOT previous STREQUAL content)
        file(WRITE "${copy}" "${content}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

# Copies are written only when their content changes, and then with a new timestamp, so the
# build recompiles the client exactly when JUCE or a fix changed; every JUCE file read here also
# makes a change of the JUCE package configure again.
set(_wrapper juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
file(GLOB_RECURSE _client_files RELATIVE "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*")
list(REMOVE_ITEM _client_files ${_wrapper})
foreach(_file IN LISTS _client_files)
    configure_file("${JUCE_MODULES_DIR}/${_file}" "${BRAXO_PATCHED_JUCE_DIR}/${_file}" COPYONLY)
endforeach()

# 7.0.5 copies each bus's channel mapping (a std::vector) by value on every block: one allocation
# and one release per block. JUCE 7.0.6 and later take a reference. The client includes this
# header of juce_audio_processors by its module path: the patched copy, at the same relative path
# in front of the include path, shadows it for the client alone.
_braxo_patch_juce_file(juce_audio_processors/format_types/juce_VST3Common.h
    "            const auto mapping = map[busIndex];"
    "            const auto& mapping = map[busIndex]; // patched: no copy per block"
    "a bus's channel mapping copied on every block")

# The client holds the processor's callback lock around every processBlock, so any thread holding
# it (suspendProcessing, or code guarding data with it) makes the audio thread wait. Trying it
# keeps what the lock promises - processBlock never runs while another thread holds it - and a
# block that finds it held comes out silent, as a suspended processor's does.
_braxo_patch_juce_file(${_wrapper}
    "            const ScopedLock sl (pluginInstance->getCallbackLock());\n"
    "            const ScopedTryLock sl (pluginInstance->getCallbackLock()); // patched: never wait\n\n            if (! sl.isLocked())\n            {\n                buffer.clear();\n                return;\n            }\n"
    "the callback lock taken on the audio thread")

# A restore trusted the size the client stored before its "JUCEPrivateData" marker: a blob whose
# marker survived but whose size did not (a chunk cut out of a saved project) made the size wrap,
# and the client read before or far outside the blob, then decoded whatever it found there with
# JUCE's ValueTree reader, which trusts the counts it reads. Each size is now checked against the
# blob before anything is read at it, the marker is compared as bytes rather than decoded as text,
# and the private data must be exactly what getStateInformation appends (the bypass, in one of its
# two encodings, or nothing): it is compared, never decoded. A blob that fails is refused whole -
# the restore changes nothing and reports that it did not take the state. A blob without the
# marker is all the processor's, as before.
_braxo_patch_juce_file(${_wrapper}
[==[
    void writeJucePrivateStateInformation (MemoryOutputStream& out)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
        {
            ValueTree privateData (kJucePrivateDataIdentifier);

            // for now we only store the bypass value
            privateData.setProperty ("Bypass", var (isBypassed()), nullptr);
            privateData.writeToStream (out);
        }
    }

    void setJucePrivateStateInformation (const void* data, int sizeInBytes)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
        {
            if (comPluginInstance->getBypassParameter() != nullptr)
            {
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
                setBypassed (static_cast<bool> (privateData.getProperty ("Bypass", var (false))));
            }
        }
    }
]==]
[==[
    // patched: the private data is written and recognised through one encoding
    static MemoryBlock jucePrivateStateWithBypass (bool bypassed)
    {
        MemoryOutputStream out;
        ValueTree privateData (kJucePrivateDataIdentifier);

        // for now we only store the bypass value
        privateData.setProperty ("Bypass", var (bypassed), nullptr);
        privateData.writeToStream (out);
        return out.getMemoryBlock();
    }

    void writeJucePrivateStateInformation (MemoryOutputStream& out)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
            out << jucePrivateStateWithBypass (isBypassed());
    }

    // True when `data` is private data this client writes, with the bypass it holds if any.
    static bool readJucePrivateState (const void* data, size_t sizeInBytes, Optional<bool>& bypass)
    {
        bypass = nullopt;

        if (sizeInBytes == 0)
            return true;

        for (const auto bypassed : { false, true })
        {
            const auto expected = jucePrivateStateWithBypass (bypassed);

            if (expected.getSize() == sizeInBytes && std::memcmp (expected.getData(), data, sizeInBytes) == 0)
            {
                bypass = bypassed;
                return true;
            }
        }

        return false;
    }

    void setJucePrivateStateInformation (bool bypassed)
    {
        if (pluginInstance->getBypassParameter() == nullptr)
            if (comPluginInstance->getBypassParameter() != nullptr)
                setBypassed (bypassed);
    }
]==]
    "the private data of a restored state decoded without a check")

_braxo_patch_juce_file(${_wrapper}
[==[
    void setStateInformation (const void* data, int sizeAsInt)
    {
        bool unusedState = false;
        auto& flagToSet = juceVST3EditController != nullptr ? juceVST3EditController->inSetState : unusedState;
        const ScopedValueSetter<bool> scope (flagToSet, true);

        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));
    }
]==]
[==[
    // patched: false, having changed nothing, for a blob whose trailer is damaged
    bool setStateInformation (const void* data, int sizeAsInt)
    {
        bool unusedState = false;
        auto& flagToSet = juceVST3EditController != nullptr ? juceVST3EditController->inSetState : unusedState;
        const ScopedValueSetter<bool> scope (flagToSet, true);

        if (data == nullptr || sizeAsInt < 0)
            return false;

        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            if (std::memcmp (buffer + size - jucePrivDataIdentifierSize, kJucePrivateDataIdentifier,
                             jucePrivDataIdentifierSize) == 0)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // The zero written before the private data, the data, its size and the marker.
                const auto trailerFields = jucePrivDataIdentifierSize + 2 * sizeof (uint64);

                if (size < trailerFields || privateDataSize > size - trailerFields)
                    return false;

                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                uint64 leadingZero;
                std::memcpy (&leadingZero, buffer + size - sizeof (uint64), sizeof (uint64));
                Optional<bool> bypass;

                if (leadingZero != 0 || ! readJucePrivateState (buffer + size, (size_t) privateDataSize, bypass))
                    return false;

                if (bypass.hasValue())
                    setJucePrivateStateInformation (*bypass);

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));

        return true;
    }
]==]
    "a damaged size before the private-data marker trusted on restore")


# The client parks each value a parameter announces off the plug-in's message thread (a program
# chosen from the host's thread loads a preset that way) and sends it to the host after the next
# block, as a change the plug-in made; a state restore announces nothing. A host that selects the
# stored program and then restores the state (the order in which projects are reopened) had the
# preset's values written back over the restored ones. Whatever was parked before a restore is
# stale once it is done, so it is dropped there, on the host's thread. Nothing is parked in its
# place: a host learns restored values from the edit controller's setComponentState, which it
# calls after a restore, while a value sent after the next block comes back from the host as its
# own edit and overwrites whatever the host set in between.
_braxo_patch_juce_file(${_wrapper}
    "        if (size > 0)\n            pluginInstance->setStateInformation (data, static_cast<int> (size));\n"
    "        if (size > 0)\n        {\n            pluginInstance->setStateInformation (data, static_cast<int> (size));\n\n            // patched: values parked before the restore are stale now\n            comPluginInstance->forAllChangedParameters ([] (Vst::ParamID, float) {});\n        }\n"
    "values parked before a restore sent to the host after it")

# setState read a stream that returns fewer bytes than asked (as the interface allows) into the
# start of its buffer every time, and parsed the uninitialised rest as the state; it stopped at the
# size the stream reported, so a stream that under-reports lost the end of the state (the client's
# trailer with it); and it reported success whether or not the state was taken. Each read now goes
# on where the last one ended until the stream ends, a read that claims more than was asked for
# ends the reading as a broken stream, and reading and loading are two steps, so a state that the
# restore refuses is reported.
_braxo_patch_juce_file(${_wrapper}
[==[
    void loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return;
       #endif
        setStateInformation (data, size);
    }

    bool readFromMemoryStream (IBStream* state)
    {
        FUnknownPtr<ISizeableStream> s (state);
        Steinberg::int64 size = 0;

        if (s != nullptr
             && s->getStreamSize (size) == kResultOk
             && size > 0
             && size < 1024 * 1024 * 100) // (some hosts seem to return junk for the size)
        {
            MemoryBlock block (static_cast<size_t> (size));

            // turns out that Cubase 9 might give you the incorrect stream size :-(
            Steinberg::int32 bytesRead = 1;
            int len;

            for (len = 0; bytesRead > 0 && len < static_cast<int> (block.getSize()); len += bytesRead)
                if (state->read (block.getData(), static_cast<int32> (block.getSize()), &bytesRead) != kResultOk)
                    break;

            if (len == 0)
                return false;

            block.setSize (static_cast<size_t> (len));

            // Adobe Audition CS6 hack to avoid trying to use corrupted streams:
            if (getHostType().isAdobeAudition())
                if (block.getSize() >= 5 && memcmp (block.getData(), "VC2!E", 5) == 0)
                    return false;

            loadStateData (block.getData(), (int) block.getSize());
            return true;
        }

        return false;
    }

    bool readFromUnknownStream (IBStream* state)
    {
        MemoryOutputStream allData;

        {
            const size_t bytesPerBlock = 4096;
            HeapBlock<char> buffer (bytesPerBlock);

            for (;;)
            {
                Steinberg::int32 bytesRead = 0;
                auto status = state->read (buffer, (Steinberg::int32) bytesPerBlock, &bytesRead);

                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                allData.write (buffer, static_cast<size_t> (bytesRead));
            }
        }

        const size_t dataSize = allData.getDataSize();

        if (dataSize <= 0 || dataSize >= 0x7fffffff)
            return false;

        loadStateData (allData.getData(), (int) dataSize);
        return true;
    }

    tresult PLUGIN_API setState (IBStream* state) override
    {
        // The VST3 spec requires that this function is called from the UI thread.
        // If this assertion fires, your host is misbehaving!
        assertHostMessageThread();

        if (state == nullptr)
            return kInvalidArgument;

        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object

        if (state->seek (0, IBStream::kIBSeekSet, nullptr) == kResultTrue)
        {
            if (! getHostType().isFruityLoops() && readFromMemoryStream (state))
                return kResultTrue;

            if (readFromUnknownStream (state))
                return kResultTrue;
        }

        return kResultFalse;
    }
]==]
[==[
    // patched: returns whether the state was taken
    bool loadStateData (const void* data, int size)
    {
       #if JUCE_VST3_CAN_REPLACE_VST2
        if (loadVST2CompatibleState ((const char*) data, size))
            return true;
       #endif
        return setStateInformation (data, size);
    }

    // patched: reads the whole stream into `block`, each read where the last one ended
    bool readFromMemoryStream (IBStream* state, MemoryBlock& block)
    {
        FUnknownPtr<ISizeableStream> s (state);
        Steinberg::int64 size = 0;

        if (s != nullptr
             && s->getStreamSize (size) == kResultOk
             && size > 0
             && size < 1024 * 1024 * 100) // (some hosts seem to return junk for the size)
        {
            block.setSize (static_cast<size_t> (size));

            // turns out that Cubase 9 might give you the incorrect stream size :-(
            // (so the size only tells where to start: the stream is read to its end)
            size_t len = 0;

            for (;;)
            {
                if (len == block.getSize())
                {
                    if (block.getSize() >= 0x7fffffff - 4096)
                        return false;

                    block.setSize (block.getSize() + 4096);
                }

                const auto wanted = static_cast<Steinberg::int32> (block.getSize() - len);
                Steinberg::int32 bytesRead = 0;

                if (state->read (addBytesToPointer (block.getData(), len), wanted, &bytesRead) != kResultOk
                     || bytesRead <= 0 || bytesRead > wanted)
                    break;

                len += static_cast<size_t> (bytesRead);
            }

            if (len == 0)
                return false;

            block.setSize (len);

            // Adobe Audition CS6 hack to avoid trying to use corrupted streams:
            if (getHostType().isAdobeAudition())
                if (block.getSize() >= 5 && memcmp (block.getData(), "VC2!E", 5) == 0)
                    return false;

            return true;
        }

        return false;
    }

    // patched: reads the rest of the stream into `block`
    bool readFromUnknownStream (IBStream* state, MemoryBlock& block)
    {
        MemoryOutputStream allData;

        {
            const size_t bytesPerBlock = 4096;
            HeapBlock<char> buffer (bytesPerBlock);

            for (;;)
            {
                Steinberg::int32 bytesRead = 0;
                auto status = state->read (buffer, (Steinberg::int32) bytesPerBlock, &bytesRead);

                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                if (bytesRead > (Steinberg::int32) bytesPerBlock || allData.getDataSize() + (size_t) bytesRead >= 0x7fffffff)
                    return false;

                allData.write (buffer, static_cast<size_t> (bytesRead));
            }
        }

        const size_t dataSize = allData.getDataSize();

        if (dataSize <= 0 || dataSize >= 0x7fffffff)
            return false;

        block = allData.getMemoryBlock();
        return true;
    }

    tresult PLUGIN_API setState (IBStream* state) override
    {
        // The VST3 spec requires that this function is called from the UI thread.
        // If this assertion fires, your host is misbehaving!
        assertHostMessageThread();

        if (state == nullptr)
            return kInvalidArgument;

        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object

        if (state->seek (0, IBStream::kIBSeekSet, nullptr) == kResultTrue)
        {
            MemoryBlock block;

            if ((! getHostType().isFruityLoops() && readFromMemoryStream (state, block))
                 || readFromUnknownStream (state, block))
                return loadStateData (block.getData(), (int) block.getSize()) ? kResultTrue : kResultFalse;
        }

        return kResultFalse;
    }
]==]
    "a state read in short pieces, and a refused state reported as set")

# getState wrote the state with one call and passed on its result: a stream that stores only part
# of it (and says so in its count) had the host save a cut state and believe it saved. The rest
# goes in further writes; a stream that takes none of it, or fails, makes getState fail. A stream
# that leaves the count as it was given is taken at its word, as before.
_braxo_patch_juce_file(${_wrapper}
[==[
        return state->write (mem.getData(), (Steinberg::int32) mem.getSize());
    }
]==]
[==[
        // patched: every byte, or a failure
        auto* bytes = static_cast<char*> (mem.getData());
        auto remaining = (Steinberg::int32) mem.getSize();

        while (remaining > 0)
        {
            Steinberg::int32 written = remaining;

            if (state->write (bytes, remaining, &written) != kResultOk || written <= 0 || written > remaining)
                return kResultFalse;

            bytes += written;
            remaining -= written;
        }

        return kResultOk;
    }
]==]
    "a state the host's stream took only part of reported as saved")

# A parameter's value reaches the processor from a host in two ways - a point in the process
# call's parameter changes and the edit controller's setParamNormalized - and both end here.
# JUCE's parameters clamp what is out of range, but a NaN passes every clamp and stays in the
# smoothers behind the parameter for good. A value that is not finite is no value: the parameter
# keeps the one it has.
_braxo_patch_juce_file(${_wrapper}
[==[
static void setValueAndNotifyIfChanged (AudioProcessorParameter& param, float newValue)
{
    if (param.getValue() == newValue)
        return;
]==]
[==[
static void setValueAndNotifyIfChanged (AudioProcessorParameter& param, float newValue)
{
    if (! std::isfinite (newValue) || param.getValue() == newValue) // patched: not finite, no value
        return;
]==]
    "a parameter value that is not finite handed to the processor")

# The edit controller kept a host's NaN as its own value of the parameter (and gave it back to the
# host) before handing it on; it refuses it instead, and has no text for it. The SDK looks up
# getParameterInfo's index with std::vector::at, whose exception crossed the interface and ended
# the host when a host's loop asked one past the end: an index out of range is refused. The SDK's
# notify read a message's attributes through a null pointer when a message came without them.
_braxo_patch_juce_file(${_wrapper}
[==[
    void setAudioProcessor (JuceAudioProcessor* audioProc)
    {
]==]
[==[
    // patched: a value that is not finite is refused, the parameter keeps its own
    tresult PLUGIN_API setParamNormalized (Vst::ParamID tag, Vst::ParamValue value) override
    {
        if (! std::isfinite (value))
            return kInvalidArgument;

        return EditController::setParamNormalized (tag, value);
    }

    // patched: an index out of range is refused, not thrown at the host
    tresult PLUGIN_API getParameterInfo (Steinberg::int32 paramIndex, Vst::ParameterInfo& info) override
    {
        if (! isPositiveAndBelow (paramIndex, getParameterCount()))
            return kInvalidArgument;

        return EditController::getParameterInfo (paramIndex, info);
    }

    // patched: a value that is not finite has no text
    tresult PLUGIN_API getParamStringByValue (Vst::ParamID tag, Vst::ParamValue valueNormalized, Vst::String128 string) override
    {
        if (! std::isfinite (valueNormalized))
            return kInvalidArgument;

        return EditController::getParamStringByValue (tag, valueNormalized, string);
    }

    // patched: the SDK reads a text message's attributes without looking
    tresult PLUGIN_API notify (Vst::IMessage* message) override
    {
        if (message == nullptr || message->getAttributes() == nullptr)
            return kInvalidArgument;

        return EditController::notify (message);
    }

    void setAudioProcessor (JuceAudioProcessor* audioProc)
    {
]==]
    "a NaN kept by the edit controller, and getParameterInfo's index unchecked")

# A host's value box turned the text "nan" into a NaN value and reported success, and "inf" into
# the end of the range. Text that reads as a number that is not finite is not a value.
_braxo_patch_juce_file(${_wrapper}
[==[
            if (! LegacyAudioParameter::isLegacy (&param))
            {
                outValueNormalized = param.getValueForText (getStringFromVstTChars (text));
                return true;
            }
]==]
[==[
            if (! LegacyAudioParameter::isLegacy (&param))
            {
                // patched: text that reads as NaN or infinity is not a value (and is not handed to
                // the parameter, whose range would take it as a value out of bounds)
                const auto asText = getStringFromVstTChars (text);

                if (! std::isfinite (asText.getDoubleValue()))
                    return false;

                const auto value = param.getValueForText (asText);

                if (! std::isfinite (value))
                    return false;

                outValueNormalized = value;
                return true;
            }
]==]
    "text that reads as NaN or infinity taken as a parameter value")

# setupProcessing took any sample rate and block size: a rate of 0 prepared every filter with a
# division by zero, and a processor prepared for no samples cannot take one. A setup that cannot
# be prepared for is refused and the previous one stays.
_braxo_patch_juce_file(${_wrapper}
[==[
        if (canProcessSampleSize (newSetup.symbolicSampleSize) != kResultTrue)
            return kResultFalse;

        processSetup = newSetup;
]==]
[==[
        if (canProcessSampleSize (newSetup.symbolicSampleSize) != kResultTrue)
            return kResultFalse;

        // patched: only a finite, positive rate and room for at least one sample
        if (! (std::isfinite (newSetup.sampleRate) && newSetup.sampleRate > 0.0) || newSetup.maxSamplesPerBlock <= 0)
            return kInvalidArgument;

        processSetup = newSetup;
]==]
    "a setup with a rate of 0 or no room for a sample accepted")

# process() read the host's block as it came. A host that gets the rules wrong sends a null bus
# array under a non-zero count (countValidBuses then read through null), a negative count or
# channel count (the client's range walks ran off the end), or more samples than it announced at
# setupProcessing (the client copied them into a scratch buffer sized then, and the processor's
# own buffers are sized the same). The block is now read through a copy of its bus descriptions
# with counts this client can trust: a null array or a negative count is no buses, a negative
# channel count no channels. A block longer than announced is worked as consecutive pieces of at
# most the announced size, each exactly as if the host had sent it, by moving the copy's channel
# pointers on; the call's parameter changes take effect before the first piece, as before (these
# modules take and make no MIDI). The copy has a fixed capacity, so nothing is allocated on the
# audio thread; a block beyond it, or with a negative sample count, is refused and touches nothing.
_braxo_patch_juce_file(${_wrapper}
[==[
//==============================================================================
class JuceVST3Component : public Vst::IComponent,
]==]
[==[
//==============================================================================
// patched: the host's block as process() reads it
class HostBlockView
{
public:
    bool fits (const Vst::ProcessData& host) const noexcept
    {
        return host.numSamples >= 0
            && fits (host.inputs, host.numInputs, channels32[0].size())
            && fits (host.outputs, host.numOutputs, channels32[1].size());
    }

    // Points `data`, a copy of `host`, at `length` samples of the host's block from `start`.
    void pointAt (Vst::ProcessData& data, const Vst::ProcessData& host, int64 start, Steinberg::int32 length,
                  bool doublePrecision) noexcept
    {
        data.inputs = buses[0].data();
        data.outputs = buses[1].data();
        data.numInputs = copy (host.inputs, host.numInputs, 0, start, doublePrecision);
        data.numOutputs = copy (host.outputs, host.numOutputs, 1, start, doublePrecision);
        data.numSamples = length;
    }

private:
    static constexpr size_t maxBuses = 16, maxChannels = 128;

    static Steinberg::int32 count (const Vst::AudioBusBuffers* buses, Steinberg::int32 numBuses) noexcept
    {
        return buses == nullptr ? 0 : jmax (0, numBuses);
    }

    bool fits (const Vst::AudioBusBuffers* hostBuses, Steinberg::int32 numBuses, size_t channelRoom) const noexcept
    {
        const auto n = count (hostBuses, numBuses);

        if ((size_t) n > maxBuses)
            return false;

        size_t channels = 0;

        for (Steinberg::int32 i = 0; i < n; ++i)
            channels += (size_t) jmax (0, hostBuses[i].numChannels);

        return channels <= channelRoom;
    }

    Steinberg::int32 copy (const Vst::AudioBusBuffers* hostBuses, Steinberg::int32 numBuses, size_t direction,
                           int64 start, bool doublePrecision) noexcept
    {
        const auto n = count (hostBuses, numBuses);
        size_t next = 0;

        for (Steinberg::int32 i = 0; i < n; ++i)
        {
            const auto& from = hostBuses[i];
            auto& to = buses[direction][(size_t) i];
            to.numChannels = jmax (0, from.numChannels);
            to.silenceFlags = from.silenceFlags;

            if (doublePrecision)
                to.channelBuffers64 = from.channelBuffers64 == nullptr
                                    ? nullptr
                                    : moved (from.channelBuffers64, to.numChannels, start, channels64[direction], next);
            else
                to.channelBuffers32 = from.channelBuffers32 == nullptr
                                    ? nullptr
                                    : moved (from.channelBuffers32, to.numChannels, start, channels32[direction], next);
        }

        return n;
    }

    template <typename Sample, typename Room>
    static Sample** moved (Sample** channels, Steinberg::int32 numChannels, int64 start, Room& room, size_t& next) noexcept
    {
        auto** first = room.data() + next;

        for (Steinberg::int32 c = 0; c < numChannels; ++c)
            room[next++] = channels[c] == nullptr ? nullptr : channels[c] + start;

        return first;
    }

    std::array<std::array<Vst::AudioBusBuffers, maxBuses>, 2> buses {};
    std::array<std::array<Vst::Sample32*, maxChannels>, 2> channels32 {};
    std::array<std::array<Vst::Sample64*, maxChannels>, 2> channels64 {};
};

//==============================================================================
class JuceVST3Component : public Vst::IComponent,
]==]
    "the host's block read as it came: null bus arrays, negative counts, long blocks")

_braxo_patch_juce_file(${_wrapper}
[==[
    ClientBufferMapper bufferMapper;
]==]
[==[
    ClientBufferMapper bufferMapper;
    HostBlockView hostBlock; // patched: see process()
]==]
    "the host's block read as it came: the view's place")

_braxo_patch_juce_file(${_wrapper}
[==[
    tresult PLUGIN_API process (Vst::ProcessData& data) override
    {
        if (pluginInstance == nullptr)
            return kResultFalse;
]==]
[==[
    tresult PLUGIN_API process (Vst::ProcessData& hostData) override
    {
        if (pluginInstance == nullptr)
            return kResultFalse;

        // patched: the block as read through the checked view
        if (! hostBlock.fits (hostData))
            return kInvalidArgument;

        const auto doublePrecision = processSetup.symbolicSampleSize == Vst::kSample64;
        auto data = hostData;
        hostBlock.pointAt (data, hostData, 0, hostData.numSamples, doublePrecision);
]==]
    "the host's block read as it came: process() reads the view")

_braxo_patch_juce_file(${_wrapper}
[==[
        if (data.numSamples != 0 || data.numInputs != 0 || data.numOutputs != 0)
        {
            if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);
            else jassertfalse;
        }
]==]
[==[
        if (data.numSamples != 0 || data.numInputs != 0 || data.numOutputs != 0)
        {
            // patched: in pieces of at most the announced size
            const auto pieceSize = (int64) jmax ((Steinberg::int32) 1, processSetup.maxSamplesPerBlock);
            int64 start = 0;

            do
            {
                if (hostData.numSamples > pieceSize)
                    hostBlock.pointAt (data, hostData, start,
                                       (Steinberg::int32) jmin (pieceSize, (int64) hostData.numSamples - start),
                                       doublePrecision);

                if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
                else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);
                else jassertfalse;

                start += pieceSize;
            }
            while (start < hostData.numSamples);
        }
]==]
    "the host's block read as it came: blocks longer than announced")

# setBusArrangements read its arrangement arrays for every count the host gave, also when an array
# was null: an array that is missing under a count is refused as the call's invalid argument.
_braxo_patch_juce_file(${_wrapper}
[==[
        if (numIns > numInputBuses || numOuts > numOutputBuses)
            return false;
]==]
[==[
        if (numIns > numInputBuses || numOuts > numOutputBuses)
            return false;

        // patched: no array under a count
        if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
            return kInvalidArgument;
]==]
    "a null speaker arrangement array read under a count")

# The factory read its class list at whatever index a host asked for: an index past the end (a
# host's loop off by one) read past the list. An index out of range is refused.
_braxo_patch_juce_file(${_wrapper}
[==[
            zerostruct (*info);

            if (auto& entry = classes[(size_t) index])
]==]
[==[
            zerostruct (*info);

            if (! isPositiveAndBelow (index, countClasses())) // patched: no index past the list
                return kInvalidArgument;

            if (auto& entry = classes[(size_t) index])
]==]
    "a factory class index out of range read past the list")

_braxo_patch_juce_file(${_wrapper}
[==[
        if (info != nullptr)
        {
            if (auto& entry = classes[(size_t) index])
            {
                memcpy (info, &entry->infoW, sizeof (PClassInfoW));
]==]
[==[
        if (info != nullptr && isPositiveAndBelow (index, countClasses())) // patched: no index past the list
        {
            if (auto& entry = classes[(size_t) index])
            {
                memcpy (info, &entry->infoW, sizeof (PClassInfoW));
]==]
    "a factory class index out of range read past the list (Unicode)")

# The program parameter turned its normalised value into a program number with a float-to-int
# conversion that is undefined for NaN and for values far out of range (normalizedParamToPlain
# asked with either). The value is clamped into 0..1 first, NaN taken as the first program.
_braxo_patch_juce_file(${_wrapper}
[==[
        Steinberg::int32 getProgramValueFromNormalised (Vst::ParamValue v) const
        {
            return jmin (info.stepCount, (Steinberg::int32) (v * (info.stepCount + 1)));
        }
]==]
[==[
        Steinberg::int32 getProgramValueFromNormalised (Vst::ParamValue v) const
        {
            // patched: defined for any value a host passes
            const auto clamped = std::isfinite (v) ? jlimit (0.0, 1.0, v) : 0.0;
            return jmin (info.stepCount, (Steinberg::int32) (clamped * (info.stepCount + 1)));
        }
]==]
    "a program value out of range converted to an int")

# The component's notify read a message's attributes through a null pointer when a message came
# without them.
_braxo_patch_juce_file(${_wrapper}
[==[
            if (message->getAttributes()->getInt ("JuceVST3EditController", value) == kResultTrue)
]==]
[==[
            auto* attributes = message->getAttributes(); // patched: a message may carry none

            if (attributes != nullptr && attributes->getInt ("JuceVST3EditController", value) == kResultTrue)
]==]
    "a message without attributes read through a null pointer")

# The client's wrapper targets compile every source from the copy.
foreach(wrapper juce_audio_plugin_client_VST3 juce_audio_plugin_client_utils)
    get_target_property(sources ${wrapper} INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/juce_audio_plugin_client/"
                                   "${BRAXO_PATCHED_JUCE_DIR}/juce_audio_plugin_client/")
    set_target_properties(${wrapper} PROPERTIES INTERFACE_SOURCES "${sources}")
endforeach()

# For each module's targets: the patched header comes before JUCE's own.
function(braxo_use_patched_plugin_client target)
    target_include_directories(${target} BEFORE PRIVATE "${BRAXO_PATCHED_JUCE_DIR}")
endfunction()
