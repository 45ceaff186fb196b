#include "WidgetTestSupport.h"
#include "editor/PresetBar.h"
#include "skin/SkinLookAndFeel.h"
#include "widgets/Button3D.h"
#include "widgets/Lcd3D.h"

#include <gtest/gtest.h>
#include <climits>

using namespace widget_tests;
using lfskin::PresetBar::nextIndex;
using lfskin::PresetBar::previousIndex;

namespace
{
// Any plug-in with factory programs: loading clamps the index, makes it current and sets the
// program's parameter value as one gesture. Nothing here is specific to one plug-in.
class ProgramProcessor : public juce::AudioProcessor
{
public:
    ProgramProcessor()
    {
        addParameter (level = new juce::AudioParameterFloat (juce::ParameterID { "level", 1 }, "Level", 0.0f, 1.0f, 0.0f));
    }

    static constexpr int numPrograms = 8;
    static constexpr const char* names[numPrograms] { "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven" };
    static float levelOf (int program) { return (float) program / 10.0f; }

    int current = 0;
    juce::Array<int> loads; // every index asked for, before the clamp
    juce::AudioParameterFloat* level = nullptr;

    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return current; }
    const juce::String getProgramName (int i) override { return juce::isPositiveAndBelow (i, numPrograms) ? names[i] : ""; }

    void setCurrentProgram (int index) override
    {
        loads.add (index);
        current = juce::jlimit (0, numPrograms - 1, index);
        level->beginChangeGesture();
        level->setValueNotifyingHost (levelOf (current));
        level->endChangeGesture();
    }

    const juce::String getName() const override { return "programs"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// The part of a panel that the preset bar uses: display, RESET and the panel's look.
struct BarPanel : juce::Component
{
    explicit BarPanel (juce::AudioProcessor& p) : processor (p)
    {
        setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (display);
        addAndMakeVisible (reset);
        lfskin::PresetBar::install (*this, processor, display, reset, [this] { refresh(); });
        setSize (1100, 640);
    }

    ~BarPanel() override { setLookAndFeel (nullptr); }

    void refresh()
    {
        ++refreshes;
        display.text = processor.getProgramName (processor.getCurrentProgram());
    }

    juce::AudioProcessor& processor;
    lfskin::SkinLookAndFeel lookAndFeel;
    lf3d::Lcd3D display;
    lf3d::Button3D reset { "B01", {} };
    int refreshes = 0;
};

void clickDisplayAt (lf3d::Lcd3D& display, float canvasX)
{
    const auto local = toLocal (display, { canvasX, display.getGlass().getCentreY() });
    display.mouseUp (mouseEventAt (display, local));
}

bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()
        && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void pumpMessages (int ms = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

struct ItemView { int id; juce::String text; bool ticked, enabled; };

std::vector<ItemView> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<ItemView> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled });
    }

    return items;
}
} // namespace

TEST (PresetBar, StepsWrapAroundAndNeverOverflow)
{
    struct Case { int current, previous, next; };
    const Case cases[] {
        { 0, 7, 1 },
        { 1, 0, 2 },
        { 7, 6, 0 },
        { 99, 2, 4 },             // a restored index beyond the table
        { -1, 6, 0 },
        { -9, -2, 0 },            // the dividend's sign is kept; loading clamps it to the first preset
        { INT_MAX, 6, 0 },        // 2^31 - 1 = 7 mod 8: no overflow of the sum
        { INT_MAX - 1, 5, 7 },
        { INT_MIN, -1, -7 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (previousIndex (c.current, 8), c.previous) << c.current;
        EXPECT_EQ (nextIndex (c.current, 8), c.next) << c.current;
    }

    EXPECT_EQ (previousIndex (5, 0), 0); // an empty table steps nowhere instead of dividing by zero
    EXPECT_EQ (nextIndex (5, 0), 0);
}

TEST (PresetBar, DisplayZonesStepThroughTheProgramsAndRefresh)
{
    ProgramProcessor processor;
    BarPanel panel (processor);
    ASSERT_EQ (panel.display.getGlass(), juce::Rectangle<float> (300.0f, 19.0f, 330.0f, 40.0f));

    clickDisplayAt (panel.display, 339.9f); // previous: wraps to the last program
    EXPECT_EQ (processor.current, 7);
    EXPECT_EQ (panel.display.text, "Seven");
    EXPECT_EQ (panel.refreshes, 1);

    clickDisplayAt (panel.display, 590.1f); // next: wraps to the first
    EXPECT_EQ (processor.current, 0);
    clickDisplayAt (panel.display, 600.0f);
    EXPECT_EQ (processor.current, 1);
    EXPECT_EQ (panel.display.text, "One");
    EXPECT_EQ (panel.refreshes, 3);

    processor.current = INT_MAX; // as a restored state may leave it
    clickDisplayAt (panel.display, 301.0f);
    processor.current = INT_MAX;
    clickDisplayAt (panel.display, 629.0f);
    EXPECT_EQ (processor.loads, juce::Array<int> ({ 7, 0, 1, 6, 0 }));
}

TEST (PresetBar, ResetReloadsTheCurrentProgramAsAGesture)
{
    ProgramProcessor processor;
    BarPanel panel (processor);
    processor.setCurrentProgram (3);
    processor.level->setValueNotifyingHost (0.9f); // the user moved a control afterwards
    processor.loads.clear();

    GestureLog log (*processor.level);
    panel.reset.triggerClick();
    pumpMessages();

    EXPECT_EQ (processor.loads, juce::Array<int> ({ 3 }));
    EXPECT_FLOAT_EQ (processor.level->get(), ProgramProcessor::levelOf (3));
    EXPECT_EQ (log.sequence, "BVE");
    EXPECT_EQ (panel.refreshes, 1);

    processor.current = 99; // reset of an index beyond the table loads the clamped one
    panel.reset.triggerClick();
    pumpMessages();
    EXPECT_EQ (processor.current, 7);
}

TEST (PresetBar, MenuListsEveryProgramWithTheCurrentOneTicked)
{
    ProgramProcessor processor;
    BarPanel panel (processor);
    processor.current = 5;

    const auto items = itemsOf (lfskin::PresetBar::createMenu (panel, processor));
    ASSERT_EQ (items.size(), 8u);

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, ProgramProcessor::names[i]);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_EQ (items[(size_t) i].ticked, i == 5) << i;
    }

    processor.current = 99;
    for (const auto& item : itemsOf (lfskin::PresetBar::createMenu (panel, processor)))
        EXPECT_FALSE (item.ticked) << item.text;
}

TEST (PresetBar, MenuResultLoadsTheChoiceUnlessDismissedOrThePanelHasGone)
{
    ProgramProcessor processor;
    auto panel = std::make_unique<BarPanel> (processor);
    const juce::Component::SafePointer<juce::Component> safePanel (panel.get());
    const std::function<void()> refresh = [&panel] { panel->refresh(); };

    lfskin::PresetBar::applyMenuResult (safePanel, processor, refresh, 0); // dismissed
    EXPECT_TRUE (processor.loads.isEmpty());

    lfskin::PresetBar::applyMenuResult (safePanel, processor, refresh, 4);
    EXPECT_EQ (processor.current, 3);
    EXPECT_EQ (panel->display.text, "Three");

    processor.level->setValueNotifyingHost (0.9f);
    lfskin::PresetBar::applyMenuResult (safePanel, processor, refresh, 4); // the ticked item loads again
    EXPECT_FLOAT_EQ (processor.level->get(), ProgramProcessor::levelOf (3));
    EXPECT_EQ (processor.loads.size(), 2);

    panel.reset();
    lfskin::PresetBar::applyMenuResult (safePanel, processor, refresh, 2); // editor closed meanwhile
    EXPECT_EQ (processor.loads.size(), 2);
}

// The real menu: opened under the display, at least as wide as it, answering a choice.
TEST (PresetBar, CentreClickOpensTheMenuAndAChoiceLoadsIt)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display: popup menus need an X server";

    ProgramProcessor processor;
    BarPanel panel (processor);
    panel.addToDesktop (0);
    panel.setVisible (true);

    // Without a window manager no window has the focus, and an open menu closes itself on its
    // first timer tick; so the keys go to it before the message loop runs.
    const auto before = juce::Desktop::getInstance().getNumComponents();
    clickDisplayAt (panel.display, 465.0f);

    juce::Component* menuWindow = nullptr;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &panel)
            menuWindow = c;

    ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), before + 1);
    ASSERT_NE (menuWindow, nullptr);
    EXPECT_GE (menuWindow->getWidth(), panel.display.getWidth());
    EXPECT_EQ (&menuWindow->getLookAndFeel(), &panel.lookAndFeel);
    EXPECT_GE (menuWindow->getY(), panel.display.getScreenBounds().getBottom() - 1); // opens under the display

    {
        const auto picture = menuWindow->createComponentSnapshot (menuWindow->getLocalBounds(), true, 2.0f);
        const auto file = testOutputFile ("widget-presetmenu-open.png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (picture, stream);
    }

    for (int i = 0; i < 3; ++i)
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();

    EXPECT_EQ (processor.loads, juce::Array<int> ({ 2 }));
    EXPECT_EQ (panel.display.text, "Two");

    // Dismissed without a choice: nothing loads.
    clickDisplayAt (panel.display, 465.0f);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();
    EXPECT_EQ (processor.loads.size(), 1);
}
