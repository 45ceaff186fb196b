#pragma once

namespace bgtr
{
// One block's parameter values; the processing blocks read these, never the parameters.
struct GuitarSettings
{
    float input = 0.0f;
    float hiCut = 20000.0f;
    float loCut = 20.0f;
    float low = 0.0f;
    float lowFreq = 120.0f;
    bool lowShelf = false;
    float mid = 0.0f;
    float midTone = 1000.0f;
    float high = 0.0f;
    bool highPres = false;
    float deHarsh = 0.0f;
    float chug = 0.0f;
    float compress = 0.0f;
    float saturate = 0.0f;
    int satMode = 0;
    float output = 0.0f;
    float limit = 0.0f;
};
} // namespace bgtr
