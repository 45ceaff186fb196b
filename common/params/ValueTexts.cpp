#include "params/ValueTexts.h"

juce::String frequencyText (float hz, int)
{
    // The kHz form starts at 1000 itself, so 999.7 reads "1000 Hz", never "1.00 kHz".
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, hz < 10000.0f ? 2 : 1) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

juce::String loCutText (float hz, int)
{
    // Matches the value below which the cut filter is switched out.
    return hz <= 20.5f ? juce::String ("OFF") : frequencyText (hz);
}

juce::String hiCutText (float hz, int)
{
    return hz >= 19999.0f ? juce::String ("OFF") : frequencyText (hz);
}

juce::String percentText (float amount, int)
{
    return juce::String (juce::roundToInt (amount * 100.0f)) + "%";
}

juce::String signedDbText (float db, int)
{
    return (db > 0.05f ? "+" : "") + juce::String (db, 1) + " dB";
}

juce::String limitText (float db, int)
{
    if (db < 0.05f)
        return "0.0 dB";

    return "+" + juce::String (db, 1) + " dB";
}
