/*
 * Connects the preset display and the RESET button to the processor's programs. install stores
 * four callbacks that capture the processor and the refresh function. Stepping goes through
 * previousIndex and nextIndex, a centre click opens the menu through showMenu, and the menu's
 * answer arrives later in applyMenuResult. showCurrentName reads the current program back for the
 * display.
 */
#include "PresetBar.h"
#include "widgets/Lcd3D.h"

namespace lfskin
{
namespace PresetBar
{
int previousIndex (int current, int count) noexcept
{
    if (count <= 0)
        return 0;

    // Adding count - 1 steps back by one without a negative sum for any current from 0, e.g.
    // current 0 with count 5 gives 4 % 5 = 4, the last preset.
    return (int) (((juce::int64) current + count - 1) % count);
}

int nextIndex (int current, int count) noexcept
{
    if (count <= 0)
        return 0;

    return (int) (((juce::int64) current + 1) % count);
}

void showCurrentName (juce::AudioProcessor& processor, lf3d::Lcd3D& display)
{
    const auto count = processor.getNumPrograms();
    // jmax keeps the upper bound at 0 when there are no programs, so jlimit never gets an inverted
    // range; a stored index of 12 with 8 programs shows program 7.
    const auto index = juce::jlimit (0, juce::jmax (0, count - 1), processor.getCurrentProgram());
    display.show (processor.getProgramName (index).toUpperCase());
}

void install (juce::Component& panel, juce::AudioProcessor& processor, lf3d::Lcd3D& display,
              juce::Button& resetButton, std::function<void()> refresh)
{
    const auto count = processor.getNumPrograms();

    display.onPrev = [&processor, count, refresh]
    {
        processor.setCurrentProgram (previousIndex (processor.getCurrentProgram(), count));
        if (refresh)
            refresh();
    };

    display.onNext = [&processor, count, refresh]
    {
        processor.setCurrentProgram (nextIndex (processor.getCurrentProgram(), count));
        if (refresh)
            refresh();
    };

    display.onCentreClick = [&panel, &processor, &display, refresh]
    {
        showMenu (panel, processor, display, refresh);
    };

    resetButton.onClick = [&processor, refresh]
    {
        // Reloads the current program by setting its own index again.
        processor.setCurrentProgram (processor.getCurrentProgram());
        if (refresh)
            refresh();
    };
}

juce::PopupMenu createMenu (juce::Component& panel, juce::AudioProcessor& processor)
{
    juce::PopupMenu menu;
    // Draws the menu with the panel's look-and-feel instead of the default one.
    menu.setLookAndFeel (&panel.getLookAndFeel());

    for (int i = 0; i < processor.getNumPrograms(); ++i)
        menu.addItem (i + 1, processor.getProgramName (i), true, i == processor.getCurrentProgram());

    return menu;
}

void showMenu (juce::Component& panel, juce::AudioProcessor& processor, lf3d::Lcd3D& display,
               std::function<void()> refresh)
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&display)
                             .withMinimumWidth (display.getWidth());

    // The menu answers later; the editor may have closed by then.
    createMenu (panel, processor).showMenuAsync (options,
        [safePanel = juce::Component::SafePointer<juce::Component> (&panel), &processor, refresh] (int result)
        {
            // safePanel turns null if the panel is deleted before the user answers, and
            // applyMenuResult checks that first.
            applyMenuResult (safePanel, processor, refresh, result);
        });
}

void applyMenuResult (const juce::Component::SafePointer<juce::Component>& panel,
                      juce::AudioProcessor& processor, const std::function<void()>& refresh, int result)
{
    if (panel == nullptr || result <= 0)
        return;

    // Ids were index + 1, so subtracting 1 gives back the program index.
    processor.setCurrentProgram (result - 1);

    if (refresh)
        refresh();
}
} // namespace PresetBar
} // namespace lfskin
