#pragma once

// Hand-made process calls: the bus buffers and parameter changes a host builds for
// IAudioProcessor::process, with any field set as a faulty host sets it.

#include <juce_audio_basics/juce_audio_basics.h>

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <vector>

namespace host
{
// One audio bus over the channels of a buffer (which must outlive it).
struct BusOver
{
    explicit BusOver (juce::AudioBuffer<float>& audio);

    std::vector<float*> channels;
    Steinberg::Vst::AudioBusBuffers bus;
};

// A 32-bit process call of `numSamples` over the given bus arrays (null for none), one bus each.
Steinberg::Vst::ProcessData processData (Steinberg::int32 numSamples, Steinberg::Vst::AudioBusBuffers* inputs,
                                         Steinberg::Vst::AudioBusBuffers* outputs,
                                         Steinberg::Vst::IParameterChanges* changes = nullptr);

// One parameter's points in a process call.
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    explicit ParamValueQueue (Steinberg::Vst::ParamID id);
    virtual ~ParamValueQueue() = default;

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return (Steinberg::int32) points.size(); }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    Steinberg::Vst::ParamID id;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};

// The parameter changes of one process call, in or out.
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    ParameterChanges();
    virtual ~ParameterChanges() = default;

    // A point at `sampleOffset`, in the parameter's queue (made when it has none yet).
    void add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset = 0);

    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) queues.size(); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    DECLARE_FUNKNOWN_METHODS

private:
    std::vector<Steinberg::IPtr<ParamValueQueue>> queues;
};

Steinberg::IPtr<ParameterChanges> parameterChanges();
} // namespace host
