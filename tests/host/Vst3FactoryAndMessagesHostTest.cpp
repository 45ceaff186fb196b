#include "HostedModules.h"
#include "Vst3Checks.h"
#include "Vst3ModuleTest.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <climits>

namespace
{
using host::HostedModule;
using namespace Steinberg;

class FactoryAndMessages : public host::Vst3ModuleTest<HostedModule>
{
};

// A host's loop over the factory's classes that runs one past the end, or starts below it, gets
// an argument error from every form of the call, and reads nothing past the class list.
TEST_P (FactoryAndMessages, ClassInfoOutsideTheListIsAnInvalidArgument)
{
    auto* factory = library.factory;
    FUnknownPtr<IPluginFactory2> factory2 (factory);
    FUnknownPtr<IPluginFactory3> factory3 (factory);
    ASSERT_TRUE (factory2 != nullptr && factory3 != nullptr);

    const auto count = factory->countClasses();
    ASSERT_GT (count, 0);

    for (const auto index : { count, count + 1, -1, INT_MIN, INT_MAX })
    {
        PClassInfo info {};
        PClassInfo2 info2 {};
        PClassInfoW infoW {};
        EXPECT_EQ (host::resultName (factory->getClassInfo (index, &info)), "kInvalidArgument") << "index " << index;
        EXPECT_EQ (host::resultName (factory2->getClassInfo2 (index, &info2)), "kInvalidArgument") << "index " << index;
        EXPECT_EQ (host::resultName (factory3->getClassInfoUnicode (index, &infoW)), "kInvalidArgument") << "index " << index;
    }

    PClassInfo2 last {};
    EXPECT_EQ (host::resultName (factory2->getClassInfo2 (count - 1, &last)), "kResultOk");
}

// A message from the host's side of the connection that carries no attribute list at all.
class MessageWithoutAttributes : public Vst::IMessage
{
public:
    MessageWithoutAttributes() { FUNKNOWN_CTOR }
    virtual ~MessageWithoutAttributes() { FUNKNOWN_DTOR }

    FIDString PLUGIN_API getMessageID() override { return "TextMessage"; }
    void PLUGIN_API setMessageID (FIDString) override {}
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return nullptr; }

    DECLARE_FUNKNOWN_METHODS
};
IMPLEMENT_FUNKNOWN_METHODS (MessageWithoutAttributes, Vst::IMessage, Vst::IMessage::iid)

// Both halves take it as a message they cannot read, and go on working.
TEST_P (FactoryAndMessages, MessagesWithoutAttributesAreHarmless)
{
    FUnknownPtr<Vst::IConnectionPoint> component (hit.component);
    FUnknownPtr<Vst::IConnectionPoint> controller (hit.controller);
    ASSERT_TRUE (component != nullptr && controller != nullptr);

    MessageWithoutAttributes message;
    component->notify (&message);
    controller->notify (&message);

    hit.start (44100.0, 512);
    auto audio = host::stereoMusicNoise (512, 44100.0);
    EXPECT_EQ (host::resultName (hit.process (audio)), "kResultOk");
    EXPECT_TRUE (host::allFinite (audio));
}

INSTANTIATE_TEST_SUITE_P (Modules, FactoryAndMessages, testing::ValuesIn (host::hostedModules()), host::moduleName);
} // namespace
