/*
 * Builds the vocals panel: knobs and selectors are bound to processor parameters by id and placed
 * by skin id, and the preset bar is wired to the display and RESET. refresh carries the
 * processor's meters to the meter column, the hero PUSH knob and the de-ess, Control and limiter
 * strips. A closing refresh makes the first frame show the processor's current state.
 */
#include "MainPanel.h"
#include "BraxoVocalsProcessor.h"
#include "editor/PresetBar.h"

namespace bvox
{
namespace
{
    constexpr int knobDrag = 240;
} // namespace

MainPanel::MainPanel (BraxoVocalsProcessor& p)
    : processor (p),
      inputKnob (p.apvts, "input", "K01", true, knobDrag),
      loCutKnob (p.apvts, "loCut", "K02", false, knobDrag),
      hiCutKnob (p.apvts, "hiCut", "K03", false, knobDrag),
      lowKnob (p.apvts, "low", "K04", true, knobDrag),
      lowFreqKnob (p.apvts, "lowFreq", "K07", false, knobDrag),
      midKnob (p.apvts, "mid", "K05", true, knobDrag),
      midToneKnob (p.apvts, "midTone", "K08", false, knobDrag),
      highKnob (p.apvts, "high", "K06", true, knobDrag),
      deEssKnob (p.apvts, "deEss", "K09", false, knobDrag),
      controlKnob (p.apvts, "control", "K10", false, knobDrag),
      saturateKnob (p.apvts, "saturate", "K12", false, knobDrag),
      outputKnob (p.apvts, "output", "K13", true, knobDrag),
      limitKnob (p.apvts, "limit", "K14", false, knobDrag),
      pushKnob (p.apvts, "push", "K11"),
      lowShelfSelector (p.apvts, "lowShelf", "S02"),
      highModeSelector (p.apvts, "highMode", "S01"),
      satModeSelector (p.apvts, "satMode", "S04"),
      pushModeSelector (p.apvts, "pushMode", "S03"),
      oversamplingSelector (p.apvts, "oversampling", "S05")
{
    for (auto* knob : { &inputKnob, &loCutKnob, &hiCutKnob, &lowKnob, &lowFreqKnob, &midKnob, &midToneKnob,
                        &highKnob, &deEssKnob, &controlKnob, &saturateKnob, &outputKnob, &limitKnob })
        addAndMakeVisible (*knob);

    // PUSH is the hero knob, constructed without the drag argument the small knobs take.
    addAndMakeVisible (pushKnob);

    for (auto* selector : { &lowShelfSelector, &highModeSelector, &satModeSelector, &pushModeSelector,
                            &oversamplingSelector })
        addAndMakeVisible (*selector);

    addAndMakeVisible (deEssStrip);
    addAndMakeVisible (controlStrip);
    addAndMakeVisible (limiterStrip);
    addAndMakeVisible (meters);

    // refresh is passed as the preset bar's callback, so the display can be brought up to date
    // without waiting for the next tick.
    lfskin::PresetBar::install (*this, processor, display, resetButton, [this] { refresh(); });

    resetButton.setTooltip ("Reload the current preset");
    deEssKnob.slider.setTooltip ("Reduces harsh S sounds");
    controlKnob.slider.setTooltip ("Levels out loud and quiet phrases");
    lowShelfSelector.setTooltip ("LOW band shape: peak or shelf");
    highModeSelector.setTooltip ("HIGH band character");
    pushModeSelector.setTooltip ("Character of the PUSH compressor");
    limitKnob.slider.setTooltip ("Output limiter amount");
    oversamplingSelector.setTooltip ("Oversampling for saturation and limiter");

    refresh();
}

void MainPanel::refresh()
{
    lfskin::PresetBar::showCurrentName (processor, display);

    // The GR column and the hero follow the PUSH compressor alone; the de-esser and the
    // leveller show on their own strips.
    using Slot = BraxoVocalsProcessor::MeterSlot;
    // take fills shown before anything reads it, so the column, hero knob and strips all reflect
    // the same tick.
    shown.take (processor.meters);
    shown.show (meters, pushKnob);
    // The strips index chainGr with the processor's slot names, so they follow the slot order
    // rather than their position on the panel.
    deEssStrip.setLevel (shown.chainGr[Slot::deEssGr]);
    controlStrip.setLevel (shown.chainGr[Slot::controlGr]);
    limiterStrip.setLevel (shown.limiterGr);
}
} // namespace bvox
