/*
 * Fills a chord's name and note list, and compares two chords by their note counts and
 * memberships.
 */
#include "ChordTemplate.h"

void ChordTemplate::setName (const juce::String& name)
{
    chordName = name;
}

void ChordTemplate::addNote (const juce::String& note)
{
    notes.add (note);
}

bool ChordTemplate::matches (const ChordTemplate& other) const
{
    // Equal counts plus membership can still pair unequal lists that repeat notes: A,A,C against
    // A,C,C gives true. The lookup is case-sensitive.
    if (notes.size() != other.notes.size())
        return false;

    for (auto& note : notes)
        if (! other.notes.contains (note, false))
            return false;

    return true;
}
