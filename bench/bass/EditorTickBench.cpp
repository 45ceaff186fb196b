#include "BraxoBassEditor.h"
#include "BraxoBassProcessor.h"
#include "dsp/MeterSlots.h"

#include <benchmark/benchmark.h>
#include <cmath>

// What the bass editor's 33 ms tick costs on the message thread, with the editor at a window
// width of range(0) pixels (1100 = canvas size, 2200 = the largest window).
//
// idle: the tick's refresh with nothing playing and the meters fallen; it repaints nothing, so
// nothing is painted.
// movingMeters: the meters see a new block every tick (levels and gain reductions that change
// the lit counts on most ticks), then the area the tick invalidated is painted into an image of
// the window's size, the way a window's peer repaints it: refresh plus the paint of the dirty
// region, the faceplate coming from its cached image.
namespace
{
void initialiseJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

// Collects what the editor's children invalidate, in the editor's (window) coordinates.
struct DirtyArea : juce::CachedComponentImage
{
    explicit DirtyArea (juce::RectangleList<int>& r) : area (r) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { area.add ({ 0, 0, 1 << 16, 1 << 16 }); return true; }
    bool invalidate (const juce::Rectangle<int>& r) override { area.add (r); return true; }
    void releaseResources() override {}
    juce::RectangleList<int>& area;
};

struct OpenEditor
{
    explicit OpenEditor (int width)
    {
        initialiseJuce();
        processor.prepareToPlay (48000.0, 512);
        editor.reset (processor.createEditorIfNeeded());
        editor->setVisible (true);
        editor->setSize (width, juce::roundToInt (width / 1.71875));
        target = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

        // The first paint renders the faceplate's cache; later ones reuse it.
        paint (editor->getLocalBounds());
        editor->setCachedComponentImage (new DirtyArea (dirty));
        dirty.clear();
    }

    ~OpenEditor()
    {
        editor->setCachedComponentImage (nullptr);
        editor.reset();
    }

    bbass::MainPanel& panel() { return static_cast<BraxoBassEditor&> (*editor).getPanel(); }

    void paint (const juce::RectangleList<int>& area)
    {
        juce::Graphics g (target);
        g.reduceClipRegion (area);
        editor->paintEntireComponent (g, false);
    }

    BraxoBassProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Image target;
    juce::RectangleList<int> dirty;
};

void idleTick (benchmark::State& state)
{
    OpenEditor open ((int) state.range (0));
    for (int i = 0; i < 100; ++i)
        open.panel().refresh();
    open.dirty.clear();

    for (auto _ : state)
        open.panel().refresh();

    if (! open.dirty.isEmpty())
        state.SkipWithError ("an idle tick repainted something");
}

void movingMetersTick (benchmark::State& state)
{
    OpenEditor open ((int) state.range (0));
    auto& slots = open.processor.meters;
    using Slot = BraxoBassProcessor::MeterSlot;
    int tick = 0;
    double repainted = 0.0;

    for (auto _ : state)
    {
        // What the audio thread raised since the previous tick.
        const auto t = (float) tick++;
        const auto peak = 0.05f + 0.9f * std::abs (std::sin (t * 0.37f));
        const auto gr = 12.0f * std::abs (std::sin (t * 0.23f));
        for (auto s : { Slot::inputPeak, Slot::outputPeakLeft, Slot::outputPeakRight })
            raiseMeter (slots[s], peak);
        for (auto s : { Slot::compressorGr, Slot::lowCompGr, Slot::lowMidCompGr, Slot::limiterGr })
            raiseMeter (slots[s], gr);

        open.panel().refresh();
        open.paint (open.dirty);

        for (const auto& r : open.dirty)
            repainted += (double) r.getWidth() * r.getHeight();
        open.dirty.clear();
    }

    state.counters["dirtyPixelsPerTick"] = benchmark::Counter (repainted / (double) state.iterations());
}
} // namespace

BENCHMARK (idleTick)->Arg (1100)->Arg (2200)->Unit (benchmark::kMicrosecond);
BENCHMARK (movingMetersTick)->Arg (733)->Arg (1100)->Arg (2200)->Unit (benchmark::kMicrosecond);
