/*
 * Builds the drums panel: knobs, switches, meters and a tab per drum, all bound to the processor's
 * parameter state. Every drum action goes through load, which asks the processor for that drum's
 * starting point and then refreshes. These actions are a tab click, a display step, a centre click
 * and RESET. refresh reads the drum back from the "drum" parameter rather than from the click, so
 * the lit tab and the display follow the parameter, including host changes. Each refresh also
 * pulls the processor's meter slots and steps their ballistics.
 */
#include "MainPanel.h"
#include "BraxoDrumsProcessor.h"
#include "DrumTabs.h"
#include "DrumsParameters.h"

namespace braxo
{
namespace
{
    // Passed to all eleven plain knobs so they drag alike; COMP and the oversampling selector do
    // not take it.
    constexpr int knobDrag = 240;
    // All tabs share one radio group, so lighting one tab turns off the others.
    constexpr int tabRadioGroup = 1001;

    // Every drum shows its factory starting point: the panel has no other source of settings.
    juce::String displayText (int drum)
    {
        return drumNames()[drum] + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  FACTORY"));
    }
} // namespace

std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
    attachButton (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Button& button)
{
    // The id is checked first so that ButtonAttachment is never built for a parameter that does
    // not exist; the caller then holds an empty pointer.
    if (state.getParameter (parameterId) == nullptr)
        return {};

    return std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, button);
}

MainPanel::MainPanel (BraxoDrumsProcessor& p)
    : processor (p),
      lowCutKnob (p.apvts, "lowCut", "K01", false, knobDrag),
      highCutKnob (p.apvts, "highCut", "K02", false, knobDrag),
      midKnob (p.apvts, "mid", "K03", true, knobDrag),
      midFreqKnob (p.apvts, "midFreq", "K04", false, knobDrag),
      tightKnob (p.apvts, "tight", "K05", false, knobDrag),
      tightFreqKnob (p.apvts, "tightFreq", "K06", false, knobDrag),
      smoothKnob (p.apvts, "smooth", "K07", false, knobDrag),
      smoothFreqKnob (p.apvts, "smoothFreq", "K08", false, knobDrag),
      driveKnob (p.apvts, "drive", "K10", false, knobDrag),
      clipKnob (p.apvts, "clip", "K11", false, knobDrag),
      outputKnob (p.apvts, "output", "K12", false, knobDrag),
      compKnob (p.apvts, "comp", "K09"),
      oversamplingSelector (p.apvts, "oversampling", "S01")
{
    // Later children lie in front of earlier ones: the tabs in front.
    for (auto* knob : { &lowCutKnob, &highCutKnob, &midKnob, &midFreqKnob, &tightKnob, &tightFreqKnob, &smoothKnob,
                        &smoothFreqKnob, &driveKnob, &clipKnob, &outputKnob })
        addAndMakeVisible (*knob);

    addAndMakeVisible (compKnob);
    addAndMakeVisible (slamButton);
    addAndMakeVisible (phaseButton);
    addAndMakeVisible (clipStrip);
    addAndMakeVisible (meters);
    addAndMakeVisible (oversamplingSelector);

    for (const auto drum : tabDrums)
    {
        // Tab ids follow the drum index, so the layout keeps B04 for the tab-less SN BTM.
        auto* tab = tabs.add (new lf3d::Button3D ("B0" + juce::String (drum + 2), drumNames()[drum]));
        // A click does not toggle a tab: refresh lights the tab of whatever "drum" now holds.
        tab->setRadioGroupId (tabRadioGroup);
        // The drum index is captured by value, so each tab loads its own drum.
        tab->onClick = [this, drum] { load (drum); };
        tab->setTooltip ("Load the starting point for " + drumNames()[drum]);
        addAndMakeVisible (tab);
    }

    slamButton.setClickingTogglesState (true);
    phaseButton.setClickingTogglesState (true);
    slamAttachment = attachButton (processor.apvts, "slam", slamButton);
    phaseAttachment = attachButton (processor.apvts, "phase", phaseButton);

    // Stepping starts from the parameter's value. From SN BTM (2), which has no tab, -1 goes to
    // KICK and +1 goes to TOM, the same as stepping from SNARE.
    display.onPrev = [this] { load (stepDrum (currentDrum(), -1)); };
    display.onNext = [this] { load (stepDrum (currentDrum(), +1)); };
    // A centre click reloads the current drum's starting point; RESET is given the same handler.
    display.onCentreClick = [this] { load (currentDrum()); };
    resetButton.onClick = display.onCentreClick;

    slamButton.setTooltip ("Fast, heavy compression");
    phaseButton.setTooltip ("Invert polarity");
    resetButton.setTooltip ("Reload factory settings");
    tightKnob.slider.setTooltip ("Shortens the low-end tail below FREQ without touching the hit");
    smoothKnob.slider.setTooltip ("Smooths harsh highs above FREQ");
    oversamplingSelector.setTooltip ("Oversampling for Drive and Clip");

    // The first refresh lights the right tab and fills the display, so the panel starts in step
    // with the parameter.
    refresh();
}

int MainPanel::currentDrum() const
{
    // Truncating the raw value gives the choice index; for example, 3.0 means TOM.
    return (int) processor.apvts.getRawParameterValue ("drum")->load();
}

void MainPanel::load (int drum)
{
    // refresh reads the drum back from the parameter rather than using the argument.
    processor.loadStartingPoint (drum);
    refresh();
}

void MainPanel::refresh()
{
    const auto drum = currentDrum();

    for (int i = 0; i < tabs.size(); ++i)
    {
        // For SN BTM (2), no entry in tabDrums matches, so every tab goes dark.
        const auto want = tabDrums[(size_t) i] == drum;

        // The state is set only when it changes, to avoid needless repaints. dontSendNotification
        // keeps the change from reaching onClick and reloading the drum.
        if (tabs[i]->getToggleState() != want)
            tabs[i]->setToggleState (want, juce::dontSendNotification);
    }

    display.show (displayText (drum));

    using Slot = BraxoDrumsProcessor::MeterSlot;
    auto& slots = processor.meters;
    levels.takeLevels (slots[Slot::inputPeak], slots[Slot::outputPeakRight], slots[Slot::outputPeakLeft]);
    // The gain reduction and the clip amount fall off between ticks through takeDecaying, rather
    // than jumping straight to each new slot value.
    lf3d::takeDecaying (compressorGr, slots[Slot::compressorGr]);
    lf3d::takeDecaying (clipDb, slots[Slot::clipDb]);

    levels.show (meters, compKnob, compressorGr);
    clipStrip.setLevel (clipDb);
}
} // namespace braxo
