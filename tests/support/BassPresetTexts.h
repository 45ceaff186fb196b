#pragma once

// What a host shows for each bass factory preset: the program name and the value text of every
// parameter a preset sets, in host order. Written out by hand from the preset table, so a test
// that compares against it checks the table, the ranges and the value texts together.

namespace bass_presets
{
inline constexpr const char* parameterNames[20] {
    "Amp Type", "Amp Gain", "Amp Mix", "Hi Cut", "Lo Cut", "Low", "Low Freq", "Low Comp", "Low Mid", "Low Mid Freq",
    "Low Mid Comp", "Mid", "Mid Tone", "Bright", "Compress", "Enhance", "Saturate", "Saturate Mode", "Output", "Limit"
};

struct PresetTexts
{
    const char* name;
    const char* texts[20];
};

inline constexpr PresetTexts presets[8] {
    { "Default", { "CLEAN", "30%", "0%", "OFF", "OFF", "0.0 dB", "100 Hz", "0%", "0.0 dB", "400 Hz",
                   "0%", "0.0 dB", "1.00 kHz", "Off", "0%", "0%", "0%", "SMOOTH", "0.0 dB", "0.0 dB" } },
    { "Clean DI Polish", { "CLEAN", "30%", "0%", "14.0 kHz", "30 Hz", "+2.0 dB", "90 Hz", "30%", "-2.0 dB", "300 Hz",
                           "20%", "0.0 dB", "1.00 kHz", "Off", "35%", "20%", "15%", "SMOOTH", "0.0 dB", "+2.0 dB" } },
    { "Fingerstyle Warm", { "WARM", "30%", "40%", "8.00 kHz", "30 Hz", "+3.0 dB", "90 Hz", "30%", "-3.0 dB", "250 Hz",
                            "20%", "-1.0 dB", "800 Hz", "Off", "40%", "25%", "25%", "WARM", "0.0 dB", "+2.0 dB" } },
    { "Pick Rock", { "CRUNCH", "45%", "50%", "12.0 kHz", "35 Hz", "+2.0 dB", "100 Hz", "40%", "-3.0 dB", "400 Hz",
                     "20%", "+3.0 dB", "1.20 kHz", "On", "45%", "15%", "20%", "SMOOTH", "0.0 dB", "+3.0 dB" } },
    { "Metal Grind", { "DISTORTION", "60%", "55%", "9.00 kHz", "35 Hz", "+3.0 dB", "80 Hz", "50%", "-4.0 dB", "500 Hz",
                       "30%", "+4.0 dB", "1.50 kHz", "On", "50%", "20%", "20%", "SMOOTH", "0.0 dB", "+4.0 dB" } },
    { "Fuzz Wall", { "FUZZ", "50%", "40%", "6.00 kHz", "30 Hz", "+2.0 dB", "100 Hz", "40%", "-2.0 dB", "350 Hz",
                     "20%", "+2.0 dB", "900 Hz", "Off", "40%", "10%", "30%", "HARD", "0.0 dB", "+3.0 dB" } },
    { "Slap Bright", { "CLEAN", "30%", "0%", "16.0 kHz", "30 Hz", "+2.0 dB", "80 Hz", "30%", "-4.0 dB", "350 Hz",
                       "30%", "+2.0 dB", "2.50 kHz", "On", "55%", "10%", "10%", "SMOOTH", "0.0 dB", "+3.0 dB" } },
    { "Sub Synth", { "CLEAN", "30%", "0%", "6.00 kHz", "OFF", "+3.0 dB", "60 Hz", "50%", "-2.0 dB", "200 Hz",
                     "20%", "0.0 dB", "1.00 kHz", "Off", "40%", "50%", "25%", "WARM", "0.0 dB", "+3.0 dB" } },
};
} // namespace bass_presets
