#pragma once

// What a host shows for each vocals factory preset: the program name and the value text of every
// parameter a preset sets, in host order. Written out by hand from the preset table, so a test
// that compares against it checks the table, the ranges and the value texts together.

namespace vocals_presets
{
inline constexpr int numTexts = 17;

inline constexpr const char* parameterNames[numTexts] {
    "Low Cut", "High Cut", "Low", "Low Freq", "Low Shelf", "Mid", "Mid Tone", "High", "High Mode", "De-Ess",
    "Control", "Push", "Push Mode", "Saturate", "Saturate Mode", "Output", "Limit"
};

struct PresetTexts
{
    const char* name;
    const char* texts[numTexts];
};

inline constexpr PresetTexts presets[8] {
    { "Default", { "OFF", "OFF", "0.0 dB", "200 Hz", "Off", "0.0 dB", "1.00 kHz", "0.0 dB", "AIR", "0%",
                   "0%", "0%", "SMOOTH", "0%", "TAPE", "0.0 dB", "0.0 dB" } },
    { "Pop Lead", { "90 Hz", "OFF", "-1.5 dB", "250 Hz", "Off", "-1.0 dB", "450 Hz", "+3.0 dB", "AIR", "45%",
                    "45%", "30%", "SMOOTH", "15%", "TUBE", "0.0 dB", "+2.0 dB" } },
    { "Rock Scream", { "110 Hz", "16.0 kHz", "-2.0 dB", "300 Hz", "Off", "+2.0 dB", "1.50 kHz", "+2.0 dB", "PRESENCE", "50%",
                       "55%", "45%", "AGGRO", "30%", "EDGE", "0.0 dB", "+2.5 dB" } },
    { "Rap Upfront", { "80 Hz", "18.0 kHz", "+1.5 dB", "150 Hz", "On", "-2.0 dB", "400 Hz", "+2.5 dB", "BRIGHT", "40%",
                       "55%", "40%", "PUNCH", "20%", "TAPE", "0.0 dB", "+3.0 dB" } },
    { "Soft Ballad", { "80 Hz", "OFF", "+1.0 dB", "180 Hz", "On", "-1.5 dB", "350 Hz", "+2.0 dB", "AIR", "35%",
                       "40%", "15%", "SMOOTH", "10%", "TUBE", "0.0 dB", "+1.0 dB" } },
    { "Backing Vocals", { "150 Hz", "14.0 kHz", "-3.0 dB", "250 Hz", "On", "-2.0 dB", "500 Hz", "+1.5 dB", "AIR", "55%",
                          "55%", "20%", "SMOOTH", "10%", "TAPE", "-3.0 dB", "+1.0 dB" } },
    { "Podcast Voice", { "80 Hz", "16.0 kHz", "+1.0 dB", "150 Hz", "On", "-2.0 dB", "350 Hz", "+1.5 dB", "PRESENCE", "40%",
                         "60%", "25%", "SMOOTH", "5%", "TAPE", "0.0 dB", "+3.0 dB" } },
    { "Radio Lo-Fi", { "400 Hz", "5.00 kHz", "0.0 dB", "200 Hz", "Off", "+5.0 dB", "1.20 kHz", "0.0 dB", "PRESENCE", "20%",
                       "50%", "50%", "AGGRO", "45%", "EDGE", "0.0 dB", "+2.0 dB" } },
};
} // namespace vocals_presets
