#pragma once

#include "BraxoDrumsProcessor.h"

#include <gtest/gtest.h>
#include <memory>

// A processor to drive directly, with helpers that set parameters the way the host does.
class DrumsProcessorTest : public testing::Test
{
protected:
    void set (const char* id, float value)
    {
        auto* parameter = processor->apvts.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    float get (const char* id) const { return processor->apvts.getRawParameterValue (id)->load(); }

    // Every section switched out, unity output, at the given oversampling choice.
    void setIdentity (int oversampling)
    {
        for (const auto& [id, value] : { std::pair { "lowCut", 20.0f }, { "highCut", 22000.0f }, { "mid", 0.0f },
                                         { "tight", 0.0f }, { "smooth", 0.0f }, { "comp", 0.0f }, { "slam", 0.0f },
                                         { "drive", 0.0f }, { "clip", 0.0f }, { "output", 0.0f }, { "phase", 0.0f } })
            set (id, value);
        set ("oversampling", (float) oversampling);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    std::unique_ptr<BraxoDrumsProcessor> processor = std::make_unique<BraxoDrumsProcessor>();
};
