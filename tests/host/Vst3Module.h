#pragma once

// A built module driven through the VST3 interfaces themselves, without JUCE's host in between,
// for the calls JUCE's host never makes: bad values, short streams, null bus arrays, blocks longer
// than announced. Loading and the order of set-up and tear-down are those of a plain VST3 host.

#include <juce_audio_basics/juce_audio_basics.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <functional>
#include <memory>
#include <vector>

namespace host
{
// The module's library, from dlopen and ModuleEntry to its factory; unloaded in reverse.
class Vst3Module
{
public:
    explicit Vst3Module (const juce::String& bundlePath);
    ~Vst3Module();

    bool isLoaded() const { return factory != nullptr; }
    juce::String error;

    Steinberg::IPluginFactory* factory = nullptr;

private:
    void* library = nullptr;
    bool entered = false;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};

// One instance of the module's audio effect with its edit controller: created, initialised,
// connected to each other and with every audio bus active. start() sets up processing and turns
// it on; the destructor undoes all of it in reverse order.
class Vst3Instance
{
public:
    explicit Vst3Instance (const Vst3Module& module);
    ~Vst3Instance();

    bool isReady() const { return controller != nullptr; }

    Steinberg::tresult setup (double sampleRate, Steinberg::int32 maxSamplesPerBlock);
    void start (double sampleRate, Steinberg::int32 maxSamplesPerBlock); // setup, then activate
    void activate();                                                    // setActive, setProcessing
    void stop();

    // Stereo audio in place through one process call, with the given parameter changes. No
    // process context: the transport is not playing, so the controller's values reach the
    // processor at once, as when a host edits a stopped project.
    Steinberg::tresult process (juce::AudioBuffer<float>& audio, Steinberg::Vst::IParameterChanges* changes = nullptr);

    // The input played through in calls of `blockSize` samples (the last one shorter); before
    // each call `beforeCall` (call index) may act on the instance and hands the call's parameter
    // changes (or null).
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize,
                                     const std::function<Steinberg::Vst::IParameterChanges* (int)>& beforeCall = {});

    std::vector<Steinberg::Vst::ParameterInfo> parameters();
    juce::MemoryBlock state();

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;

private:
    Steinberg::Vst::HostApplication hostApplication;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    bool componentInitialised = false, controllerInitialised = false, active = false;

    JUCE_DECLARE_NON_COPYABLE (Vst3Instance)
};
} // namespace host
