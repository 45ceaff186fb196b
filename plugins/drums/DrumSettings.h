#pragma once

namespace braxo
{
// One block's parameter values; the processing blocks read these, never the parameters.
struct DrumSettings
{
    int drum = 0;
    float lowCut = 20.0f;
    float highCut = 22000.0f;
    float mid = 0.0f;
    float midFreq = 800.0f;
    float tight = 0.0f;
    float tightFreq = 100.0f;
    float smooth = 0.0f;
    float smoothFreq = 6000.0f;
    float comp = 0.0f;
    bool slam = false;
    float drive = 0.0f;
    float clip = 0.0f;
    float output = 0.0f;
    bool phase = false;
};
} // namespace braxo
