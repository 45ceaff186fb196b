#pragma once

#include "skin/SkinLookAndFeel.h"
#include "widgets/Button3D.h"
#include "widgets/Faceplate.h"
#include "widgets/Lcd3D.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lfskin
{
// What every module's panel stands on, on its fixed canvas: the skin's look-and-feel for all its
// children, the faceplate at the back filling the canvas, the display and RESET in front of it,
// and the tooltips. A panel derives from it and adds its own widgets in front of these.
class PanelFrame : public juce::Component
{
public:
    static constexpr int canvasWidth = 1100;
    static constexpr int canvasHeight = 640;

    PanelFrame();
    ~PanelFrame() override;

    void resized() override;

private:
    // Declared before the widgets, so it outlives every one of them.
    SkinLookAndFeel lookAndFeel;

public:
    // The widgets are reachable so that tests can drive and inspect them like a user would.
    lf3d::Faceplate faceplate;
    lf3d::Lcd3D display;
    lf3d::Button3D resetButton { "B01", {} };

private:
    juce::TooltipWindow tooltipWindow { this, 600 };

    JUCE_DECLARE_NON_COPYABLE (PanelFrame)
};
} // namespace lfskin
