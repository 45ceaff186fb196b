#pragma once

#include "editor/PanelFrame.h"
#include "widgets/Button3D.h"
#include "widgets/ChainMeterDisplay.h"
#include "widgets/HeroKnob3D.h"
#include "widgets/Knob3D.h"
#include "widgets/LedStrip3D.h"
#include "widgets/Meters3D.h"
#include "widgets/Segment3D.h"

#include <juce_audio_processors/juce_audio_processors.h>

class BraxoGuitarsProcessor;

namespace bgtr
{
// The guitars module's panel on its 1100 x 640 canvas: the skinned widgets bound to the
// processor's parameters, the preset display and RESET browsing the factory presets, and the
// live meters. The editor frame scales it to the window and calls refresh every tick.
class MainPanel : public lfskin::PanelFrame
{
public:
    explicit MainPanel (BraxoGuitarsProcessor& processor);

    // One tick: the current preset's name and one step of the meters. Repaints only what
    // changed, so an idle panel costs next to nothing.
    void refresh();

private:
    BraxoGuitarsProcessor& processor;

public:
    // The widgets are reachable so that tests can drive and inspect them like a user would (the
    // faceplate, display and RESET with the frame's).
    lf3d::Knob3D inputKnob, hiCutKnob, loCutKnob;
    lf3d::Knob3D lowKnob, lowFreqKnob, midKnob, midToneKnob, highKnob;
    lf3d::Knob3D deHarshKnob, chugKnob;
    lf3d::Knob3D saturateKnob, outputKnob, limitKnob;
    lf3d::HeroKnob3D compressKnob;

    lf3d::Segment3D lowShelfSelector, highPresSelector, satModeSelector, oversamplingSelector;

    // Each strip sits under the knob whose reduction it shows: L01 under de-harsh, L02 under chug.
    lf3d::LedStrip3D deHarshStrip { "L01", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::LedStrip3D chugStrip { "L02", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::LedStrip3D limiterStrip { "L03", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::Meters3D meters;

private:
    // What the meters show between ticks: the falling levels and the decaying gain reductions.
    lf3d::ChainMeterDisplay shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
} // namespace bgtr
