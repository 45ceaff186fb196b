/*
 * Describes the BRAXO VOCALS module entirely as static data on one struct and hands that struct,
 * as a type, to the typed ProgramModuleHostTest suite. One more test, of this module alone, types
 * value texts near the ends of some ranges and checks what the host then shows.
 */
#include "ProgramModuleHost.h"
#include "VocalsPresetTexts.h"

namespace
{
// Every member is static, so the typed suite can read them through the type alone, without an
// instance.
struct VocalsModule
{
    static inline const juce::String bundle = BRAXOVOCALS_BUNDLE;
    static constexpr host::ModuleIdentity identity { "BRAXO VOCALS", "1.1.0", "Fx|Dynamics|EQ", "Lumenfold BRAXO VOCALS.vst3" };
    static constexpr const char* hostedName = "BRAXO VOCALS";

    // Host order, exactly as a host lists them.
    static constexpr host::ParameterRow parameters[] {
        // Each written-out row gives a name, a unit and four value texts. The helper rows and the
        // shared output, limit and oversampling rows are ParameterRow values of the same kind, for
        // the common kinds of parameter.
        host::decibelRow ("Input"),
        { "Low Cut", "Hz", "OFF", "OFF", "100 Hz", "500 Hz" },
        { "High Cut", "Hz", "OFF", "2.00 kHz", "9.00 kHz", "OFF" },
        host::decibelRow ("Low"),
        { "Low Freq", "Hz", "200 Hz", "60 Hz", "200 Hz", "600 Hz" },
        host::switchRow ("Low Shelf"),
        host::decibelRow ("Mid"),
        { "Mid Tone", "Hz", "1.00 kHz", "200 Hz", "1.00 kHz", "5.00 kHz" },
        host::decibelRow ("High"),
        { "High Mode", "", "AIR", "AIR", "PRESENCE", "BRIGHT" },
        host::amountRow ("De-Ess"),
        host::amountRow ("Control"),
        host::amountRow ("Push"),
        { "Push Mode", "", "SMOOTH", "SMOOTH", "PUNCH", "AGGRO" },
        host::amountRow ("Saturate"),
        { "Saturate Mode", "", "TAPE", "TAPE", "TUBE", "EDGE" },
        host::outputRow,
        host::limitRow,
        host::oversamplingRow,
    };

    // These are references to the preset tables, so the suite reads exactly the names and texts
    // defined with the vocals presets.
    static constexpr const auto& presets = vocals_presets::presets;
    static constexpr const auto& presetParameterNames = vocals_presets::parameterNames;

    static constexpr const auto& latencies = host::saturatorOversamplerLatencies;

    // Push is one of the amount rows above, so this name matches a listed parameter.
    static constexpr const char* editedParameter = "Push";
    static constexpr const char* otherStateType = "BraxoBass";
    static constexpr int bypassLatency = 78;
};

using namespace host;
// Registers every test of the ProgramModuleHostTest pattern once, with VocalsModule as its type.
INSTANTIATE_TYPED_TEST_SUITE_P (Vocals, ProgramModuleHostTest, VocalsModule);

// Texts between the ends, through the host's own parsing.
TEST (VocalsModule, ValueTextsAtTheirBoundaries)
{
    auto plugin = host::load (VocalsModule::bundle);
    ASSERT_NE (plugin, nullptr);
    // Each entry is a parameter name, a text typed as a host would, and the text the value must
    // then show. For example, "21" on Low Cut must show "21 Hz", and "0.45" on De-Ess must show
    // "45%".
    host::expectTypedValuesShowAs (*plugin, {
        { "Low Cut", "21", "21 Hz" }, { "High Cut", "19998", "20.0 kHz" }, { "De-Ess", "0.45", "45%" },
        { "Input", "3", "+3.0 dB" }, { "Limit", "2", "+2.0 dB" },
    });
}
} // namespace
