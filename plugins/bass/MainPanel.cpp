/*
 * Builds the bass module's panel and keeps its display current. The constructor binds each knob,
 * selector and the bright button to the processor's parameter tree by ID, with a skin key for
 * each. It then installs the preset bar and sets the tooltips. refresh copies the processor's
 * meter slots into the shown display, pushes them to the meters and the compress knob, and sets
 * the three LED strips from the low, low-mid and limiter gain reductions.
 */
#include "MainPanel.h"
#include "BraxoBassProcessor.h"
#include "dsp/MeterSlots.h"
#include "editor/PresetBar.h"

namespace bbass
{
namespace
{
    // Passed as the last argument to all sixteen Knob3D controls, so they share one value; the
    // compress hero knob is built without it.
    constexpr int knobDrag = 240;
} // namespace

MainPanel::MainPanel (BraxoBassProcessor& p)
    : processor (p),
      inputKnob (p.apvts, "input", "K01", false, knobDrag),
      ampMixKnob (p.apvts, "ampMix", "K02", false, knobDrag),
      hiCutKnob (p.apvts, "hiCut", "K03", false, knobDrag),
      loCutKnob (p.apvts, "loCut", "K04", false, knobDrag),
      lowKnob (p.apvts, "low", "K05", true, knobDrag),
      lowFreqKnob (p.apvts, "lowFreq", "K08", false, knobDrag),
      lowCompKnob (p.apvts, "lowComp", "K11", false, knobDrag),
      lowMidKnob (p.apvts, "lowMid", "K06", true, knobDrag),
      lowMidFreqKnob (p.apvts, "lowMidFreq", "K09", false, knobDrag),
      lowMidCompKnob (p.apvts, "lowMidComp", "K12", false, knobDrag),
      midKnob (p.apvts, "mid", "K07", true, knobDrag),
      midToneKnob (p.apvts, "midTone", "K10", false, knobDrag),
      enhanceKnob (p.apvts, "enhance", "K13", false, knobDrag),
      saturateKnob (p.apvts, "saturate", "K14", false, knobDrag),
      outputKnob (p.apvts, "output", "K16", true, knobDrag),
      limitKnob (p.apvts, "limit", "K17", false, knobDrag),
      compressKnob (p.apvts, "compress", "K15"),
      ampTypeSelector (p.apvts, "ampType", "S01"),
      satModeSelector (p.apvts, "satMode", "S02"),
      oversamplingSelector (p.apvts, "oversampling", "S03")
{
    // The braced list holds only the sixteen Knob3D pointers because an initializer list needs a
    // single element type; the hero knob, selectors, button, strips and meters are added one by
    // one below.
    for (auto* knob : { &inputKnob, &ampMixKnob, &hiCutKnob, &loCutKnob, &lowKnob, &lowFreqKnob, &lowCompKnob,
                        &lowMidKnob, &lowMidFreqKnob, &lowMidCompKnob, &midKnob, &midToneKnob, &enhanceKnob,
                        &saturateKnob, &outputKnob, &limitKnob })
        addAndMakeVisible (*knob);

    addAndMakeVisible (compressKnob);
    addAndMakeVisible (ampTypeSelector);
    addAndMakeVisible (satModeSelector);
    addAndMakeVisible (oversamplingSelector);
    addAndMakeVisible (brightButton);
    addAndMakeVisible (lowCompStrip);
    addAndMakeVisible (lowMidCompStrip);
    addAndMakeVisible (limiterStrip);
    addAndMakeVisible (meters);

    // Makes a click flip the button's state, which the attachment below carries to the "bright"
    // parameter.
    brightButton.setClickingTogglesState (true);

    // The attachment is created only when the layout has a "bright" parameter; without one the
    // button still toggles but drives nothing.
    if (processor.apvts.getParameter ("bright") != nullptr)
        brightAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            processor.apvts, "bright", brightButton);

    // Hands refresh to the preset bar as its callback, so the name and meters can be redrawn
    // whenever the bar invokes it.
    lfskin::PresetBar::install (*this, processor, display, resetButton, [this] { refresh(); });

    resetButton.setTooltip ("Reload the current preset");
    inputKnob.slider.setTooltip ("Drive into the amp");
    ampMixKnob.slider.setTooltip ("Blend between the clean signal and the amp");
    lowCompKnob.slider.setTooltip ("Compresses only the low band");
    lowMidCompKnob.slider.setTooltip ("Compresses only the low-mid band");
    brightButton.setTooltip ("Adds top-end sparkle");
    enhanceKnob.slider.setTooltip ("Harmonic enhancer");
    limitKnob.slider.setTooltip ("Output limiter amount");
    oversamplingSelector.setTooltip ("Oversampling for the amp and saturation");

    // One refresh at construction, so the panel shows the current preset and meter state before
    // the first tick.
    refresh();
}

void MainPanel::refresh()
{
    lfskin::PresetBar::showCurrentName (processor, display);

    using Slot = BraxoBassProcessor::MeterSlot;
    // take must come before show and the strip updates, so all of them read the same snapshot of
    // the processor's meters.
    shown.take (processor.meters);
    shown.show (meters, compressKnob);
    lowCompStrip.setLevel (shown.chainGr[Slot::lowCompGr]);
    lowMidCompStrip.setLevel (shown.chainGr[Slot::lowMidCompGr]);
    limiterStrip.setLevel (shown.limiterGr);
}
} // namespace bbass
