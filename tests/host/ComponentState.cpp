#include "ComponentState.h"
#include "PluginHost.h"

namespace host
{
juce::MemoryBlock componentState (juce::AudioPluginInstance& instance)
{
    const auto state = saveState (instance);
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    juce::MemoryBlock component;
    if (wrapper != nullptr)
        if (auto* element = wrapper->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentBytes)
{
    juce::XmlElement wrapper ("VST3PluginState");
    wrapper.createNewChildElement ("IComponent")->addTextElement (componentBytes.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (wrapper, state);
    restoreState (instance, state);
}

std::unique_ptr<juce::XmlElement> componentXml (juce::AudioPluginInstance& instance)
{
    const auto component = componentState (instance);
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

std::map<juce::String, juce::String> savedValues (juce::AudioPluginInstance& instance)
{
    std::map<juce::String, juce::String> values;
    if (const auto xml = componentXml (instance))
    {
        values["preset"] = xml->getStringAttribute ("preset");
        for (auto* param : xml->getChildIterator())
            values[param->getStringAttribute ("id")] = param->getStringAttribute ("value");
    }
    return values;
}
} // namespace host
