#include "PluginHost.h"

#include <gtest/gtest.h>

// Each built module's editor in a real window, as a host opens it: its size, the resize limits
// and aspect ratio it imposes on the host's window, closing and reopening. Needs an X display
// (the test script starts one).
namespace
{
// The modules whose panel is built.
struct EditorModule
{
    const char* module;
    const char* name;
    const char* bundle;
};

const EditorModule modules[] {
    { "bass", "BRAXO BASS", BRAXOBASS_BUNDLE },
    { "vocals", "BRAXO VOCALS", BRAXOVOCALS_BUNDLE },
    { "guitars", "BRAXO GUITARS", BRAXOGUITARS_BUNDLE },
    { "drums", "BRAXO DRUMS", BRAXODRUMS_BUNDLE },
};

bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()
        && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// The host's window around the plug-in's view.
struct HostWindow : juce::DocumentWindow
{
    HostWindow (const juce::String& title, juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow (title, juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setVisible (true);
    }

    ~HostWindow() override { clearContentComponent(); }
};

// Asks for a size as a host does when the user drags the window's corner, and returns what the
// plug-in let it become.
juce::Point<int> resizeTo (juce::AudioProcessorEditor& editor, int width, int height)
{
    editor.setSize (width, height);
    host::pump (100);
    return { editor.getWidth(), editor.getHeight() };
}

// Opens, resizes, closes and reopens one module's editor, then closes the instance.
void openResizeCloseAndReopen (const EditorModule& module)
{
    auto plugin = host::load (module.bundle);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (44100.0, 512);

    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening == 0 ? "first opening" : "reopened");
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());

        {
            HostWindow window (module.name, *editor);
            host::pump (200);
            ASSERT_NE (window.getPeer(), nullptr);

            // Every opening starts at the canvas size, whatever the previous one was left at.
            EXPECT_EQ (editor->getWidth(), 1100);
            EXPECT_EQ (editor->getHeight(), 640);

            struct Case { int askedWidth, askedHeight, width, height; };
            const Case cases[] {
                { 1650, 960, 1650, 960 },   // on the aspect ratio: taken as it is
                { 3000, 2000, 2200, 1280 }, // beyond the maximum
                { 500, 300, 733, 426 },     // below the minimum
                { 1650, 700, 1203, 700 },   // off the aspect ratio: the width follows the height
                { 2200, 1280, 2200, 1280 },
            };

            for (const auto& c : cases)
            {
                const auto size = resizeTo (*editor, c.askedWidth, c.askedHeight);
                EXPECT_NEAR (size.x, c.width, 1) << c.askedWidth << "x" << c.askedHeight;
                EXPECT_NEAR (size.y, c.height, 1) << c.askedWidth << "x" << c.askedHeight;
            }

            // The plug-in keeps running its own tick while the window is open.
            host::pump (300);
        }

        editor.reset();
        host::pump (100);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }

    plugin->releaseResources();
    plugin.reset();
    host::pump (100);
}
} // namespace

struct EditorHost : testing::TestWithParam<EditorModule>
{
};

TEST_P (EditorHost, OpensResizesClosesAndReopens)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    openResizeCloseAndReopen (GetParam());
}

INSTANTIATE_TEST_SUITE_P (Modules, EditorHost, testing::ValuesIn (modules),
                          [] (const testing::TestParamInfo<EditorModule>& info) { return std::string (info.param.module); });
