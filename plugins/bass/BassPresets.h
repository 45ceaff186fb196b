#pragma once

#include "params/ParameterValue.h"

#include <array>
#include <vector>

namespace bbass
{
// One factory preset. It sets every parameter but "oversampling".
struct BassPreset
{
    const char* name;
    int ampType;
    float input;
    float ampMix;
    float hiCut;
    float loCut;
    float low;
    float lowComp;
    float lowMid;
    float lowMidFreq;
    float lowMidComp;
    float mid;
    float midTone;
    bool bright;
    float compress;
    float enhance;
    float saturate;
    int satMode;
    float output;
    float limit;
    float lowFreq;
};

// The eight factory presets; index = host program number.
const std::vector<BassPreset>& factoryPresets();

// The values a preset sets, in the host's parameter order.
std::array<ParameterValue, 20> parameterValues (const BassPreset& preset);
} // namespace bbass
