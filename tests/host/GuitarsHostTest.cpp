/*
 * Describes the guitars module to the typed ProgramModuleHostTest suite through the GuitarsModule
 * traits struct: its bundle, factory identity, parameter rows in host order, preset tables,
 * latency table and a few single values, all read as static members. Two standalone tests then
 * load a fresh instance each. The first checks how typed texts read back at the edges of their
 * ranges. The second checks that typed amounts are saved in the component state as stepped values.
 */
#include "ComponentState.h"
#include "GuitarsPresetTexts.h"
#include "ProgramModuleHost.h"

namespace
{
struct GuitarsModule
{
    static inline const juce::String bundle = BRAXOGUITARS_BUNDLE;
    // The class name reads "BRAXO GUITAR" while the bundle file name ends in "GUITARS"; hostedName
    // below repeats the class name.
    static constexpr host::ModuleIdentity identity { "BRAXO GUITAR", "1.1.0", "Fx|Distortion|Dynamics|EQ", "Lumenfold BRAXO GUITARS.vst3" };
    // A hosted instance calls itself by its class name, without the maker's.
    static constexpr const char* hostedName = "BRAXO GUITAR";

    // Host order, exactly as a host lists them.
    static constexpr host::ParameterRow parameters[] {
        host::decibelRow ("Input"),
        { "Hi Cut", "Hz", "OFF", "2.00 kHz", "9.00 kHz", "OFF" },
        { "Lo Cut", "Hz", "OFF", "OFF", "90 Hz", "400 Hz" },
        host::decibelRow ("Low"),
        { "Low Freq", "Hz", "120 Hz", "60 Hz", "150 Hz", "500 Hz" },
        host::switchRow ("Low Shelf"),
        host::decibelRow ("Mid"),
        { "Mid Tone", "Hz", "1.00 kHz", "250 Hz", "1.00 kHz", "4.00 kHz" },
        host::decibelRow ("High"),
        host::switchRow ("High Presence"),
        host::amountRow ("De-Harsh"),
        host::amountRow ("Chug Control"),
        host::amountRow ("Compress"),
        host::amountRow ("Saturate"),
        { "Saturate Mode", "", "TAPE", "TAPE", "TUBE", "INFLATE" },
        host::outputRow,
        host::limitRow,
        host::oversamplingRow,
    };

    static constexpr const auto& presets = guitars_presets::presets;
    static constexpr const auto& presetParameterNames = guitars_presets::parameterNames;

    static constexpr const auto& latencies = host::saturatorOversamplerLatencies;

    static constexpr const char* editedParameter = "Chug Control";
    static constexpr const char* otherStateType = "BraxoVocals";
    static constexpr int bypassLatency = 78;
};

using namespace host;
INSTANTIATE_TYPED_TEST_SUITE_P (Guitars, ProgramModuleHostTest, GuitarsModule);

// Texts between the ends, through the host's own parsing; values snap to the parameter's steps.
TEST (GuitarsModule, ValueTextsAtTheirBoundaries)
{
    auto plugin = host::load (GuitarsModule::bundle);
    ASSERT_NE (plugin, nullptr);
    // Each row is a host name, the text typed, and the text expected back: "19999" on Hi Cut reads
    // as "OFF", while "12000" shows as "12.0 kHz".
    host::expectTypedValuesShowAs (*plugin, {
        { "Hi Cut", "19999", "OFF" }, { "Hi Cut", "12000", "12.0 kHz" }, { "Lo Cut", "21", "21 Hz" },
        { "De-Harsh", "0.456", "46%" }, { "Output", "-3.5", "-3.5 dB" }, { "Mid", "1.234", "+1.2 dB" },
        { "Chug Control", "0.4567", "46%" },
    });
}

// A typed value lands on the parameter's step: what the plug-in holds (and saves) is the step,
// which the rounded percent text alone cannot show.
TEST (GuitarsModule, TypedAmountsLandOnTheirSteps)
{
    auto plugin = host::load (GuitarsModule::bundle);
    ASSERT_NE (plugin, nullptr);

    // The id is the parameter's attribute in the saved XML, which differs from its host name; held
    // is the stepped value expected there.
    struct Row { const char* name; const char* id; const char* typed; double held; };
    // The held values imply steps of 0.001: 0.4562 goes down to 0.456, 0.4567 goes up to 0.457,
    // and 0.12349 goes down to 0.123.
    const Row rows[] { { "De-Harsh", "deHarsh", "0.4562", 0.456 }, { "Chug Control", "chug", "0.4567", 0.457 },
                       { "Compress", "compress", "0.12349", 0.123 } };
    for (const auto& row : rows)
    {
        auto* p = host::findParameter (*plugin, row.name);
        ASSERT_NE (p, nullptr) << row.name;
        host::setParameter (*p, p->getValueForText (row.typed));
    }
    // Lets the message loop run before the state is read.
    host::pump (50);

    const auto saved = host::componentXml (*plugin);
    ASSERT_NE (saved, nullptr);
    for (const auto& row : rows)
    {
        auto* param = saved->getChildByAttribute ("id", row.id);
        ASSERT_NE (param, nullptr) << row.id;
        // The 1e-7 tolerance separates the step from the typed value: 0.4567 and 0.457 differ by
        // 3e-4, which this check catches.
        EXPECT_NEAR (param->getDoubleAttribute ("value"), row.held, 1e-7) << row.name << " typed " << row.typed;
    }
}
} // namespace
