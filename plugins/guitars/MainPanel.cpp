/*
 * Builds the guitars panel: each knob and selector is bound to a processor parameter by its id and
 * placed by its skin id, the preset bar is wired to the display and RESET, and refresh carries the
 * processor's meters to the meter column, the hero COMPRESS knob and three LED strips. The
 * constructor ends with one refresh, so the panel starts from the processor's current state rather
 * than the widgets' defaults.
 */
#include "MainPanel.h"
#include "BraxoGuitarsProcessor.h"
#include "editor/PresetBar.h"

namespace bgtr
{
namespace
{
    // Passed as the last argument of every small knob; the hero knob and the selectors take none.
    constexpr int knobDrag = 240;
} // namespace

MainPanel::MainPanel (BraxoGuitarsProcessor& p)
    : processor (p),
      inputKnob (p.apvts, "input", "K01", true, knobDrag),
      hiCutKnob (p.apvts, "hiCut", "K02", false, knobDrag),
      loCutKnob (p.apvts, "loCut", "K03", false, knobDrag),
      lowKnob (p.apvts, "low", "K04", true, knobDrag),
      lowFreqKnob (p.apvts, "lowFreq", "K07", false, knobDrag),
      midKnob (p.apvts, "mid", "K05", true, knobDrag),
      midToneKnob (p.apvts, "midTone", "K08", false, knobDrag),
      highKnob (p.apvts, "high", "K06", true, knobDrag),
      deHarshKnob (p.apvts, "deHarsh", "K09", false, knobDrag),
      chugKnob (p.apvts, "chug", "K10", false, knobDrag),
      saturateKnob (p.apvts, "saturate", "K12", false, knobDrag),
      outputKnob (p.apvts, "output", "K13", true, knobDrag),
      limitKnob (p.apvts, "limit", "K14", false, knobDrag),
      compressKnob (p.apvts, "compress", "K11"),
      lowShelfSelector (p.apvts, "lowShelf", "S02"),
      highPresSelector (p.apvts, "highPres", "S01"),
      satModeSelector (p.apvts, "satMode", "S03"),
      oversamplingSelector (p.apvts, "oversampling", "S04")
{
    for (auto* knob : { &inputKnob, &hiCutKnob, &loCutKnob, &lowKnob, &lowFreqKnob, &midKnob, &midToneKnob,
                        &highKnob, &deHarshKnob, &chugKnob, &saturateKnob, &outputKnob, &limitKnob })
        addAndMakeVisible (*knob);

    addAndMakeVisible (compressKnob);
    addAndMakeVisible (lowShelfSelector);
    addAndMakeVisible (highPresSelector);
    addAndMakeVisible (satModeSelector);
    addAndMakeVisible (oversamplingSelector);
    addAndMakeVisible (deHarshStrip);
    addAndMakeVisible (chugStrip);
    addAndMakeVisible (limiterStrip);
    addAndMakeVisible (meters);

    // refresh is handed to the preset bar as its callback, so the bar can bring the display up to
    // date without waiting for the next tick.
    lfskin::PresetBar::install (*this, processor, display, resetButton, [this] { refresh(); });

    resetButton.setTooltip ("Reload the current preset");
    deHarshKnob.slider.setTooltip ("Tames harsh upper mids only when they spike");
    chugKnob.slider.setTooltip ("Controls palm-mute low-end boom");
    lowShelfSelector.setTooltip ("LOW band shape: peak or shelf");
    highPresSelector.setTooltip ("HIGH band character");
    limitKnob.slider.setTooltip ("Output limiter amount");
    oversamplingSelector.setTooltip ("Oversampling for saturation and limiter");

    refresh();
}

void MainPanel::refresh()
{
    lfskin::PresetBar::showCurrentName (processor, display);

    using Slot = BraxoGuitarsProcessor::MeterSlot;
    // take must come first: show and the strip levels below all read the copy it fills, so every
    // widget shows the same tick.
    shown.take (processor.meters);
    shown.show (meters, compressKnob);

    // The chain reports chug in its first slot and de-harsh in its second; the strips are in
    // panel order, so they take them crosswise.
    deHarshStrip.setLevel (shown.chainGr[Slot::deHarshGr]);
    chugStrip.setLevel (shown.chainGr[Slot::chugGr]);
    // The limiter has its own field in the snapshot rather than a chainGr slot.
    limiterStrip.setLevel (shown.limiterGr);
}
} // namespace bgtr
