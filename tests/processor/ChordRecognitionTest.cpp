/*
 * Checks chord recognition on a VelmoraFilter. recogniseChord scores every chord template from the
 * resonator energies and sorts the template table in place by score. It returns the held chord's
 * name, then the names ranked second and third. The held chord changes only through
 * updateHeldChord: a new best chord replaces it once it has stayed best for more than 250 ms,
 * counted from lastRecognitionTimeMs. The helpers set resonator states directly so each energy is
 * known exactly, while the triad tests feed audio through playChord after prepareToPlay.
 */
#include <gtest/gtest.h>
#include "TestSignals.h"
#include <thread>

using namespace testsignals;

namespace
{
// Energy 0.5 v^2 in the octave-1 resonator of each pitch class.
void setEnergies (VelmoraFilter& f, std::initializer_list<int> pitchClasses, float velocity = 2.0f)
{
    // Every resonator is zeroed first, so energy from earlier calls or other octaves never reaches
    // the scores.
    for (auto* r : *f.noteFilters)
    {
        r->position = 0.0f;
        r->velocity = 0.0f;
    }

    // Only the first twelve resonators get energy, so each listed pitch class counts once.
    for (int p : pitchClasses)
        f.noteFilters->getUnchecked (p)->velocity = velocity;
}

float scoreOf (VelmoraFilter& f, const juce::String& name)
{
    // Returns -1 when no template carries the name.
    for (auto* c : *f.chordTemplates)
        if (c->chordName == name)
            return c->score;
    return -1.0f;
}

ChordTemplate chordNamed (VelmoraFilter& f, const juce::String& name)
{
    for (auto* c : *f.chordTemplates)
        if (c->chordName == name)
            return *c;
    // An unknown name yields a default-constructed template.
    return {};
}
}

TEST (ChordRecognition, AtRestKeepsTableOrderAndHoldsNothingYet)
{
    VelmoraFilter f;
    // At rest every score is 0, so the sort keeps table order: names[1] and names[2] are the
    // second and third entries, and names[0] is empty because no chord is held yet.
    const auto names = f.recogniseChord();
    EXPECT_EQ (names, juce::StringArray ({ "", "C7", "Cmaj7" }));
    EXPECT_EQ (f.chordTemplates->getUnchecked (0)->chordName, "C");
}

TEST (ChordRecognition, ScoresNormaliseByNoteCount)
{
    VelmoraFilter f;
    setEnergies (f, { 0, 4, 7 });  // C, E, G at energy 2 each
    const auto names = f.recogniseChord();

    // C, E and G carry energy 2 each, so the C triad sums 6, and 6 / 2.5 gives 2.4. C7, Cmaj7 and
    // Am7 hold the same three notes plus one silent note, so each gets 6 / 3.25.
    EXPECT_EQ (scoreOf (f, "C"), 2.4f);
    for (auto* name : { "C7", "Cmaj7", "Am7" })
        EXPECT_EQ (scoreOf (f, name), (float) (6.0 / 3.25)) << name;

    // C leads alone, and the three-way tie keeps table order, with C7 and Cmaj7 ahead of Am7 at
    // index 3.
    EXPECT_EQ (f.chordTemplates->getUnchecked (0)->chordName, "C");
    EXPECT_EQ (names[1], "C7");
    EXPECT_EQ (names[2], "Cmaj7");
    EXPECT_EQ (f.chordTemplates->getUnchecked (3)->chordName, "Am7");
}

TEST (ChordRecognition, SumsEveryOctaveOfAPitchClass)
{
    VelmoraFilter f;
    setEnergies (f, {});
    for (int octave = 0; octave < 6; ++octave)
        f.noteFilters->getUnchecked (12 * octave + 9)->velocity = 2.0f;  // A in every octave

    f.recogniseChord();
    // Six energies of 2 in the A chords' sum, normalised by 2.5 (triads) or 3.25.
    EXPECT_EQ (scoreOf (f, "A"), (float) (12.0 / 2.5));
    EXPECT_EQ (scoreOf (f, "Am7"), (float) (12.0 / 3.25));
    // C E G holds no A, so its sum stays 0.
    EXPECT_EQ (scoreOf (f, "C"), 0.0f);
}

TEST (ChordRecognition, TiesKeepThePreviousRanking)
{
    VelmoraFilter f;
    setEnergies (f, { 9, 0, 4 });  // A, C, E
    auto names = f.recogniseChord();
    EXPECT_EQ (f.chordTemplates->getUnchecked (0)->chordName, "Am");
    // Am scores 6 / 2.5, while Fmaj7 and Am7 both hold A, C and E and tie at 6 / 3.25.
    EXPECT_EQ (names[1], "Fmaj7");
    EXPECT_EQ (names[2], "Am7");

    setEnergies (f, {});
    // With all energies zero every score ties at 0. The table is still in the previous call's
    // order, so the sort keeps that ranking instead of going back to table order.
    names = f.recogniseChord();
    EXPECT_EQ (names[1], "Fmaj7");
    EXPECT_EQ (names[2], "Am7");
}

TEST (ChordRecognition, NamesPlayedTriads)
{
    struct Case { std::initializer_list<int> notes; const char* name; };
    const Case cases[] = { { { 0, 4, 7 }, "C" }, { { 9, 0, 4 }, "Am" }, { { 5, 9, 0 }, "F" }, { { 7, 11, 2 }, "G" } };

    for (auto& c : cases)
    {
        VelmoraFilter f;
        // prepareToPlay sets the sample rate the resonators run at before playChord feeds them a
        // second of audio.
        f.prepareToPlay (48000.0, 512);
        playChord (f, c.notes, 1.0);
        f.recogniseChord();
        EXPECT_EQ (f.chordTemplates->getUnchecked (0)->chordName, c.name);
    }
}

TEST (ChordRecognition, HoldsAChordOnlyAfterMoreThanAQuarterSecond)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 512);
    playChord (f, { 5, 9, 0 }, 1.0);

    // The first call only makes F the candidate, with no hold time. Sleeping 300 ms pushes the
    // real elapsed time past 250 ms, so the second call promotes F.
    EXPECT_EQ (f.recogniseChord()[0], "");
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    EXPECT_EQ (f.recogniseChord()[0], "F");
}

//==============================================================================
class HeldChord : public ::testing::Test
{
protected:
    VelmoraFilter f;
    ChordTemplate c = chordNamed (f, "C"), am = chordNamed (f, "Am"), g = chordNamed (f, "G");

    // Stores now as the last recognition time after each update, so each call's elapsed time runs
    // from the previous call.
    void call (const ChordTemplate& best, juce::uint32 now)
    {
        f.updateHeldChord (best, now);
        f.lastRecognitionTimeMs = (int) now;
    }
};

TEST_F (HeldChord, PromotesOnlyStrictlyAfter250Ms)
{
    struct Case { juce::uint32 gap; bool promoted; };
    for (auto [gap, promoted] : { Case { 250, false }, Case { 251, true } })
    {
        // A fresh filter per case keeps the first case's candidate and hold time out of the
        // second.
        VelmoraFilter fresh;
        fresh.lastRecognitionTimeMs = 1000;
        fresh.updateHeldChord (c, 1000);   // candidate, hold 0
        fresh.lastRecognitionTimeMs = 1000;
        // A gap of 250 leaves the hold at 250, which is not over the limit; a gap of 251 promotes
        // C.
        fresh.updateHeldChord (c, 1000 + gap);
        EXPECT_EQ (fresh.currentChord.chordName == "C", promoted) << gap;
    }
}

TEST_F (HeldChord, AddsUpTimeOverConsecutiveCalls)
{
    call (c, 1000);
    for (juce::uint32 t = 1100; t <= 1200; t += 100)
        call (c, t);
    // Two gaps of 100 add up to 200, and the call at 1251 adds 51, reaching 251.
    EXPECT_EQ (f.holdTimeMs, 200);
    EXPECT_EQ (f.currentChord.chordName, "");
    call (c, 1251);
    EXPECT_EQ (f.currentChord.chordName, "C");
}

TEST_F (HeldChord, TheHeldChordLeavesCandidateAndHoldAlone)
{
    call (c, 0);
    call (c, 300);
    ASSERT_EQ (f.currentChord.chordName, "C");

    call (am, 400);    // Am waits
    call (am, 500);
    // Am at 500 counts the 100 ms since its call at 400.
    ASSERT_EQ (f.holdTimeMs, 100);
    call (c, 600);     // C best again: nothing changes
    EXPECT_EQ (f.candidateChord.chordName, "Am");
    EXPECT_EQ (f.holdTimeMs, 100);
    EXPECT_EQ (f.currentChord.chordName, "C");

    call (am, 700);    // counts the time since the previous call of any kind
    EXPECT_EQ (f.holdTimeMs, 200);
    call (g, 800);     // a third chord restarts the wait
    EXPECT_EQ (f.candidateChord.chordName, "G");
    EXPECT_EQ (f.holdTimeMs, 0);
    EXPECT_EQ (f.currentChord.chordName, "C");
}

TEST_F (HeldChord, ClockWrapAddsTheTrueElapsedTime)
{
    const juce::uint32 nearWrap = 0xffffff00u;
    call (am, nearWrap);
    // Unsigned subtraction modulo 2^32 turns the wrapped reading into a difference of 300, which
    // is over 250 and promotes Am.
    call (am, nearWrap + 300u);   // wraps past zero
    EXPECT_EQ (f.holdTimeMs, 300);
    EXPECT_EQ (f.currentChord.chordName, "Am");
}

TEST_F (HeldChord, ClockSetBackwardsSubtracts)
{
    call (am, 5000);
    call (am, 5200);
    // The step back gives a difference of -100, so the hold falls from 200 to 100 and Am stays a
    // candidate.
    call (am, 5100);
    EXPECT_EQ (f.holdTimeMs, 100);
    EXPECT_EQ (f.currentChord.chordName, "");
}
