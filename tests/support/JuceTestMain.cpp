#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE wants its message manager alive for anything that touches parameters, timers or
// components; one initialiser for the whole run makes the test thread the message thread.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
