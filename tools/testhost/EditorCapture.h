#pragma once

#include "HostChecks.h"

/** The plug-in's editor as a person sees it in a host: open on an X display while a chord
    progression plays, captured once per chord. */
namespace editorcapture
{
/** Plays C, A minor, F and G (two seconds each) with the editor open, writes one screenshot per
    chord into the folder and checks each: the read-outs and the meter are lit, and every chord's
    name looks different from the others'. Needs a display (xvfb-run). */
void playWithEditorOpen (const juce::String& path, const juce::File& folder, hostchecks::Tally& tally);
}
