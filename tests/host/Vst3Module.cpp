/*
 * Loads a built VST3 bundle's Linux library by hand and drives its audio effect through the SDK
 * interfaces. Vst3Module opens the library, runs ModuleEntry and takes the factory, then undoes
 * those in reverse. Vst3Instance uses that factory to create and initialise the component and its
 * controller, connect them and activate every audio bus. setup, activate and stop move the
 * instance in and out of processing, while process and render play audio through it in place. The
 * module must outlive every instance made from it, because dlclose unloads the code those
 * instances run.
 */
#include "Vst3Module.h"
#include "MemoryBStream.h"
#include "Vst3ProcessData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

namespace host
{
using namespace Steinberg;

Vst3Module::Vst3Module (const juce::String& bundlePath)
{
    const juce::File bundle (bundlePath);
    // For example, ".../X.vst3" maps to ".../X.vst3/Contents/x86_64-linux/X.so".
    const auto so = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    // RTLD_NOW resolves every symbol now, so a missing one fails here with a message. RTLD_LOCAL
    // keeps the module's symbols from clashing with those of another loaded module.
    library = dlopen (so.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        error = dlerror();
        return;
    }

    // A Linux module may need its entry call before anything else, the factory included.
    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*)();
    const auto entry = reinterpret_cast<Entry> (dlsym (library, "ModuleEntry"));
    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));
    if (entry == nullptr || getFactory == nullptr)
    {
        error = "no ModuleEntry or GetPluginFactory in " + so.getFullPathName();
        return;
    }
    // Recorded so that the destructor calls ModuleExit only after a successful ModuleEntry.
    entered = entry (library);
    if (! entered)
    {
        error = "ModuleEntry failed";
        return;
    }
    // isLoaded is true only when this succeeds.
    factory = getFactory();
    if (factory == nullptr)
        error = "no factory";
}

Vst3Module::~Vst3Module()
{
    // Order matters: release runs code inside the library, so it comes before ModuleExit and
    // dlclose.
    if (factory != nullptr)
        factory->release();
    if (entered)
        if (const auto exit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
            exit();
    if (library != nullptr)
        dlclose (library);
}

namespace
{
// On success, queryInterface adds a reference that the caller owns; the destructor gives it back
// through releaseAndClear.
template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (result);
}

template <typename Interface>
void releaseAndClear (Interface*& object)
{
    if (object != nullptr)
        object->release();
    // Cleared so that a second call, or a later check against null, is harmless.
    object = nullptr;
}
} // namespace

Vst3Instance::Vst3Instance (const Vst3Module& module)
{
    auto* factory = module.factory;
    if (factory == nullptr)
        return;

    // Takes the first class whose category is an audio effect; the loop stops once a component
    // exists.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info {};
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
    }
    // On failure, componentInitialised stays false, so the destructor releases without terminate.
    // isReady also stays false, because controller is still null.
    if (component == nullptr || component->initialize (&hostApplication) != kResultOk)
        return;
    componentInitialised = true;

    processor = queryFrom<Vst::IAudioProcessor> (component);
    TUID controllerClass {};
    if (processor == nullptr || component->getControllerClassId (controllerClass) != kResultOk)
        return;

    // Held locally and stored in controller only at the end, so isReady is true only when every
    // step before has succeeded.
    Vst::IEditController* created = nullptr;
    factory->createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&created));
    if (created == nullptr)
        return;
    if (created->initialize (&hostApplication) != kResultOk)
    {
        created->release();
        return;
    }
    controllerInitialised = true;

    componentConnection = queryFrom<Vst::IConnectionPoint> (component);
    controllerConnection = queryFrom<Vst::IConnectionPoint> (created);
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        // Connected both ways, so messages can pass in either direction; the destructor
        // disconnects before it terminates.
        componentConnection->connect (controllerConnection);
        controllerConnection->connect (componentConnection);
    }

    for (auto direction : { Vst::kInput, Vst::kOutput })
        for (int32 bus = 0; bus < component->getBusCount (Vst::kAudio, direction); ++bus)
            component->activateBus (Vst::kAudio, direction, bus, true);

    controller = created;
}

Vst3Instance::~Vst3Instance()
{
    stop();
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }
    releaseAndClear (controllerConnection);
    releaseAndClear (componentConnection);
    if (controller != nullptr && controllerInitialised)
        controller->terminate();
    releaseAndClear (controller);
    releaseAndClear (processor);
    if (component != nullptr && componentInitialised)
        component->terminate();
    releaseAndClear (component);
}

tresult Vst3Instance::setup (double sampleRate, int32 maxSamplesPerBlock)
{
    // The fields are the process mode, 32-bit float samples, the block limit and the rate. The
    // result is returned unchecked, so tests can pass bad values.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };
    return processor->setupProcessing (setup);
}

void Vst3Instance::start (double sampleRate, int32 maxSamplesPerBlock)
{
    // Non-fatal checks, so a refused setup still lets the test go on to activate.
    EXPECT_EQ (setup (sampleRate, maxSamplesPerBlock), kResultOk);
    activate();
}

void Vst3Instance::activate()
{
    EXPECT_EQ (component->setActive (true), kResultOk);
    // Set whatever setActive returns, so that stop always undoes it.
    active = true;
    EXPECT_EQ (processor->setProcessing (true), kResultOk);
}

void Vst3Instance::stop()
{
    // An instance that was never started does nothing here, which lets the destructor call stop
    // unconditionally.
    if (! active)
        return;
    // The reverse of activate: processing off, then inactive.
    processor->setProcessing (false);
    component->setActive (false);
    active = false;
}

tresult Vst3Instance::process (juce::AudioBuffer<float>& audio, Vst::IParameterChanges* changes)
{
    // In place, as hosts often do: the input bus and the output bus share their channels.
    BusOver in (audio), out (audio);
    // Null changes means no parameter changes in this call.
    auto data = processData (audio.getNumSamples(), &in.bus, &out.bus, changes);
    return processor->process (data);
}

juce::AudioBuffer<float> Vst3Instance::render (const juce::AudioBuffer<float>& input, int blockSize,
                                               const std::function<Vst::IParameterChanges* (int)>& beforeCall)
{
    juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
    juce::AudioBuffer<float> block (input.getNumChannels(), blockSize);
    for (int start = 0, call = 0; start < input.getNumSamples(); start += blockSize, ++call)
    {
        // For example, 1000 samples in blocks of 512 gives call 0 with 512 samples and call 1 with
        // 488.
        const int length = juce::jmin (blockSize, input.getNumSamples() - start);
        // The last argument avoids reallocating when the block shrinks; the samples are
        // overwritten by the copy below.
        block.setSize (input.getNumChannels(), length, false, false, true);
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            block.copyFrom (ch, 0, input, ch, start, length);
        // Runs before each process call, so controller edits it makes land between blocks.
        auto* changes = beforeCall ? beforeCall (call) : nullptr;
        EXPECT_EQ (process (block, changes), kResultTrue) << "call " << call;
        // Copied back from block, because process wrote into it in place.
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
    return output;
}

std::vector<Vst::ParameterInfo> Vst3Instance::parameters()
{
    // Each index is checked on its own, so a failure names the index that failed.
    std::vector<Vst::ParameterInfo> infos ((size_t) controller->getParameterCount());
    for (size_t i = 0; i < infos.size(); ++i)
        EXPECT_EQ (controller->getParameterInfo ((int32) i, infos[i]), kResultTrue) << i;
    return infos;
}

juce::MemoryBlock Vst3Instance::state()
{
    // The stream collects what getState writes, and its data is returned as the saved state.
    auto stream = memoryStream();
    EXPECT_EQ (component->getState (stream), kResultOk);
    return stream->data;
}
} // namespace host
