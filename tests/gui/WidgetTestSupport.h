#pragma once

#include "TestOutput.h"
#include "widgets/Faceplate.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace widget_tests
{
// Counts what reaches a component's repaint. A cached image sees every invalidation of its
// component (the component's own and its children's), with or without a window, as long as the
// component is visible. While it is installed the component draws nothing inside a parent, so
// pictures are taken after it has gone.
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& c) : component (c)
    {
        component.setVisible (true);
        component.setCachedComponentImage (new Counter (count));
        count = 0; // installing the counter repaints once
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int get() const noexcept { return count; }
    void reset() noexcept { count = 0; }

private:
    struct Counter : juce::CachedComponentImage
    {
        explicit Counter (int& c) : count (c) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}
        int& count;
    };

    juce::Component& component;
    int count = 0;
};

// Records what a host would see of one parameter: gestures and value changes, in order
// ("B" begin, "V" value, "E" end).
class GestureLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureLog() override { parameter.removeListener (this); }

    juce::String sequence;
    int begins = 0, ends = 0, values = 0;

    void clear() { sequence.clear(); begins = ends = values = 0; }

private:
    void parameterValueChanged (int, float) override { sequence << "V"; ++values; }

    void parameterGestureChanged (int, bool starting) override
    {
        sequence << (starting ? "B" : "E");
        ++(starting ? begins : ends);
    }

    juce::AudioProcessorParameter& parameter;
};

// A mouse event as JUCE would deliver it to a component, at a position in its own coordinates.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> downPosition, int clicks = 1,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
             clicks, position != downPosition };
}

inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
{
    return mouseEventAt (component, position, position);
}

// A canvas point in a widget's own coordinates (widgets are children of the canvas-sized panel).
inline juce::Point<float> toLocal (const juce::Component& widget, juce::Point<float> canvasPoint)
{
    return canvasPoint - widget.getPosition().toFloat();
}

// The widget alone on a transparent background, one image pixel per canvas pixel.
inline juce::Image renderAlone (juce::Component& widget)
{
    widget.setVisible (true);
    return widget.createComponentSnapshot (widget.getLocalBounds(), true, 1.0f);
}

// Whether anything was drawn at a canvas point of a widget rendered alone.
inline bool isDrawnAt (const juce::Image& rendered, const juce::Component& widget, juce::Point<float> canvasPoint)
{
    const auto p = toLocal (widget, canvasPoint).toInt();
    return rendered.getBounds().contains (p) && rendered.getPixelAt (p.x, p.y).getAlpha() > 0;
}

// A picture of the widget as a person sees it: over the panel artwork, at the artwork's
// resolution (twice the canvas), with a small margin of its surroundings.
inline void writeSnapshot (juce::Component& widget, const juce::String& name)
{
    juce::Component canvas;
    canvas.setBounds (0, 0, 1100, 640);
    lf3d::Faceplate faceplate;
    faceplate.setBounds (canvas.getLocalBounds());
    canvas.addAndMakeVisible (faceplate);

    auto* const oldParent = widget.getParentComponent();
    canvas.addAndMakeVisible (widget);

    const auto area = widget.getBounds().expanded (8).getIntersection (canvas.getLocalBounds());
    const auto image = canvas.createComponentSnapshot (area, true, 2.0f);

    canvas.removeChildComponent (&widget);

    if (oldParent != nullptr)
        oldParent->addChildComponent (widget);

    const auto file = testOutputFile ("widget-" + name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace widget_tests
