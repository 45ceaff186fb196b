#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lf3d
{
// The bottom layer of a panel: the background artwork with every static caption of the layout
// printed over it. It takes no mouse input and is rendered once into a cached image.
class Faceplate : public juce::Component
{
public:
    Faceplate();
    ~Faceplate() override;

    void paint (juce::Graphics&) override;

private:
    juce::Image image;
};
} // namespace lf3d
