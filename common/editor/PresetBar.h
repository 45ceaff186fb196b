#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

namespace lf3d
{
class Lcd3D;
}

namespace lfskin
{
// Browsing the factory presets from a panel (bass, vocals, guitars): the preset display steps
// back or forward at its ends and opens a menu of every preset in its middle; the RESET button
// loads the current preset again. The presets are the processor's programs: setCurrentProgram
// loads one with host gestures and makes it current, getCurrentProgram is the stored index
// (a restored state may carry any integer), getProgramName names a table entry. Every action
// ends with the panel's refresh so the new name shows at once.
namespace PresetBar
{
    // Installs the four actions. The panel owns the display and the button, so the actions never
    // outlive it; the preset count is taken now.
    void install (juce::Component& panel, juce::AudioProcessor& processor, lf3d::Lcd3D& display,
                  juce::Button& resetButton, std::function<void()> refresh);

    // The display names the current program in capitals; an index outside the table (a restored
    // state may carry any) shows the nearest end of it. Repaints only when the name changed.
    void showCurrentName (juce::AudioProcessor& processor, lf3d::Lcd3D& display);

    // Neighbouring program indices, wrapping around a table of count entries. The remainder
    // keeps the dividend's sign (loading clamps a negative index to the first preset), and the
    // sum is formed in 64 bits so that an index near the integer limit does not overflow.
    int previousIndex (int current, int count) noexcept;
    int nextIndex (int current, int count) noexcept;

    // Every program by name, id = index + 1, the current one ticked, in the panel's look.
    juce::PopupMenu createMenu (juce::Component& panel, juce::AudioProcessor& processor);

    // Opens the menu under the display; a choice loads that program and refreshes the panel,
    // unless the menu was dismissed or the panel has gone in the meantime.
    void showMenu (juce::Component& panel, juce::AudioProcessor& processor, lf3d::Lcd3D& display,
                   std::function<void()> refresh);

    // What the menu does with its answer (result 0 or less: dismissed).
    void applyMenuResult (const juce::Component::SafePointer<juce::Component>& panel,
                          juce::AudioProcessor& processor, const std::function<void()>& refresh, int result);
} // namespace PresetBar
} // namespace lfskin
