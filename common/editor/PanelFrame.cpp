#include "PanelFrame.h"

namespace lfskin
{
PanelFrame::PanelFrame()
{
    lookAndFeel.setPanelColours();
    setLookAndFeel (&lookAndFeel);

    // Later children lie in front of earlier ones: the faceplate at the back.
    addAndMakeVisible (faceplate);
    addAndMakeVisible (display);
    addAndMakeVisible (resetButton);
    setSize (canvasWidth, canvasHeight);
}

PanelFrame::~PanelFrame()
{
    // The look-and-feel is a member: no child may still refer to it when it goes.
    setLookAndFeel (nullptr);
}

void PanelFrame::resized()
{
    faceplate.setBounds (getLocalBounds());
}
} // namespace lfskin
