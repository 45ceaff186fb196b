/*
 * Converts between a hosted instance's full state and the plug-in's own component bytes. The host
 * state is JUCE binary XML, with a "VST3PluginState" element whose "IComponent" child holds the
 * component bytes in base64. componentState and setComponentState unwrap and wrap that layer. The
 * savedValues overloads then read the plug-in's XML, its root attributes and one child per
 * parameter, from those bytes.
 */
#include "ComponentState.h"
#include "PluginHost.h"

namespace host
{
juce::MemoryBlock componentState (juce::AudioPluginInstance& instance)
{
    const auto state = saveState (instance);
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    juce::MemoryBlock component;
    // Any failure to parse, or a missing "IComponent" child, returns an empty block rather than an
    // error.
    if (wrapper != nullptr)
        if (auto* element = wrapper->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentBytes)
{
    juce::XmlElement wrapper ("VST3PluginState");
    // Only the component part is written. The restored host state carries nothing else from the
    // wrapper.
    wrapper.createNewChildElement ("IComponent")->addTextElement (componentBytes.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (wrapper, state);
    restoreState (instance, state);
}

namespace
{
std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& componentBytes)
{
    // This expects the same binary XML framing that copyXmlToBinary writes. Any other bytes give
    // null.
    return juce::AudioProcessor::getXmlFromBinary (componentBytes.getData(), (int) componentBytes.getSize());
}
} // namespace

std::unique_ptr<juce::XmlElement> componentXml (juce::AudioPluginInstance& instance)
{
    return xmlOf (componentState (instance));
}

std::map<juce::String, juce::String> savedValues (juce::AudioPluginInstance& instance)
{
    return savedValues (componentState (instance));
}

std::map<juce::String, juce::String> savedValues (const juce::MemoryBlock& componentBytes)
{
    std::map<juce::String, juce::String> values;
    if (const auto xml = xmlOf (componentBytes))
    {
        // Once the XML parses, "preset" is always a key. It holds an empty string when the
        // attribute is missing.
        values["preset"] = xml->getStringAttribute ("preset");
        for (auto* param : xml->getChildIterator())
            values[param->getStringAttribute ("id")] = param->getStringAttribute ("value");
    }
    return values;
}
} // namespace host
