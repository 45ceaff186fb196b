#pragma once

#include "params/ParameterValue.h"

#include <array>
#include <vector>

namespace bgtr
{
// One factory preset. It sets every parameter but "input" and "oversampling".
struct GuitarPreset
{
    const char* name;
    float hiCut;
    float loCut;
    float low;
    float lowFreq;
    bool lowShelf;
    float mid;
    float midTone;
    float high;
    bool highPres;
    float deHarsh;
    float chug;
    float compress;
    float saturate;
    int satMode;
    float output;
    float limit;
};

// The eight factory presets; index = host program number.
const std::vector<GuitarPreset>& factoryPresets();

// The values a preset sets, in the host's parameter order.
std::array<ParameterValue, 16> parameterValues (const GuitarPreset& preset);
} // namespace bgtr
