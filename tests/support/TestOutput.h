#pragma once

#include <juce_core/juce_core.h>

// Where tests put files meant for a person to look at (panel pictures and the like).
inline juce::File testOutputFile (const juce::String& name)
{
    return juce::File (BRAXO_TEST_OUTPUT_DIR).getChildFile (name);
}
