#pragma once

#include "editor/PanelFrame.h"
#include "widgets/Button3D.h"
#include "widgets/HeroKnob3D.h"
#include "widgets/Knob3D.h"
#include "widgets/LedStrip3D.h"
#include "widgets/MeterBallistics.h"
#include "widgets/Meters3D.h"
#include "widgets/Segment3D.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

class BraxoDrumsProcessor;

namespace braxo
{
// A switch bound to a bool parameter: the button follows the parameter at once and each click
// is one complete gesture. Empty when the state has no parameter of that id.
std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
    attachButton (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::Button&);

// The drums module's panel on its 1100 x 640 canvas. Instead of presets it has a tab per drum
// and a display that steps through the drums; every drum action loads that drum's starting
// point. The current drum is always the "drum" parameter, so a host change shows on the next
// tick without loading anything.
class MainPanel : public lfskin::PanelFrame
{
public:
    explicit MainPanel (BraxoDrumsProcessor& processor);

    // One tick: the lit tab, the display text and one step of the meters. Repaints and
    // toggles only what changed.
    void refresh();

private:
    BraxoDrumsProcessor& processor;

public:
    // The widgets are reachable so that tests can drive and inspect them like a user would (the
    // faceplate, display and RESET with the frame's).
    juce::OwnedArray<lf3d::Button3D> tabs;   // in tab order, as braxo::tabDrums

    lf3d::Knob3D lowCutKnob, highCutKnob, midKnob, midFreqKnob;
    lf3d::Knob3D tightKnob, tightFreqKnob, smoothKnob, smoothFreqKnob;
    lf3d::Knob3D driveKnob, clipKnob, outputKnob;
    lf3d::HeroKnob3D compKnob;

    lf3d::Button3D slamButton { "B10", {} };
    lf3d::Button3D phaseButton { "B11", {} };
    lf3d::LedStrip3D clipStrip { "L01", lf3d::MeterBallistics::stripFullScaleDb };
    lf3d::Meters3D meters;
    lf3d::Segment3D oversamplingSelector;

private:
    int currentDrum() const;
    void load (int drum);

    // Declared after the buttons, so they detach while the buttons still exist.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> slamAttachment, phaseAttachment;

    // What the meters show between ticks: the falling levels, the decaying gain reduction and
    // clip amount.
    lf3d::MeterBallistics levels;
    float compressorGr = 0.0f, clipDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
} // namespace braxo
