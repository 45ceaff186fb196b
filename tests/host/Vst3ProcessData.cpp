/*
 * Builds the pieces of a VST3 process call for tests. BusOver turns a JUCE buffer's channel
 * pointers into one AudioBusBuffers, and processData wraps such buses into a 32-bit realtime
 * ProcessData. ParameterChanges keeps one ParamValueQueue per parameter id, and each queue holds
 * its points in the order they were added. Objects are reference-counted through the SDK macros,
 * and owned() adopts the reference each new object starts with.
 */
#include "Vst3ProcessData.h"

namespace host
{
using namespace Steinberg;

BusOver::BusOver (juce::AudioBuffer<float>& audio)
    : channels (audio.getArrayOfWritePointers(), audio.getArrayOfWritePointers() + audio.getNumChannels())
{
    // channelBuffers32 points into this object's own vector, so channels must not be resized after
    // construction or the bus would point at freed storage.
    bus.numChannels = (int32) channels.size();
    // Zero marks no channel as silent.
    bus.silenceFlags = 0;
    bus.channelBuffers32 = channels.data();
}

Vst::ProcessData processData (int32 numSamples, Vst::AudioBusBuffers* inputs, Vst::AudioBusBuffers* outputs,
                              Vst::IParameterChanges* changes)
{
    // Fields not set here keep the values ProcessData's constructor gives them.
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    // A non-null pointer always counts as exactly one bus, even if it points at an array of
    // several.
    data.numInputs = inputs != nullptr ? 1 : 0;
    data.numOutputs = outputs != nullptr ? 1 : 0;
    data.inputs = inputs;
    data.outputs = outputs;
    data.inputParameterChanges = changes;
    return data;
}

ParamValueQueue::ParamValueQueue (Vst::ParamID paramId) : id (paramId)
{
    FUNKNOWN_CTOR
}

IMPLEMENT_FUNKNOWN_METHODS (ParamValueQueue, Vst::IParamValueQueue, Vst::IParamValueQueue::iid)

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    // Any index outside 0 .. count-1 is refused, and the out-parameters are left untouched.
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;
    sampleOffset = points[(size_t) index].first;
    value = points[(size_t) index].second;
    return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Points are appended unsorted and duplicate offsets are kept; the reported index is the new
    // point's position.
    index = getPointCount();
    points.emplace_back (sampleOffset, value);
    return kResultTrue;
}

ParameterChanges::ParameterChanges()
{
    FUNKNOWN_CTOR
}

IMPLEMENT_FUNKNOWN_METHODS (ParameterChanges, Vst::IParameterChanges, Vst::IParameterChanges::iid)

void ParameterChanges::add (Vst::ParamID id, Vst::ParamValue value, int32 sampleOffset)
{
    // The same variable first receives the queue's index and is then overwritten with the point's
    // index; neither is used afterwards.
    int32 index = 0;
    if (auto* queue = addParameterData (id, index))
        queue->addPoint (sampleOffset, value, index);
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    // Out-of-range indices, negatives included, give null rather than throwing.
    return index >= 0 && index < getParameterCount() ? queues[(size_t) index].get() : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // A linear search by id keeps at most one queue per parameter, so repeated adds for an id
    // share a queue.
    for (size_t i = 0; i < queues.size(); ++i)
        if (queues[i]->getParameterId() == id)
        {
            index = (int32) i;
            return queues[i].get();
        }
    // Taken before push_back, so it equals the new queue's position.
    index = getParameterCount();
    queues.push_back (owned (new ParamValueQueue (id)));
    return queues.back().get();
}

IPtr<ParameterChanges> parameterChanges()
{
    return owned (new ParameterChanges());
}
} // namespace host
