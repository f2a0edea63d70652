/*
 * Checks the bank of 72 resonators, twelve pitch classes in each of six octaves at index 12 ×
 * octave + pitch class. It also checks the 60 chord templates. Octaves 2 and 3 hold the tuned
 * omegas, and the outer octaves are divided or multiplied from them by powers of two. Each
 * resonator starts at rest with the default damping and tuning. Templates list German note names
 * root first, and matches compares only the two note sets.
 */
#include <gtest/gtest.h>
#include "VelmoraFilter.h"

namespace
{
// The chord names' Bb is spelled B here, and their B is spelled H.
const char* const pitchClasses[12] = { "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "B", "H" };

// The index is not checked, so callers stay within 0 to 71.
NoteFilter& resonator (VelmoraFilter& f, int index) { return *f.noteFilters->getUnchecked (index); }
}

struct OmegaCase { int index; const char* name; float omega; };

TEST (ResonatorBank, TunesEachResonatorToItsSemitone)
{
    // Omegas are compared bit for bit as floats, and each name repeats every twelve indices.
    const OmegaCase cases[] = {
        { 0, "C", 205.47586f }, { 2, "D", 230.64003f }, { 9, "A", 345.5752f }, { 26, "D", 922.56012f },
        { 45, "A", 2764.6016f }, { 60, "C", 6575.479f }, { 71, "H", 12412.559f },
    };

    VelmoraFilter f;
    ASSERT_EQ (f.noteFilters->size(), 72);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ ((float) resonator (f, c.index).omega, c.omega);
        EXPECT_EQ (resonator (f, c.index).noteName, c.name);
    }
}

TEST (ResonatorBank, OuterOctavesArePowersOfTwoOfTheMiddleOnes)
{
    VelmoraFilter f;

    for (int p = 0; p < 12; ++p)
    {
        SCOPED_TRACE (p);
        const float o3 = resonator (f, 24 + p).omega, o4 = resonator (f, 36 + p).omega;
        // Octaves 0 and 1 are a quarter and a half of octave 2, and octaves 4 and 5 are twice and
        // four times octave 3, exactly in float.
        EXPECT_EQ ((float) resonator (f, p).omega, o3 / 4.0f);
        EXPECT_EQ ((float) resonator (f, 12 + p).omega, o3 / 2.0f);
        EXPECT_EQ ((float) resonator (f, 48 + p).omega, o4 * 2.0f);
        EXPECT_EQ ((float) resonator (f, 60 + p).omega, o4 * 4.0f);

        for (int octave = 0; octave < 6; ++octave)
            EXPECT_EQ (resonator (f, 12 * octave + p).noteName, pitchClasses[p]);
    }
}

TEST (ResonatorBank, StartsDampedUntunedAndAtRest)
{
    VelmoraFilter f;

    for (auto* r : *f.noteFilters)
    {
        EXPECT_EQ ((float) r->damping, 3.0f);
        EXPECT_EQ ((float) r->frequencyFactor, 1.0f);
        // Stiffness starts as omega squared because the tuning factor is 1.
        EXPECT_EQ ((float) r->stiffness, r->omega * r->omega);
        EXPECT_EQ ((float) r->position, 0.0f);
        EXPECT_EQ ((float) r->velocity, 0.0f);
    }
}

TEST (ResonatorBank, RetuningKeepsStiffnessInSinglePrecisionOrder)
{
    VelmoraFilter f;
    f.setFilterFrequencyFactor (1.03f);

    for (auto* r : *f.noteFilters)
    {
        const float omega = r->omega;
        EXPECT_EQ ((float) r->frequencyFactor, 1.03f);
        EXPECT_EQ ((float) r->stiffness, (omega * (1.03f * 1.03f)) * omega);
    }

    // The energy reads the untuned omega.
    auto& a4 = resonator (f, 45);
    a4.position = 0.5f;
    a4.velocity = 2.0f;
    const double omega = 2764.6016f;
    // The energy is 0.5 · omega² · position² + 0.5 · velocity², with the untuned omega: here 0.5 ·
    // ω² · 0.25 + 2.
    EXPECT_EQ (f.getNoteFilterEnergy (45), (float) (((0.5 * omega) * omega) * 0.5 * 0.5 + (0.5 * 2.0) * 2.0));
}

TEST (ResonatorBank, DampingReachesEveryResonator)
{
    VelmoraFilter f;
    f.setFilterDamping (0.25f);

    for (auto* r : *f.noteFilters)
        EXPECT_EQ ((float) r->damping, 0.25f);
}

TEST (ResonatorBank, EnergyOutsideTheBankOrAtRestIsZero)
{
    VelmoraFilter f;

    // Any index outside 0 to 71 answers 0, as does a resonator at rest.
    for (int index : { -1, 0, 35, 71, 72, 1000, std::numeric_limits<int>::min() })
        EXPECT_EQ (f.getNoteFilterEnergy (index), 0.0f) << index;
}

//==============================================================================
TEST (ChordTable, HoldsSixtyChordsInTableOrder)
{
    // Twelve roots, spelled with sharps except Bb, each with major, 7, maj7, m and m7 in that
    // order: 12 × 5 = 60.
    const char* const expected[] = {
        "C", "C7", "Cmaj7", "Cm", "Cm7", "C#", "C#7", "C#maj7", "C#m", "C#m7", "D", "D7", "Dmaj7", "Dm", "Dm7",
        "D#", "D#7", "D#maj7", "D#m", "D#m7", "E", "E7", "Emaj7", "Em", "Em7", "F", "F7", "Fmaj7", "Fm", "Fm7",
        "F#", "F#7", "F#maj7", "F#m", "F#m7", "G", "G7", "Gmaj7", "Gm", "Gm7", "G#", "G#7", "G#maj7", "G#m", "G#m7",
        "A", "A7", "Amaj7", "Am", "Am7", "Bb", "Bb7", "Bbmaj7", "Bbm", "Bbm7", "B", "B7", "Bmaj7", "Bm", "Bm7",
    };

    VelmoraFilter f;
    ASSERT_EQ (f.chordTemplates->size(), 60);

    for (int i = 0; i < 60; ++i)
    {
        EXPECT_EQ (f.chordTemplates->getUnchecked (i)->chordName, expected[i]);
        // Every score starts at 0 before any recognition.
        EXPECT_EQ (f.chordTemplates->getUnchecked (i)->score, 0.0f);
    }
}

TEST (ChordTable, SpellsChordsRootFirstWithGermanNames)
{
    const std::pair<const char*, const char*> rows[] = {
        { "C", "C E G" }, { "Cm", "C Dis G" }, { "C#maj7", "Cis F Gis C" }, { "Fm7", "F Gis C Dis" },
        { "Bb7", "B D F Gis" }, { "Bmaj7", "H Dis Fis B" }, { "Bm7", "H D Fis A" },
    };

    VelmoraFilter f;

    for (auto& [name, notes] : rows)
    {
        // Every name in rows is in the table, so the search never returns end.
        auto* chord = *std::find_if (f.chordTemplates->begin(), f.chordTemplates->end(),
                                     [n = name] (auto* c) { return c->chordName == n; });
        EXPECT_EQ (chord->notes.joinIntoString (" "), notes) << name;
    }

    for (auto* chord : *f.chordTemplates)
    {
        // No template repeats a note, and each note is one of the twelve names.
        juce::StringArray distinct (chord->notes);
        distinct.removeDuplicates (false);
        EXPECT_EQ (distinct.size(), chord->notes.size()) << chord->chordName;

        for (auto& note : chord->notes)
            EXPECT_TRUE (juce::StringArray (pitchClasses, 12).contains (note)) << chord->chordName;
    }
}

namespace
{
ChordTemplate chordOf (std::initializer_list<const char*> notes)
{
    ChordTemplate c;
    for (auto* n : notes)
        c.addNote (n);
    return c;
}
}

TEST (ChordTemplateMatch, ComparesNoteSetsRegardlessOfOrder)
{
    struct Case { ChordTemplate a, b; bool matches; };
    // Equal sets in any order match; a different size, a different note or a different case does
    // not, and two empty sets match.
    const Case cases[] = {
        { chordOf ({ "C", "E", "G" }), chordOf ({ "G", "C", "E" }), true },
        { chordOf ({ "C", "E", "G" }), chordOf ({ "C", "E", "G", "B" }), false },
        { chordOf ({ "C", "E", "G" }), chordOf ({ "C", "E", "A" }), false },
        { chordOf ({ "C", "E", "G" }), chordOf ({ "c", "e", "g" }), false },
        { chordOf ({}), chordOf ({}), true },
        { chordOf ({ "C" }), chordOf ({}), false },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.a.matches (c.b), c.matches) << c.a.notes.joinIntoString (" ") << " / " << c.b.notes.joinIntoString (" ");
}

TEST (ChordTemplateMatch, IgnoresNameAndScore)
{
    auto a = chordOf ({ "C", "E", "G" });
    auto b = chordOf ({ "E", "G", "C" });
    // Names and scores play no part in matching.
    a.setName ("C");
    b.setName ("something else");
    b.score = 7.0f;
    EXPECT_TRUE (a.matches (b));
}
