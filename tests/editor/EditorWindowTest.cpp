/*
 * Tests the plugin editor against its processor. Each test builds a VelmoraFilter and the editor
 * it creates, feeds it tones with playTones, drives repaints with paintOnce or paintFor, and reads
 * back label texts, knob values and parameters. Write-backs from the knobs to the processor can be
 * asynchronous, so tests that check them call dispatchPendingMessages first. The later tests
 * render the window into images and use the readouts helpers to find the editor by its background
 * and read its chord labels as pixels. They also check that names are never cut short and that
 * controls avoid the areas the finder compares.
 */
#include <gtest/gtest.h>
#include "EditorTestSupport.h"
#include "ReadoutReading.h"
#include "BinaryData.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <set>
#include <thread>

using namespace velmora_test;

namespace
{
    // The bank's own note frequencies (its octave-3 and octave-2 entries): its resonators are
    // about 1 Hz wide, so anything between them is barely heard.
    constexpr double F2 = 87.305, A2 = 110.0;
    // C3, E3 and G3 make C major, A2 with C3 and E3 makes A minor, and F2 with A2 and C3 makes F
    // major, as used by the three ChordReadoutTest cases.
    constexpr double C3 = 130.81, E3 = 164.81, G3 = 196.0;

    // The three chord labels' texts, taken together so one paint can be checked as a whole.
    struct Readouts
    {
        juce::String chord, second, third;
    };

    // Reads the labels as they stand without repainting, so it shows whatever the last paint or
    // timer step left there.
    Readouts readoutsOf (const VelmoraEditor& editor)
    {
        return { editor.chordLabel.getText(), editor.secondChordLabel.getText(), editor.thirdChordLabel.getText() };
    }

    // Members are built in declaration order, so the filter exists before createEditor runs on it,
    // and the editor is destroyed before the filter; tests that need a fresh window reset the
    // pointer and recreate it from the same filter.
    struct EditorFixture : public ::testing::Test
    {
        VelmoraFilter filter;
        std::unique_ptr<VelmoraEditor> editor { static_cast<VelmoraEditor*> (filter.createEditor()) };
    };
}

//==============================================================================
TEST_F (EditorFixture, OpensAtAThirdOfTheBackgroundWithItsInitialTexts)
{
    // 400 by 566 is a third of the 1200 by 1700 background picture, with 566.67 rounded down.
    EXPECT_EQ (editor->getWidth(), 400);
    EXPECT_EQ (editor->getHeight(), 566);

    // Before any repaint the labels still hold their captions rather than chord names.
    const auto before = readoutsOf (*editor);
    EXPECT_EQ (before.chord, "Chord:");
    EXPECT_EQ (before.second, "Second:");
    EXPECT_EQ (before.third, "Third:");

    EXPECT_EQ (editor->versionLabel.getText(), "v1.2.8");
    EXPECT_EQ (editor->versionLabel.getBounds(), juce::Rectangle<int> (250, 551, 50, 12));
    // The shown pitch is 440 Hz times the knob's factor at one decimal, so the default factor
    // reads 440.0 Hz.
    EXPECT_EQ (textBoxOf (*editor->tuningSlider).getText(), "440.0 Hz");
    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (editor->getTimerInterval(), 100);
}

// A level equal to the gate, zero, half the gate and NaN must all blank the read-outs, so only a
// level strictly above the gate shows a chord.
TEST_F (EditorFixture, ShowsDashesWhileTheLevelIsNotAboveTheGate)
{
    // Playing a recognisable C major triad first shows that the dashes come from the level and not
    // from missing input.
    playTones (filter, { C3, E3, G3 }, 1.0);
    const float gate = filter.gateThreshold;

    for (float level : { gate, 0.0f, gate * 0.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE (level);
        // Overwriting inputLevel after playback sets the level directly without running audio
        // again; NaN is included because every comparison with it is false.
        filter.inputLevel = level;
        paintOnce (*editor);

        const auto shown = readoutsOf (*editor);
        EXPECT_EQ (shown.chord, "--");
        EXPECT_EQ (shown.second, "--");
        EXPECT_EQ (shown.third, "--");
    }
}

//==============================================================================
struct ChordCase
{
    // Also names each test instance through the name generator of the instantiation below.
    const char* expected;
    std::vector<double> notes;
    std::set<juce::String> runnersUp; // the four-note chords holding the whole triad, scored equally
};

// Lets gtest print a case as its chord name in failure messages instead of raw bytes.
void PrintTo (const ChordCase& c, std::ostream* os)   { *os << c.expected; }

class ChordReadoutTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P (ChordReadoutTest, NamesTheHeldChordAndTheTwoRunnersUp)
{
    const auto& chordCase = GetParam();
    VelmoraFilter filter;
    playTones (filter, chordCase.notes, 1.0);
    // Stops the case if one second of tones did not lift the level over the gate, since every
    // read-out would then show dashes.
    ASSERT_GT (filter.inputLevel.get(), filter.gateThreshold.get());

    // The editor is created only after the tones, so its first repaint works on the analysed
    // chord.
    auto editor = std::unique_ptr<VelmoraEditor> (static_cast<VelmoraEditor*> (filter.createEditor()));

    // The first repaint makes the chord the candidate: nothing is held yet, the runners-up show.
    paintOnce (*editor);
    auto shown = readoutsOf (*editor);
    EXPECT_EQ (shown.chord, "");
    // A set is checked rather than one name because several four-note chords tie, and the test
    // does not fix which of them ranks second.
    EXPECT_EQ (chordCase.runnersUp.count (shown.second), 1u) << shown.second;

    // 350 ms of wall-clock painting lets the processor's hold pass, so the candidate becomes the
    // shown chord.
    paintFor (*editor, 350);
    shown = readoutsOf (*editor);

    EXPECT_EQ (shown.chord, chordCase.expected);
    EXPECT_EQ (chordCase.runnersUp.count (shown.second), 1u) << shown.second;
    EXPECT_EQ (chordCase.runnersUp.count (shown.third), 1u) << shown.third;
    // The two small read-outs must show two different chords from the tied set.
    EXPECT_NE (shown.second, shown.third);

    // The small read-outs are the ranks two and three of the processor's own ranking.
    EXPECT_EQ (shown.second, filter.chordTemplates->getUnchecked (1)->chordName);
    // Ranks 1 and 2 are read straight from chordTemplates, so the editor must show them in the
    // processor's order and must not sort them itself.
    EXPECT_EQ (shown.third, filter.chordTemplates->getUnchecked (2)->chordName);
}

// Each instance is named by its expected chord, such as
// Triads/ChordReadoutTest.NamesTheHeldChordAndTheTwoRunnersUp/Am; the Am set holds only two names,
// so its small read-outs must be exactly Am7 and Fmaj7 in some order.
INSTANTIATE_TEST_SUITE_P (Triads, ChordReadoutTest, ::testing::Values (
    ChordCase { "C",  { C3, E3, G3 }, { "C7", "Cmaj7", "Am7" } },
    ChordCase { "Am", { A2, C3, E3 }, { "Am7", "Fmaj7" } },
    ChordCase { "F",  { F2, A2, C3 }, { "F7", "Fmaj7", "Dm7" } }),
    [] (const ::testing::TestParamInfo<ChordCase>& chord) { return std::string (chord.param.expected); });

//==============================================================================
struct TypedTuning
{
    const char* typed;
    // The knob value expected after snapping; shown is 440 Hz times it at one decimal, so 1.011
    // gives 444.84, shown as 444.8 Hz.
    double factor;
    const char* shown;
};

void PrintTo (const TypedTuning& t, std::ostream* os)   { *os << '"' << t.typed << '"'; }

class TuningTextTest : public ::testing::TestWithParam<TypedTuning> {};

// Typing into the knob's own text box must set the snapped value, redisplay it in Hz, write
// parameter 1 and reach the factor of noteFilters entry 9.
TEST_P (TuningTextTest, TypedPitchSetsTheSnappedFactorAndParameterOne)
{
    const auto& typed = GetParam();
    VelmoraFilter filter;
    auto editor = std::unique_ptr<VelmoraEditor> (static_cast<VelmoraEditor*> (filter.createEditor()));
    auto& box = textBoxOf (*editor->tuningSlider);

    // A synchronous notification commits the text at once, so the checks below read their results
    // without dispatching any messages.
    box.setText (typed.typed, juce::sendNotificationSync);

    EXPECT_NEAR (editor->tuningSlider->getValue(), typed.factor, 1e-9);
    EXPECT_EQ (box.getText(), typed.shown);
    // Parameter 1 is a float, so the knob's double value is cast the same way to compare exactly.
    EXPECT_EQ (filter.getParameter (1), (float) editor->tuningSlider->getValue());
    // Entry 9 of noteFilters must already carry the new factor, with no message dispatch in
    // between.
    EXPECT_EQ (filter.noteFilters->getUnchecked (9)->frequencyFactor.get(), filter.getParameter (1));
}

// 445 Hz lies between steps and snaps to 1.011 (445 / 440 is about 1.0114), and a unit suffix is
// accepted. 500 and 400 clamp to the range ends 1.03 and 0.97. Unparsable text ends at the
// minimum, an exponent far too large at the maximum, and one far too small at the minimum.
INSTANTIATE_TEST_SUITE_P (Typed, TuningTextTest, ::testing::Values (
    TypedTuning { "445",       1.011, "444.8 Hz" },
    TypedTuning { "445 Hz",    1.011, "444.8 Hz" },
    TypedTuning { "500",       1.03,  "453.2 Hz" },
    TypedTuning { "400",       0.97,  "426.8 Hz" },
    TypedTuning { "no number", 0.97,  "426.8 Hz" },
    TypedTuning { "1e99999999999",  1.03, "453.2 Hz" },
    TypedTuning { "1e-99999999999", 0.97, "426.8 Hz" }));

//==============================================================================
namespace
{
    // Records the index of every parameter change the processor reports to its listeners and
    // ignores other change notices.
    struct ParameterSpy : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override   { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<int> changed;
    };
}

TEST_F (EditorFixture, GateKnobSetsOnlyTheGate)
{
    // Messages queued when the editor was built, such as its write-backs, are delivered before the
    // spy listens, so they are not counted as effects of the gate edit.
    dispatchPendingMessages();

    ParameterSpy spy;
    filter.addListener (&spy);

    // Takes every parameter and the saved state before the edit, so the edit can be shown to
    // change neither.
    float before[VelmoraFilter::numParameters];
    for (int i = 0; i < VelmoraFilter::numParameters; ++i)
        before[i] = filter.getParameter (i);

    juce::MemoryBlock stateBefore;
    filter.getStateInformation (stateBefore);

    textBoxOf (*editor->gateSlider).setText ("0.25", juce::sendNotificationSync);

    EXPECT_EQ (filter.gateThreshold.get(), 0.25f);
    for (int i = 0; i < VelmoraFilter::numParameters; ++i)
        EXPECT_EQ (filter.getParameter (i), before[i]) << "parameter " << i;

    juce::MemoryBlock stateAfter;
    filter.getStateInformation (stateAfter);
    // The gate change leaves the saved state byte for byte the same.
    EXPECT_EQ (stateAfter, stateBefore);

    // Dispatching again lets any asynchronous parameter notice arrive before the spy is checked
    // for none.
    dispatchPendingMessages();
    EXPECT_TRUE (spy.changed.empty());
    filter.removeListener (&spy);
}

TEST_F (EditorFixture, ReopenedWindowStartsFromTheProcessorsGateAndTuning)
{
    // 448.8 Hz is 440 times 1.02, so the typed pitch lands exactly on a step of the knob.
    textBoxOf (*editor->tuningSlider).setText ("448.8", juce::sendNotificationSync);
    editor->gateSlider->setValue (0.05, juce::sendNotificationSync);
    ASSERT_EQ (filter.getParameter (1), 1.02f);
    ASSERT_EQ (filter.gateThreshold.get(), 0.05f);

    // The old editor is destroyed before the new one is created, as when a host closes and reopens
    // the window.
    editor.reset();
    editor.reset (static_cast<VelmoraEditor*> (filter.createEditor()));
    // Any asynchronous write-back from the new editor runs before the checks, so they see its
    // settled effect.
    dispatchPendingMessages();

    EXPECT_NEAR (editor->tuningSlider->getValue(), 1.02, 1e-9);
    EXPECT_NEAR (editor->gateSlider->getValue(), 0.05, 1e-9);
    EXPECT_EQ (textBoxOf (*editor->tuningSlider).getText(), "448.8 Hz");
    EXPECT_EQ (filter.getParameter (1), 1.02f);
    EXPECT_EQ (filter.gateThreshold.get(), 0.05f);
}

TEST_F (EditorFixture, KnobsWriteBackProcessorValuesSnappedToTheirSteps)
{
    // A host may leave the tuning between the knob's steps or outside its range.
    editor.reset();
    // 1.2 lies above the knob's 1.03 maximum, and 0.01234 lies between the gate knob's steps.
    filter.setParameter (1, 1.2f);
    filter.gateThreshold = 0.01234f;

    editor.reset (static_cast<VelmoraEditor*> (filter.createEditor()));
    EXPECT_EQ (filter.getParameter (1), 1.2f) << "the write-back is asynchronous";

    dispatchPendingMessages();
    // After dispatch the processor holds the clamped factor 1.03, and the gate rounded to four
    // decimals: 0.01234 becomes 0.0123.
    EXPECT_EQ (filter.getParameter (1), 1.03f);
    EXPECT_EQ (filter.gateThreshold.get(), (float) 0.0123);
}

// The tests above read a knob's asynchronous notification right after delivering what is
// pending; a timer thread posting at that moment once made the notification arrive too late.
TEST (PendingMessages, AreDeliveredWhileAnotherThreadPosts)
{
    // Counts every value-change notification the knob delivers.
    struct NotificationCount : public juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override    { ++count; }
        int count = 0;
    };

    juce::Slider knob;
    knob.setRange (0.0, 1.0);
    NotificationCount notifications;
    knob.addListener (&notifications);

    std::atomic<bool> stop { false };
    // Keeps queueing empty messages from another thread, as a timer thread would, so the marker of
    // dispatchPendingMessages can land behind a message that is still on its way.
    std::thread poster ([&stop]
    {
        while (! stop)
        {
            juce::MessageManager::callAsync ([] {});
            juce::Thread::sleep (0);
        }
    });

    int late = 0;

    // Alternating between 0.25 and 0.75 makes every setValue a real change, so each round must
    // produce exactly one notification.
    for (int i = 0; i < 3000; ++i)
    {
        const auto before = notifications.count;
        knob.setValue ((i % 2 == 0) ? 0.25 : 0.75, juce::sendNotificationAsync);
        dispatchPendingMessages();
        // A round is late when its notification had not arrived by the time
        // dispatchPendingMessages returned.
        late += (notifications.count == before) ? 1 : 0;
    }

    // The poster is stopped and joined before the last dispatch, so nothing it queued is left
    // behind when the knob and its listener go away.
    stop = true;
    poster.join();
    dispatchPendingMessages();
    knob.removeListener (&notifications);

    EXPECT_EQ (late, 0) << "notifications still pending after dispatchPendingMessages()";
}

TEST_F (EditorFixture, TimerMovesTheMeterToTheInputLevelOnly)
{
    filter.inputLevel = 0.3172f;
    editor->timerCallback();
    // 0.3172 shows as 0.317 because the meter value snaps to multiples of 0.001.
    EXPECT_NEAR (editor->vuSlider->getValue(), 0.317, 1e-12);
    EXPECT_EQ (readoutsOf (*editor).chord, "Chord:") << "the timer itself recognises nothing";

    filter.inputLevel = 7.0f;
    editor->timerCallback();
    // A level above 1 is held at the meter's top.
    EXPECT_EQ (editor->vuSlider->getValue(), 1.0);

    filter.inputLevel = std::numeric_limits<float>::quiet_NaN();
    editor->timerCallback();
    // NaN must leave the meter at 0; pending messages are delivered first so that any asynchronous
    // effect has settled.
    dispatchPendingMessages();
    EXPECT_EQ (editor->vuSlider->getValue(), 0.0);
}

TEST_F (EditorFixture, ANaNTuningFromTheHostLeavesTheKnobAtItsMinimumAndTheMessageLoopIdle)
{
    editor.reset();
    // NaN is set while no editor exists, so the new editor starts from it.
    filter.setParameter (1, std::numeric_limits<float>::quiet_NaN());

    editor.reset (static_cast<VelmoraEditor*> (filter.createEditor()));
    paintOnce (*editor);
    dispatchPendingMessages();

    EXPECT_EQ (editor->tuningSlider->getValue(), 0.97);
    EXPECT_EQ (textBoxOf (*editor->tuningSlider).getText(), "426.8 Hz");
    // Unlike the out-of-range 1.2 case, the NaN stays in the processor, and the knob only shows
    // its minimum 0.97, which is 426.8 Hz.
    EXPECT_TRUE (std::isnan (filter.getParameter (1))) << "nothing is written back";
}

//==============================================================================
// A name that does not fit its read-out must not be cut short: "Bbmaj7" elided to "Bb..." reads
// as B-flat major. Each read-out is rendered as the window shows it and read back as a person
// would, against the renderings of all 60 names.
TEST_F (EditorFixture, EveryChordNameReadsWholeInEveryReadout)
{
    // The count of 60 checks that the whole name table is covered.
    const auto names = readouts::chordNames();
    ASSERT_EQ (names.size(), 60);

    const std::pair<juce::Label*, const readouts::Readout*> shown[] {
        { &editor->chordLabel, &readouts::chord },
        { &editor->secondChordLabel, &readouts::second },
        { &editor->thirdChordLabel, &readouts::third },
    };

    for (auto [label, readout] : shown)
    {
        // The label must sit exactly where the reader looks, or every reading below would sample
        // the wrong pixels.
        ASSERT_EQ (label->getBounds(), readout->bounds);

        for (const auto& name : names)
        {
            SCOPED_TRACE ((readout->what + (" read-out: " + name)).toStdString());
            label->setText (name, juce::dontSendNotification);

            // A black picture the size of the label alone, with the label painted at its top-left
            // corner.
            juce::Image picture (juce::Image::RGB, label->getWidth(), label->getHeight(), true);
            {
                juce::Graphics g (picture);
                g.fillAll (juce::Colours::black);
                label->paintEntireComponent (g, false);
            }

            // The picture holds only the label at (0, 0), so the editor's origin passed to read is
            // minus the label's position in the window.
            const auto reading = readouts::read (picture, -readout->bounds.getPosition(), *readout, names);
            EXPECT_EQ (reading.name, name);
            // The name alone is not enough: the likeness must reach sameText, so a near-miss
            // rendering that still ranks first fails.
            EXPECT_GE (reading.likeness, readouts::sameText);
        }
    }
}

//==============================================================================
// Pictures of the window as hosts and window managers save them: the editor somewhere inside,
// behind a frame and title bar or on a whole screen. The read-outs are read where it is found.
namespace
{
    // One way a saved picture frames the editor: the picture's size and the editor's top-left
    // corner inside it.
    struct Framing
    {
        const char* what;
        int width, height;
        juce::Point<int> editorAt;
    };

    // The framed window adds a 1-pixel border and a 27-pixel title bar, so 402 is 400 + 2 and 594
    // is 566 + 27 + 1.
    const Framing framings[] {
        { "a host's window without a frame", 400, 566, { 0, 0 } },
        { "a window with its frame and title bar, as the demo saves it", 402, 594, { 1, 27 } },
        { "a whole screen", 1024, 768, { 311, 129 } },
    };

    // The gradient gives the surroundings colours that change across the picture, so the finder
    // cannot lean on a flat border; setOrigin then paints the editor at its offset.
    juce::Image pictureOf (VelmoraEditor& editor, int width, int height, juce::Point<int> at)
    {
        juce::Image picture (juce::Image::RGB, width, height, true);
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3f4a), 0.0f, 0.0f,
                                                 juce::Colour (0xffc8ccd4), (float) width, (float) height, false));
        g.fillAll();
        g.setOrigin (at);
        editor.paintEntireComponent (g, false);
        return picture;
    }

    // Built once from the embedded background and shared by every finder call afterwards.
    const juce::Image& editorBackground()
    {
        static const auto background = readouts::editorBackground (
            juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize));
        return background;
    }
}

TEST_F (EditorFixture, IsFoundInAFramedPictureOfItsWindowAndItsChordReadThere)
{
    playTones (filter, { C3, E3, G3 }, 1.0);
    // The first paint, which may be slow, makes C the candidate; the next ones hold it.
    paintOnce (*editor);
    paintFor (*editor, 350);
    // Every framing expects C to be read, so the test ends here if C is not held.
    ASSERT_EQ (editor->chordLabel.getText(), "C");

    for (const auto& framing : framings)
    {
        SCOPED_TRACE (framing.what);
        const auto picture = pictureOf (*editor, framing.width, framing.height, framing.editorAt);

        const auto found = readouts::findEditor (picture, editorBackground());
        ASSERT_TRUE (found.has_value());
        // The finder must return the exact offset, not a nearby one.
        EXPECT_EQ (*found, framing.editorAt);

        // shownNames is used because the read-out may show the silence dashes as well as chord
        // names.
        const auto reading = readouts::read (picture, *found, readouts::chord, readouts::shownNames());
        EXPECT_EQ (reading.name, "C");
        EXPECT_GE (reading.likeness, readouts::sameText);
    }
}

TEST_F (EditorFixture, IsNotFoundInAPictureThatDoesNotShowItWhole)
{
    // Seed 7 makes the noise the same on every run.
    juce::Image noise (juce::Image::RGB, 500, 700, true);
    juce::Random random (7);
    for (int y = 0; y < noise.getHeight(); ++y)
        for (int x = 0; x < noise.getWidth(); ++x)
            noise.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    const auto shot = pictureOf (*editor, 402, 594, { 1, 27 });
    juce::Image mirrored (juce::Image::RGB, shot.getWidth(), shot.getHeight(), true);
    // Scaling x by -1 flips the picture, and translating by its width brings the flipped picture
    // back into the image.
    juce::Graphics (mirrored).drawImageTransformed (shot, juce::AffineTransform::scale (-1.0f, 1.0f)
                                                              .translated ((float) shot.getWidth(), 0.0f));

    // Each picture holds no whole, upright, full-size editor: none at all, random pixels, the
    // editor flipped, its upper 310 rows only, or the editor shrunk to half.
    const std::pair<const char*, juce::Image> pictures[] {
        { "black", juce::Image (juce::Image::RGB, 500, 700, true) },
        { "noise", noise },
        { "the editor's window mirrored", mirrored },
        { "the editor's top half", shot.getClippedImage ({ 0, 0, 402, 310 }) },
        { "the editor at half its size", shot.rescaled (201, 297) },
    };

    // Each picture must yield no position at all, not merely a wrong one.
    for (const auto& [what, picture] : pictures)
        EXPECT_FALSE (readouts::findEditor (picture, editorBackground()).has_value()) << what;
}

// Below the gate every read-out shows "--", which is no chord name: read against the chord names
// alone it looks like none of them, so it must be read as itself.
TEST_F (EditorFixture, ReadsTheSilentReadoutsAsDashes)
{
    // A level of 0 is not above the gate, so painting the window writes dashes into the read-outs.
    filter.inputLevel = 0.0f;
    const auto picture = pictureOf (*editor, 402, 594, { 1, 27 });
    // pictureOf has just painted the editor, so the label already holds what the picture shows.
    ASSERT_EQ (editor->chordLabel.getText(), readouts::silence);

    for (const auto* readout : { &readouts::chord, &readouts::second, &readouts::third })
    {
        SCOPED_TRACE (readout->what);
        const auto reading = readouts::read (picture, { 1, 27 }, *readout, readouts::shownNames());
        EXPECT_EQ (reading.name, readouts::silence);
        EXPECT_GE (reading.likeness, readouts::sameText);
        // Against chordNames alone, the best likeness must stay below sameText, so the dashes are
        // never taken for a chord.
        EXPECT_LT (readouts::read (picture, { 1, 27 }, *readout, readouts::chordNames()).likeness, readouts::sameText);
    }
}

// The editor is found by its background where no control draws over it: every control must lie
// in the areas it leaves out.
TEST_F (EditorFixture, EveryControlLiesWhereTheFinderDoesNotLook)
{
    // The editor's size must match the bounds the finder assumes.
    EXPECT_EQ (editor->getLocalBounds(), readouts::editorBounds);

    for (auto* child : editor->getChildren())
    {
        const auto bounds = child->getBounds();
        // Each child must lie wholly inside at least one control area; a control that only partly
        // overlaps one still fails.
        EXPECT_TRUE (std::any_of (readouts::controlAreas.begin(), readouts::controlAreas.end(),
                                  [bounds] (auto area) { return area.contains (bounds); }))
            << child->getName() << " at " << bounds.toString();
    }
}
