#pragma once

#include "PanelFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lfskin
{
// The frame every module's editor shares: the panel lives on a fixed 1100 x 640 canvas and is
// scaled as a whole to whatever window size the host picks, so widgets and mouse positions stay
// in canvas coordinates at every size. The panel's refresh is driven by a 33 ms tick.
template <typename Panel>
class PanelEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    static constexpr int canvasWidth = PanelFrame::canvasWidth;
    static constexpr int canvasHeight = PanelFrame::canvasHeight;
    static constexpr int minWidth = 733, minHeight = 426;
    static constexpr int maxWidth = 2200, maxHeight = 1280;
    static constexpr double aspectRatio = 1.71875;
    static constexpr int tickMs = 33;

    template <typename Processor>
    explicit PanelEditor (Processor& processor) : juce::AudioProcessorEditor (processor), panel (processor)
    {
        addAndMakeVisible (panel);
        setResizable (true, true);
        setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
        getConstrainer()->setFixedAspectRatio (aspectRatio);
        setSize (canvasWidth, canvasHeight);
        startTimer (tickMs);
    }

    ~PanelEditor() override
    {
        // No tick may reach a panel that is being torn down.
        stopTimer();
    }

    void resized() override
    {
        const float scale = (float) getWidth() / (float) canvasWidth;
        panel.setBounds (0, 0, canvasWidth, canvasHeight);
        panel.setTransform (juce::AffineTransform::scale (scale));
    }

    Panel& getPanel() noexcept { return panel; }

private:
    void timerCallback() override { panel.refresh(); }

    Panel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelEditor)
};
} // namespace lfskin
