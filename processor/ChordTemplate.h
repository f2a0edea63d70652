#pragma once

#include <juce_core/juce_core.h>

/** One chord of the recognition table: its note names (German pitch-class names, root first),
    the name shown to the user and the score of the last recognition. */
struct ChordTemplate
{
    void setName (const juce::String& name);
    void addNote (const juce::String& note);

    /** True when both chords hold the same notes, in any order; names and scores play no part. */
    bool matches (const ChordTemplate& other) const;

    float score = 0.0f;
    juce::StringArray notes;
    juce::String chordName;
};
