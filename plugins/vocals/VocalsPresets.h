#pragma once

#include "params/ParameterValue.h"

#include <array>
#include <vector>

namespace bvox
{
// One factory preset. It sets every parameter but "input" and "oversampling".
struct VocalsPreset
{
    const char* name;
    float loCut;
    float hiCut;
    float low;
    float lowFreq;
    bool lowShelf;
    float mid;
    float midTone;
    float high;
    int highMode;
    float deEss;
    float control;
    float push;
    int pushMode;
    float saturate;
    int satMode;
    float output;
    float limit;
};

// The eight factory presets; index = host program number.
const std::vector<VocalsPreset>& factoryPresets();

// The values a preset sets, in the host's parameter order.
std::array<ParameterValue, 17> parameterValues (const VocalsPreset& preset);
} // namespace bvox
