#pragma once

#include "HostChecks.h"

/** The plug-in's editor as a person sees it in a host: open on the display while a chord
    progression plays, captured once per chord. */
namespace editorcapture
{
/** Plays C, A minor, F and G (two seconds each) with the editor open, writes one screenshot per
    chord into the folder and reads each as a person would: the large read-out names the chord
    played, the runners-up are whole chord names, the meter is lit. With a recording, plays it
    from its start, one chord of `recordedChords` every two seconds, and reports what each
    read-out shows (every one must be a whole name; which chord is the algorithm's answer). On
    Linux and under Wine it needs an X display (xvfb-run). */
void playWithEditorOpen (const juce::String& path, const juce::File& folder, hostchecks::Tally& tally,
                         const juce::File& recording = {}, const juce::StringArray& recordedChords = {});

/** Finds the editor in a picture that shows it whole (a screenshot of its window, frame and
    all, as this host or another saved it), reads its three read-outs and checks that the large
    one names `chord` ("--" for the silence) and all show whole names. */
void readPicture (const juce::File& picture, const juce::String& chord, hostchecks::Tally& tally);
}
