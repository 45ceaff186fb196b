#pragma once

// What a host shows for each guitars factory preset: the program name and the value text of
// every parameter a preset sets, in host order. Written out by hand from the preset table, so a
// test that compares against it checks the table, the ranges and the value texts together.

namespace guitars_presets
{
inline constexpr int numTexts = 16;

inline constexpr const char* parameterNames[numTexts] {
    "Hi Cut", "Lo Cut", "Low", "Low Freq", "Low Shelf", "Mid", "Mid Tone", "High", "High Presence", "De-Harsh",
    "Chug Control", "Compress", "Saturate", "Saturate Mode", "Output", "Limit"
};

struct PresetTexts
{
    const char* name;
    const char* texts[numTexts];
};

inline constexpr PresetTexts presets[8] {
    { "Default", { "OFF", "OFF", "0.0 dB", "120 Hz", "Off", "0.0 dB", "1.00 kHz", "0.0 dB", "Off", "0%",
                   "0%", "0%", "0%", "TAPE", "0.0 dB", "0.0 dB" } },
    { "Rhythm Metal Tight", { "11.0 kHz", "90 Hz", "+1.5 dB", "110 Hz", "Off", "-3.0 dB", "500 Hz", "+1.5 dB", "On", "40%",
                              "45%", "30%", "15%", "TAPE", "0.0 dB", "+2.0 dB" } },
    { "Djent Chug", { "10.0 kHz", "100 Hz", "+2.0 dB", "100 Hz", "Off", "-4.0 dB", "450 Hz", "+2.0 dB", "On", "50%",
                      "65%", "40%", "20%", "INFLATE", "0.0 dB", "+1.5 dB" } },
    { "Crunch Rock", { "12.0 kHz", "80 Hz", "+1.0 dB", "140 Hz", "On", "-1.5 dB", "700 Hz", "+1.0 dB", "On", "25%",
                       "20%", "30%", "20%", "TUBE", "0.0 dB", "+1.5 dB" } },
    { "Lead Smooth", { "9.00 kHz", "120 Hz", "0.0 dB", "150 Hz", "Off", "+2.5 dB", "1.10 kHz", "+1.0 dB", "Off", "50%",
                       "0%", "35%", "25%", "TUBE", "0.0 dB", "+1.5 dB" } },
    { "Clean Sparkle", { "18.0 kHz", "70 Hz", "-1.0 dB", "200 Hz", "On", "-1.5 dB", "450 Hz", "+3.0 dB", "Off", "15%",
                         "0%", "30%", "10%", "TAPE", "0.0 dB", "+1.0 dB" } },
    { "Acoustic Polish", { "18.0 kHz", "80 Hz", "-2.0 dB", "200 Hz", "On", "-2.0 dB", "350 Hz", "+2.0 dB", "Off", "20%",
                           "0%", "25%", "10%", "TAPE", "0.0 dB", "+1.0 dB" } },
    { "Wall of Fuzz", { "8.00 kHz", "90 Hz", "+2.0 dB", "120 Hz", "On", "+1.5 dB", "900 Hz", "0.0 dB", "Off", "60%",
                        "30%", "45%", "30%", "INFLATE", "0.0 dB", "+1.5 dB" } },
};
} // namespace guitars_presets
