#pragma once

namespace braxo
{
// The values a drum type starts from: every parameter but "drum", "oversampling" and "phase".
struct DrumStartingPoint
{
    float lowCut;
    float highCut;
    float mid;
    float midFreq;
    float tight;
    float tightFreq;
    float smooth;
    float smoothFreq;
    float comp;
    bool slam;
    float drive;
    float clip;
    float output;
};

// By drum index; 7 and above give the BUS values.
DrumStartingPoint drumStartingPoints (unsigned int drum) noexcept;
} // namespace braxo
