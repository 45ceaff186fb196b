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
#include <memory>

class BraxoBassProcessor;

namespace bbass
{
// The bass module's panel on its 1100 x 640 canvas: the skinned widgets bound to the
// processor's parameters, the preset display and RESET browsing the factory presets, and the
// live meters. The editor frame scales it to the window and calls refresh every tick.
class MainPanel : public lfskin::PanelFrame
{
public:
    explicit MainPanel (BraxoBassProcessor& processor);

    // One tick: the current preset's name and one step of the meters. Repaints only what
    // changed, so an idle panel costs next to nothing.
    void refresh();

private:
    BraxoBassProcessor& processor;

public:
    // The widgets are reachable so that tests can drive and inspect them like a user would (the
    // faceplate, display and RESET with the frame's).
    lf3d::Knob3D inputKnob, ampMixKnob, hiCutKnob, loCutKnob;
    lf3d::Knob3D lowKnob, lowFreqKnob, lowCompKnob;
    lf3d::Knob3D lowMidKnob, lowMidFreqKnob, lowMidCompKnob;
    lf3d::Knob3D midKnob, midToneKnob;
    lf3d::Knob3D enhanceKnob, saturateKnob, outputKnob, limitKnob;
    lf3d::HeroKnob3D compressKnob;

    lf3d::Segment3D ampTypeSelector, satModeSelector, oversamplingSelector;
    lf3d::Button3D brightButton { "B02", {} };

    lf3d::LedStrip3D lowCompStrip { "L01", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::LedStrip3D lowMidCompStrip { "L02", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::LedStrip3D limiterStrip { "L03", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::Meters3D meters;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> brightAttachment;

    // What the meters show between ticks: the falling levels and the decaying gain reductions.
    lf3d::ChainMeterDisplay shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
} // namespace bbass
