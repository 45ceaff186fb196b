/*
 * Checks drum starting points through the processor fixture. A new instance must hold the kick
 * values. loadStartingPoint must clamp the drum number into 0..7, write only "drum" and its
 * thirteen values, and report each one as a full begin/set/end gesture in a fixed order. A host
 * change of "drum" alone must leave the other values as they were, and the high-cut text is
 * checked at its OFF edge.
 */
#include "DrumsProcessorFixture.h"
#include "DrumStartingPoint.h"
#include "DrumsParameters.h"

namespace
{
// The thirteen values each drum's starting point loads, written out by hand (not read from the
// table under test), in the order of `startingPointIds`.
const char* const startingPointIds[] { "lowCut", "highCut", "mid", "midFreq", "tight", "tightFreq", "smooth",
                                       "smoothFreq", "comp", "slam", "drive", "clip", "output" };
// Rows are indexed by drum number, from 0 for the kick to 7 for the bus.
const float expectedStartingPoints[8][13] {
    { 30.0f, 22000.0f, -3.0f, 400.0f, 0.4f, 80.0f, 0.2f, 6000.0f, 0.35f, 0.0f, 0.2f, 0.2f, 0.0f },     // KICK
    { 80.0f, 18000.0f, -2.0f, 550.0f, 0.3f, 200.0f, 0.3f, 6000.0f, 0.4f, 0.0f, 0.25f, 0.25f, 0.0f },   // SNARE
    { 180.0f, 18000.0f, -3.0f, 450.0f, 0.0f, 200.0f, 0.3f, 7000.0f, 0.35f, 0.0f, 0.15f, 0.1f, -3.0f }, // SN BTM
    { 50.0f, 16000.0f, -3.0f, 500.0f, 0.3f, 120.0f, 0.2f, 5000.0f, 0.3f, 0.0f, 0.2f, 0.15f, 0.0f },    // TOM
    { 300.0f, 22000.0f, -2.0f, 900.0f, 0.0f, 120.0f, 0.4f, 8000.0f, 0.2f, 0.0f, 0.1f, 0.0f, 0.0f },    // HAT
    { 150.0f, 22000.0f, -2.0f, 600.0f, 0.0f, 120.0f, 0.35f, 7000.0f, 0.25f, 0.0f, 0.1f, 0.1f, 0.0f },  // OH
    { 80.0f, 14000.0f, -3.0f, 500.0f, 0.2f, 150.0f, 0.3f, 5000.0f, 0.45f, 1.0f, 0.3f, 0.2f, 0.0f },    // ROOM
    { 20.0f, 22000.0f, 0.0f, 1000.0f, 0.2f, 80.0f, 0.2f, 7000.0f, 0.3f, 0.0f, 0.15f, 0.3f, 0.0f },     // BUS
};

// Records what a host sees of parameter changes, in order.
struct GestureLog : juce::AudioProcessorListener
{
    // Each callback appends one line, so the array keeps the order in which the host saw begins,
    // sets and ends.
    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float) override
    {
        events.add ("set " + id (p, index));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* p, int index) override
    {
        events.add ("begin " + id (p, index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* p, int index) override
    {
        events.add ("end " + id (p, index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    static juce::String id (juce::AudioProcessor* p, int index)
    {
        // Maps a parameter index back to its ID; the cast assumes every parameter of the processor
        // carries an ID.
        return dynamic_cast<juce::AudioProcessorParameterWithID*> (p->getParameters()[index])->paramID;
    }

    juce::StringArray events;
};
} // namespace

TEST_F (DrumsProcessorTest, NewInstanceStartsOnTheKickStartingPoint)
{
    EXPECT_EQ (get ("drum"), 0.0f);
    for (size_t i = 0; i < std::size (startingPointIds); ++i)
        EXPECT_FLOAT_EQ (get (startingPointIds[i]), expectedStartingPoints[0][i]) << startingPointIds[i];
    EXPECT_EQ (get ("lowCut"), 30.0f);
    EXPECT_FLOAT_EQ (get ("comp"), 0.35f);
    // Oversampling and phase are not part of a starting point; their defaults are checked here.
    EXPECT_EQ (get ("oversampling"), 2.0f);
    EXPECT_EQ (get ("phase"), 0.0f);
}

TEST_F (DrumsProcessorTest, LoadingAStartingPointSetsTheDrumAndItsValuesOnly)
{
    struct Case { int requested, loaded; };
    // Out-of-range requests clamp: -3 loads the kick and 12 loads the bus.
    const Case cases[] { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 }, { 7, 7 }, { 0, 0 }, { -3, 0 }, { 12, 7 } };

    // These are set to non-default values first, so each load can be shown to leave them alone.
    set ("oversampling", 3.0f);
    set ("phase", 1.0f);
    for (const auto& c : cases)
    {
        processor->loadStartingPoint (c.requested);
        EXPECT_EQ (get ("drum"), (float) c.loaded) << c.requested;
        for (size_t i = 0; i < std::size (startingPointIds); ++i)
        {
            const float value = expectedStartingPoints[c.loaded][i];
            // The tolerance is relative above 1: 0.001 of 22000 Hz is 22 Hz, while values of 1 or
            // less get a tolerance of 0.001.
            EXPECT_NEAR (get (startingPointIds[i]), value, 1.0e-3f * std::max (1.0f, std::abs (value)))
                << braxo::drumNames()[c.loaded] << " " << startingPointIds[i];
        }
        // Exact checks on the two values that stand out from the other rows: only SN BTM has -3 dB
        // output, and only ROOM has slam on.
        EXPECT_EQ (get ("output"), c.loaded == 2 ? -3.0f : 0.0f);
        EXPECT_EQ (get ("slam"), c.loaded == 6 ? 1.0f : 0.0f);
        EXPECT_EQ (get ("oversampling"), 3.0f) << "left as it was";
        EXPECT_EQ (get ("phase"), 1.0f) << "left as it was";
    }
    // The table lookup itself clamps as well: 200 returns the bus row.
    EXPECT_EQ (braxo::drumStartingPoints (200).comp, braxo::drumStartingPoints (7).comp);
}

TEST_F (DrumsProcessorTest, StartingPointIsFourteenGesturesDrumFirstOutputLast)
{
    GestureLog log;
    processor->addListener (&log);
    processor->loadStartingPoint (3);
    processor->removeListener (&log);

    // "drum" comes first, then the thirteen values in table order with "output" last: 14 gestures
    // and 42 events in all.
    const char* order[] { "drum", "lowCut", "highCut", "mid", "midFreq", "tight", "tightFreq", "smooth", "smoothFreq",
                          "comp", "slam", "drive", "clip", "output" };
    juce::StringArray expected;
    for (const auto* id : order)
        expected.addArray (juce::StringArray { juce::String ("begin ") + id, juce::String ("set ") + id, juce::String ("end ") + id });

    // A value that does not change is still a complete gesture.
    EXPECT_EQ (log.events, expected);
}

// The host moving "drum" changes only the strip's time constants, never the other parameters.
TEST_F (DrumsProcessorTest, HostChangeOfDrumLoadsNothing)
{
    processor->prepareToPlay (48000.0, 512);
    // A full state snapshot, so the test can show that moving "drum" away and back leaves every
    // parameter as it was.
    const auto before = processor->apvts.copyState().createXml()->toString();
    set ("drum", 1.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    // Processing one block lets the strip react to the new drum before the values are read.
    process (buffer);
    EXPECT_EQ (get ("drum"), 1.0f);
    EXPECT_EQ (get ("lowCut"), 30.0f);

    set ("drum", 0.0f);
    EXPECT_EQ (processor->apvts.copyState().createXml()->toString(), before);
}

TEST (DrumsParameters, HighCutTextSwitchesOffAtTheTopOfItsRange)
{
    struct Case { float hz; const char* text; };
    // 21999 Hz and above read OFF, while 21998 Hz rounds to 22.0 kHz, so the OFF edge lies in the
    // value and not in the rounded text.
    const Case cases[] { { 22000.0f, "OFF" }, { 21999.0f, "OFF" }, { 21998.0f, "22.0 kHz" }, { 19999.0f, "20.0 kHz" },
                         { 8000.0f, "8.00 kHz" }, { 1000.0f, "1.00 kHz" } };
    for (const auto& c : cases)
        EXPECT_EQ (braxo::highCutText (c.hz), c.text) << c.hz;
}
