/*
 * Sets one preset value as a host gesture.
 */
#include "params/ParameterValue.h"

void applyParameterValue (juce::AudioProcessorValueTreeState& parameters, const ParameterValue& value)
{
    auto* parameter = parameters.getParameter (value.id);
    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    parameter->beginChangeGesture();
    // Snapping clamps and steps the real value first, so 20 on a 0..12 range becomes 12 before it
    // is normalised.
    parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value.value)));
    parameter->endChangeGesture();
}
