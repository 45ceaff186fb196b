#pragma once

#include <juce_core/juce_core.h>

// Texts a host shows for parameter values. Each takes the real (unnormalised) value; the
// maximum-length argument JUCE passes is ignored.
juce::String frequencyText (float hz, int maxLength = 0);
juce::String loCutText (float hz, int maxLength = 0);
juce::String hiCutText (float hz, int maxLength = 0);
juce::String percentText (float amount, int maxLength = 0);
juce::String signedDbText (float db, int maxLength = 0);
juce::String limitText (float db, int maxLength = 0);
