#pragma once

// A module's processor with its editor as a host creates it, playing a note, and the checks
// every panel shares: pictures with pixel checks of the meters and the preset name, what a
// click or drag in the window reaches, and the name following the host's program.

#include "PanelModule.h"
#include "WidgetTestSupport.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace panel_tests
{
using namespace widget_tests;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 528; // three blocks make one 33 ms tick

inline void pumpMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

inline void writePng (const juce::Image& image, const juce::String& name)
{
    const auto file = testOutputFile (name);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
         + std::abs (a.getBlue() - b.getBlue());
}

// The preset display's glass, from the first "display" entry of the layout.
inline juce::Rectangle<float> layoutGlass()
{
    const auto& displays = lfskin::SkinLayout::get().root["displays"];
    for (int i = 0; i < lfskin::elementCount (displays); ++i)
        if (lfskin::element (displays, i)["kind"].toString() == "display")
            return lfskin::centredRect (lfskin::element (displays, i)["center_1x"],
                                        lfskin::element (displays, i)["glass_size_1x"]);
    return {};
}

// Centre of segment j of a meter column ("in", "gr", "out"), straight from the layout.
inline juce::Point<float> layoutSegmentCentre (const char* column, int j)
{
    const auto& meter = lfskin::SkinLayout::get().root["meter"];
    const auto& segment = lfskin::element (meter["columns"][column]["segments"], j);
    return lfskin::rectFrom2x (segment["draw_tl_2x"], meter["sprite_size_2x"]).getCentre();
}

inline juce::Point<float> layoutCentre (const char* key, const juce::String& id)
{
    return lfskin::readPoint (lfskin::findLayoutItem (key, id)["center_1x"]);
}

struct PanelFixture : testing::Test
{
    using Processor = PanelModule::Processor;
    using Editor = PanelModule::Editor;

    Processor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    double phase = 0.0;
    double noteHz = 70.0;

    void SetUp() override
    {
        processor.prepareToPlay (sampleRate, blockSize);
        openEditor();
    }

    void TearDown() override { closeEditor(); }

    void openEditor()
    {
        closeEditor();
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<Editor*> (editor.get()), nullptr);
        editor->setVisible (true); // as a host shows it, so that the mouse finds its children
    }

    // As a host closes it: the processor hears of it first, so it no longer names the editor as
    // its active one.
    void closeEditor()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    auto& panel() { return static_cast<Editor&> (*editor).getPanel(); }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.apvts.getParameter (id); }

    void setFromHost (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    float valueOf (const juce::String& id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    // The next sample of what plays: a sine note, unless a module's fixture plays its own.
    virtual float nextSample (float amplitude)
    {
        const auto x = amplitude * (float) std::sin (phase);
        phase += juce::MathConstants<double>::twoPi * noteHz / sampleRate;
        return x;
    }

    // Blocks of the signal through the processor, the same on both channels.
    void play (int blocks, float amplitude)
    {
        for (int block = 0; block < blocks; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto x = nextSample (amplitude);
                for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                    buffer.setSample (ch, i, x);
            }
            processor.processBlock (buffer, midi);
        }
    }

    // One editor tick's worth of the note, then the tick itself.
    void playTick (float amplitude)
    {
        play (3, amplitude);
        panel().refresh();
    }

    juce::Image snapshotAt (int width, int height)
    {
        editor->setSize (width, height);
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    // What a click or drag in the editor's window reaches: the component under a window point
    // and the point in that component's own coordinates.
    struct Target
    {
        juce::Component* component;
        juce::Point<float> local;
    };

    Target targetAt (juce::Point<float> windowPoint)
    {
        auto* c = editor->getComponentAt (windowPoint.roundToInt());
        return { c, c == nullptr ? windowPoint : c->getLocalPoint (editor.get(), windowPoint) };
    }

    // A press and release at a canvas point, made in a window at the given scale.
    juce::Component* clickCanvas (juce::Point<float> canvasPoint, float scale)
    {
        const auto t = targetAt (canvasPoint * scale);
        if (t.component != nullptr)
        {
            t.component->mouseDown (mouseEventAt (*t.component, t.local));
            t.component->mouseUp (mouseEventAt (*t.component, t.local));
        }
        return t.component;
    }

    // A drag of the slider under a knob's canvas centre, `pixels` canvas pixels up in steps of
    // ten, in a window at the given scale.
    juce::Slider* dragKnob (juce::Point<float> canvasCentre, float pixels, float scale)
    {
        const auto t = targetAt (canvasCentre * scale);
        auto* s = dynamic_cast<juce::Slider*> (t.component);
        if (s == nullptr)
            return nullptr;
        s->mouseDown (mouseEventAt (*s, t.local));
        for (float dy = 10.0f; dy <= pixels; dy += 10.0f)
            s->mouseDrag (mouseEventAt (*s, t.local - juce::Point<float> (0.0f, dy), t.local));
        s->mouseUp (mouseEventAt (*s, t.local - juce::Point<float> (0.0f, pixels), t.local));
        return s;
    }

    // A drag that reached its slider as one complete gesture: one begin, values, one end.
    static void expectOneDragGesture (const GestureLog& log)
    {
        EXPECT_EQ (log.begins, 1);
        EXPECT_EQ (log.ends, 1);
        EXPECT_GE (log.values, 2);
        EXPECT_TRUE (log.sequence.startsWith ("B") && log.sequence.endsWith ("E")) << log.sequence;
    }

    // RESET pressed in a window at the given scale reloads the current program: one complete
    // gesture for each parameter the presets set, none for the ones they leave alone.
    void expectResetGestures (float scale, const juce::StringArray& untouched)
    {
        const auto program = processor.getCurrentProgram();
        std::vector<std::unique_ptr<GestureLog>> logs;
        for (auto* param : processor.getParameters())
            logs.push_back (std::make_unique<GestureLog> (*param));

        EXPECT_EQ (clickCanvas (panel().resetButton.getHitRect().getCentre(), scale), &panel().resetButton);
        EXPECT_EQ (processor.getCurrentProgram(), program);

        for (size_t i = 0; i < logs.size(); ++i)
        {
            const auto id = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[(int) i])->paramID;
            const auto expected = untouched.contains (id) ? 0 : 1;
            EXPECT_EQ (logs[i]->begins, expected) << id;
            EXPECT_EQ (logs[i]->ends, expected) << id;
        }
    }

    // A new editor on a processor whose current program is `program` names it at once. A
    // template, so that a module without programs (drums) never compiles it.
    template <typename ProgramProcessor = Processor>
    void expectNewEditorShows (int program, const juce::String& name)
    {
        closeEditor();
        static_cast<ProgramProcessor&> (processor).currentProgram = program;
        openEditor();
        EXPECT_EQ (panel().display.text, name) << program;
    }

    // The host changes the program; the display follows on the editor's own tick, with nothing
    // done on the panel.
    void expectHostProgramShowsOnATick (int program, const juce::String& name)
    {
        const auto before = panel().display.text;
        processor.setCurrentProgram (program);
        EXPECT_EQ (panel().display.text, before) << "not before the tick";

        const auto start = juce::Time::getMillisecondCounter();
        while (panel().display.text != name && juce::Time::getMillisecondCounter() - start < 2000)
            pumpMessages (5);

        EXPECT_EQ (panel().display.text, name);
    }

    // Every control at its place in the layout drives the parameter named for it: a knob found
    // under its layout centre shows the value the host set, a selector cell pressed there sets
    // its index. Pairs of layout id and parameter id.
    using Binding = std::pair<const char*, const char*>;

    void expectControlsBound (const std::vector<Binding>& knobs, const std::vector<Binding>& selectors)
    {
        float normalised = 0.1f;
        for (const auto& [layoutId, parameterId] : knobs)
        {
            SCOPED_TRACE (layoutId);
            normalised += 0.8f / (float) knobs.size(); // a different value for every knob
            parameter (parameterId).setValueNotifyingHost (normalised);
            const auto expected = parameter (parameterId).getValue();

            auto* slider = dynamic_cast<juce::Slider*> (targetAt (layoutCentre ("knobs", layoutId)).component);
            ASSERT_NE (slider, nullptr);
            EXPECT_NEAR (slider->valueToProportionOfLength (slider->getValue()), expected, 1.0e-4);
        }

        for (const auto& [layoutId, parameterId] : selectors)
        {
            SCOPED_TRACE (layoutId);
            const auto& cells = lfskin::findLayoutItem ("segments", layoutId)["cells"];
            clickCanvas (lfskin::readPoint (lfskin::element (cells, 1)["center_1x"]), 1.0f);
            EXPECT_EQ (valueOf (parameterId), 1.0f);
        }
    }

    // Tooltips sit where the mouse rests: the component under each canvas point, and its tip
    // (empty for a control that has none).
    struct TooltipCase
    {
        juce::Component* widget;
        juce::Point<float> at;
        const char* tip;
    };

    void expectTooltips (const std::vector<TooltipCase>& cases)
    {
        for (const auto& c : cases)
        {
            auto* under = targetAt (c.at).component;
            EXPECT_EQ (under, c.widget) << c.tip;
            auto* client = dynamic_cast<juce::TooltipClient*> (under);
            EXPECT_EQ (client != nullptr ? client->getTooltip() : juce::String(), c.tip);
        }
    }

    // Repaints the panel sees over ten ticks with nothing new to show.
    int repaintsOverIdleTicks()
    {
        RepaintCounter repaints (panel());
        for (int i = 0; i < 10; ++i)
            panel().refresh();
        return repaints.get();
    }

    // A loud passage of five ticks, then the meters left to fall until nothing moves.
    template <typename PlayLoudTick>
    void playThenFallQuiet (PlayLoudTick playLoudTick)
    {
        for (int i = 0; i < 5; ++i)
            playLoudTick();
        for (int i = 0; i < 120; ++i)
            panel().refresh();
    }

    // A quiet panel costs nothing on its tick: once the meters have fallen, neither an unchanged
    // name nor unchanged meters repaint anything; a playing tick repaints again.
    template <typename PlayLoudTick>
    void expectOnlyPlayingTicksRepaint (PlayLoudTick playLoudTick)
    {
        playThenFallQuiet (playLoudTick);
        EXPECT_EQ (repaintsOverIdleTicks(), 0);

        RepaintCounter repaints (panel());
        playLoudTick();
        EXPECT_GT (repaints.get(), 0);
    }

    // The pictures a person checks, at the smallest, the default and the largest window, saved as
    // "<module>-panel-<w>x<h>.png". Lit meter segments must show exactly where the layout puts
    // them, and the preset's name in the preset display, centred on its glass, in the caption's
    // colour.
    void expectSnapshotsShowMetersAndName()
    {
        auto& p = panel();
        const auto name = p.display.text;
        ASSERT_TRUE (name.isNotEmpty());
        const auto lit = p.meters.lit;

        const char* columnNames[] { "in", "gr", "out" };
        const auto glass = layoutGlass();
        ASSERT_FALSE (glass.isEmpty());
        const auto nameColour = lfskin::findTextStyle (glass.getCentre(), {}).colour;

        for (auto size : { juce::Point<int> (733, 426), juce::Point<int> (1100, 640), juce::Point<int> (2200, 1280) })
        {
            SCOPED_TRACE (size.toString());
            const auto image = snapshotAt (size.x, size.y);
            ASSERT_EQ (image.getWidth(), size.x);
            ASSERT_EQ (image.getHeight(), size.y);
            writePng (image, juce::String (PanelModule::name) + "-panel-" + juce::String (size.x) + "x"
                                 + juce::String (size.y) + ".png");

            const auto scale = (float) size.x / 1100.0f;
            const auto pixel = [&] (const juce::Image& im, juce::Point<float> canvas)
            {
                const auto q = (canvas * scale).toInt();
                return im.getPixelAt (q.x, q.y);
            };

            // The same panel with dark meters and no name: whatever differs is what they drew.
            p.meters.setLit ({ 0, 0, 0 });
            p.display.text = {};
            p.display.repaint();
            const auto dark = snapshotAt (size.x, size.y);
            p.meters.setLit (lit);
            p.display.text = name;
            p.display.repaint();

            for (int c = 0; c < 3; ++c)
            {
                const auto n = p.meters.columnSize ((lf3d::Meters3D::Column) c);
                ASSERT_EQ (n, 30);
                for (int j = 0; j < n; ++j)
                {
                    const auto shouldLight = c == 1 ? j >= n - lit[1] : j < lit[(size_t) c];
                    const auto centre = layoutSegmentCentre (columnNames[c], j);
                    const auto change = colourDistance (pixel (image, centre), pixel (dark, centre));
                    if (shouldLight)
                        EXPECT_GT (change, 120) << columnNames[c] << " " << j;
                    else
                        EXPECT_EQ (change, 0) << columnNames[c] << " " << j;
                }
            }

            // The name's ink: inside the glass, centred on it, at least one pixel in full colour.
            juce::Rectangle<int> ink;
            int closest = 1000;
            for (int y = 0; y < (int) (80.0f * scale); ++y) // the top bar
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) != dark.getPixelAt (x, y))
                    {
                        ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
                        closest = juce::jmin (closest, colourDistance (image.getPixelAt (x, y), nameColour));
                    }

            const auto inkCanvas = ink.toFloat() / scale;
            EXPECT_TRUE (glass.contains (inkCanvas)) << inkCanvas.toString();
            EXPECT_NEAR (inkCanvas.getCentreX(), glass.getCentreX(), 2.0f);
            EXPECT_NEAR (inkCanvas.getCentreY(), glass.getCentreY(), 3.0f);
            // 17 px capitals; the spaces between words are narrower.
            EXPECT_GT (inkCanvas.getWidth(), 7.3f * (float) name.removeCharacters (" ").length());
            EXPECT_LT (closest, 40);
        }
    }
};
} // namespace panel_tests
