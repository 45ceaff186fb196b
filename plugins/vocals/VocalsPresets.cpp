/*
 * Holds the factory presets in one table built on first use, and turns a preset into the id-value
 * pairs the processor applies, with switches and choice indices converted to floats.
 */
#include "VocalsPresets.h"

namespace bvox
{
// Each row's values follow the field order of VocalsPreset; e.g. Radio Lo-Fi's highMode 1 gives
// the 4.5 kHz PRESENCE bell and pushMode 2 the AGGRO character at -30 dB and 20:1.
const std::vector<VocalsPreset>& factoryPresets()
{
    // name, loCut, hiCut, low, lowFreq, lowShelf, mid, midTone, high, highMode (0 AIR, 1 PRESENCE,
    // 2 BRIGHT), deEss, control, push, pushMode (0 SMOOTH, 1 PUNCH, 2 AGGRO), saturate,
    // satMode (0 TAPE, 1 TUBE, 2 EDGE), output, limit
    static const std::vector<VocalsPreset> presets {
        { "Default",        20.0f,  20000.0f, 0.0f,  200.0f, false, 0.0f,  1000.0f, 0.0f, 0, 0.0f,  0.0f,  0.0f,  0, 0.0f,  0, 0.0f,  0.0f },
        { "Pop Lead",       90.0f,  20000.0f, -1.5f, 250.0f, false, -1.0f, 450.0f,  3.0f, 0, 0.45f, 0.45f, 0.3f,  0, 0.15f, 1, 0.0f,  2.0f },
        { "Rock Scream",    110.0f, 16000.0f, -2.0f, 300.0f, false, 2.0f,  1500.0f, 2.0f, 1, 0.5f,  0.55f, 0.45f, 2, 0.3f,  2, 0.0f,  2.5f },
        { "Rap Upfront",    80.0f,  18000.0f, 1.5f,  150.0f, true,  -2.0f, 400.0f,  2.5f, 2, 0.4f,  0.55f, 0.4f,  1, 0.2f,  0, 0.0f,  3.0f },
        { "Soft Ballad",    80.0f,  20000.0f, 1.0f,  180.0f, true,  -1.5f, 350.0f,  2.0f, 0, 0.35f, 0.4f,  0.15f, 0, 0.1f,  1, 0.0f,  1.0f },
        { "Backing Vocals", 150.0f, 14000.0f, -3.0f, 250.0f, true,  -2.0f, 500.0f,  1.5f, 0, 0.55f, 0.55f, 0.2f,  0, 0.1f,  0, -3.0f, 1.0f },
        { "Podcast Voice",  80.0f,  16000.0f, 1.0f,  150.0f, true,  -2.0f, 350.0f,  1.5f, 1, 0.4f,  0.6f,  0.25f, 0, 0.05f, 0, 0.0f,  3.0f },
        { "Radio Lo-Fi",    400.0f, 5000.0f,  0.0f,  200.0f, false, 5.0f,  1200.0f, 0.0f, 1, 0.2f,  0.5f,  0.5f,  2, 0.45f, 2, 0.0f,  2.0f },
    };
    return presets;
}

// Leaves out input and oversampling, which presets do not set; loCut comes before hiCut, as in
// createParameterLayout.
std::array<ParameterValue, 17> parameterValues (const VocalsPreset& preset)
{
    // Booleans become 1 or 0 and choice indices plain floats, e.g. pushMode 2 becomes 2.0.
    return { {
        { "loCut", preset.loCut },
        { "hiCut", preset.hiCut },
        { "low", preset.low },
        { "lowFreq", preset.lowFreq },
        { "lowShelf", preset.lowShelf ? 1.0f : 0.0f },
        { "mid", preset.mid },
        { "midTone", preset.midTone },
        { "high", preset.high },
        { "highMode", (float) preset.highMode },
        { "deEss", preset.deEss },
        { "control", preset.control },
        { "push", preset.push },
        { "pushMode", (float) preset.pushMode },
        { "saturate", preset.saturate },
        { "satMode", (float) preset.satMode },
        { "output", preset.output },
        { "limit", preset.limit },
    } };
}
} // namespace bvox
