/*
 * Holds the eight factory presets and turns one into the parameter values it sets. The table's
 * fields follow BassPreset's declaration order, with lowFreq last, while parameterValues lists
 * them in host order, with lowFreq right after low. Oversampling is left out, so a preset never
 * changes it.
 */
#include "BassPresets.h"

namespace bbass
{
// Built once on the first call. "Default" carries the same values as BassSettings' member
// defaults. ampType indexes ampTypeChoices and satMode indexes satModeChoices, so "Fuzz Wall" (4,
// 2) is FUZZ with HARD.
const std::vector<BassPreset>& factoryPresets()
{
    // name, ampType, input, ampMix, hiCut, loCut, low, lowComp, lowMid, lowMidFreq, lowMidComp, mid, midTone,
    // bright, compress, enhance, saturate, satMode, output, limit, lowFreq
    static const std::vector<BassPreset> presets {
        { "Default",          0, 0.3f,  0.0f,  20000.0f, 20.0f, 0.0f, 0.0f, 0.0f,  400.0f, 0.0f, 0.0f,  1000.0f,
          false, 0.0f,  0.0f,  0.0f,  0, 0.0f, 0.0f, 100.0f },
        { "Clean DI Polish",  0, 0.3f,  0.0f,  14000.0f, 30.0f, 2.0f, 0.3f, -2.0f, 300.0f, 0.2f, 0.0f,  1000.0f,
          false, 0.35f, 0.2f,  0.15f, 0, 0.0f, 2.0f, 90.0f },
        { "Fingerstyle Warm", 1, 0.3f,  0.4f,  8000.0f,  30.0f, 3.0f, 0.3f, -3.0f, 250.0f, 0.2f, -1.0f, 800.0f,
          false, 0.4f,  0.25f, 0.25f, 1, 0.0f, 2.0f, 90.0f },
        { "Pick Rock",        2, 0.45f, 0.5f,  12000.0f, 35.0f, 2.0f, 0.4f, -3.0f, 400.0f, 0.2f, 3.0f,  1200.0f,
          true,  0.45f, 0.15f, 0.2f,  0, 0.0f, 3.0f, 100.0f },
        { "Metal Grind",      3, 0.6f,  0.55f, 9000.0f,  35.0f, 3.0f, 0.5f, -4.0f, 500.0f, 0.3f, 4.0f,  1500.0f,
          true,  0.5f,  0.2f,  0.2f,  0, 0.0f, 4.0f, 80.0f },
        { "Fuzz Wall",        4, 0.5f,  0.4f,  6000.0f,  30.0f, 2.0f, 0.4f, -2.0f, 350.0f, 0.2f, 2.0f,  900.0f,
          false, 0.4f,  0.1f,  0.3f,  2, 0.0f, 3.0f, 100.0f },
        { "Slap Bright",      0, 0.3f,  0.0f,  16000.0f, 30.0f, 2.0f, 0.3f, -4.0f, 350.0f, 0.3f, 2.0f,  2500.0f,
          true,  0.55f, 0.1f,  0.1f,  0, 0.0f, 3.0f, 80.0f },
        { "Sub Synth",        0, 0.3f,  0.0f,  6000.0f,  20.0f, 3.0f, 0.5f, -2.0f, 200.0f, 0.2f, 0.0f,  1000.0f,
          false, 0.4f,  0.5f,  0.25f, 1, 0.0f, 3.0f, 60.0f },
    };
    return presets;
}

// The array size has to grow with any parameter a preset gains. The entries are plain values, not
// normalised ones; hiCut goes out as 20000, for example.
std::array<ParameterValue, 20> parameterValues (const BassPreset& preset)
{
    // The two indices go out as floats and bright as 1 or 0, the same encoding that readSettings
    // turns back with an int cast and a test above 0.5.
    return { {
        { "ampType", (float) preset.ampType },
        { "input", preset.input },
        { "ampMix", preset.ampMix },
        { "hiCut", preset.hiCut },
        { "loCut", preset.loCut },
        { "low", preset.low },
        { "lowFreq", preset.lowFreq },
        { "lowComp", preset.lowComp },
        { "lowMid", preset.lowMid },
        { "lowMidFreq", preset.lowMidFreq },
        { "lowMidComp", preset.lowMidComp },
        { "mid", preset.mid },
        { "midTone", preset.midTone },
        { "bright", preset.bright ? 1.0f : 0.0f },
        { "compress", preset.compress },
        { "enhance", preset.enhance },
        { "saturate", preset.saturate },
        { "satMode", (float) preset.satMode },
        { "output", preset.output },
        { "limit", preset.limit },
    } };
}
} // namespace bbass
