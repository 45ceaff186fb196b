#pragma once

namespace bvox
{
// One block's parameter values; the processing blocks read these, never the parameters.
struct VocalsSettings
{
    float input = 0.0f;
    float hiCut = 20000.0f;
    float loCut = 20.0f;
    float low = 0.0f;
    float lowFreq = 200.0f;
    bool lowShelf = false;
    float mid = 0.0f;
    float midTone = 1000.0f;
    float high = 0.0f;
    int highMode = 0;
    float deEss = 0.0f;
    float control = 0.0f;
    float push = 0.0f;
    int pushMode = 0;
    float saturate = 0.0f;
    int satMode = 0;
    float output = 0.0f;
    float limit = 0.0f;
};
} // namespace bvox
