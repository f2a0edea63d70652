#pragma once

#include <juce_core/juce_core.h>

/** The checks a host makes on a built plug-in file; prints each failure and a closing tally. */
namespace hostchecks
{
struct Tally
{
    int passed = 0, failed = 0;

    void expect (bool condition, const juce::String& what);
};

void checkPlugin (const juce::String& path, Tally& tally);

/** Plays C, A minor, F and G through the plug-in in real time and checks that the audio passes
    unchanged. */
void playProgression (const juce::String& path, double secondsPerChord, Tally& tally);
}
