/*
 * Holds the eight factory presets and converts a preset into the list of parameter values it sets.
 * Each preset row follows the field order of GuitarPreset. parameterValues maps those fields to
 * ids in host order and skips input and oversampling, which no preset sets.
 */
#include "GuitarsPresets.h"

namespace bgtr
{
const std::vector<GuitarPreset>& factoryPresets()
{
    // name, hiCut, loCut, low, lowFreq, lowShelf, mid, midTone, high, highPres, deHarsh, chug,
    // compress, saturate, satMode (0 TAPE, 1 TUBE, 2 INFLATE), output, limit
    static const std::vector<GuitarPreset> presets {
        { "Default",            20000.0f, 20.0f,  0.0f,  120.0f, false, 0.0f,  1000.0f, 0.0f, false, 0.0f,  0.0f,  0.0f,  0.0f,  0, 0.0f, 0.0f },
        { "Rhythm Metal Tight", 11000.0f, 90.0f,  1.5f,  110.0f, false, -3.0f, 500.0f,  1.5f, true,  0.4f,  0.45f, 0.3f,  0.15f, 0, 0.0f, 2.0f },
        { "Djent Chug",         10000.0f, 100.0f, 2.0f,  100.0f, false, -4.0f, 450.0f,  2.0f, true,  0.5f,  0.65f, 0.4f,  0.2f,  2, 0.0f, 1.5f },
        { "Crunch Rock",        12000.0f, 80.0f,  1.0f,  140.0f, true,  -1.5f, 700.0f,  1.0f, true,  0.25f, 0.2f,  0.3f,  0.2f,  1, 0.0f, 1.5f },
        { "Lead Smooth",        9000.0f,  120.0f, 0.0f,  150.0f, false, 2.5f,  1100.0f, 1.0f, false, 0.5f,  0.0f,  0.35f, 0.25f, 1, 0.0f, 1.5f },
        { "Clean Sparkle",      18000.0f, 70.0f,  -1.0f, 200.0f, true,  -1.5f, 450.0f,  3.0f, false, 0.15f, 0.0f,  0.3f,  0.1f,  0, 0.0f, 1.0f },
        { "Acoustic Polish",    18000.0f, 80.0f,  -2.0f, 200.0f, true,  -2.0f, 350.0f,  2.0f, false, 0.2f,  0.0f,  0.25f, 0.1f,  0, 0.0f, 1.0f },
        { "Wall of Fuzz",       8000.0f,  90.0f,  2.0f,  120.0f, true,  1.5f,  900.0f,  0.0f, false, 0.6f,  0.3f,  0.45f, 0.3f,  2, 0.0f, 1.5f },
    };
    return presets;
}

// The size 16 is the 18 parameter ids minus input and oversampling.
std::array<ParameterValue, 16> parameterValues (const GuitarPreset& preset)
{
    // Bools become 1 or 0 and satMode becomes its index as a float, so every value is a float; the
    // entries follow parameterIds' order.
    return { {
        { "hiCut", preset.hiCut },
        { "loCut", preset.loCut },
        { "low", preset.low },
        { "lowFreq", preset.lowFreq },
        { "lowShelf", preset.lowShelf ? 1.0f : 0.0f },
        { "mid", preset.mid },
        { "midTone", preset.midTone },
        { "high", preset.high },
        { "highPres", preset.highPres ? 1.0f : 0.0f },
        { "deHarsh", preset.deHarsh },
        { "chug", preset.chug },
        { "compress", preset.compress },
        { "saturate", preset.saturate },
        { "satMode", (float) preset.satMode },
        { "output", preset.output },
        { "limit", preset.limit },
    } };
}
} // namespace bgtr
