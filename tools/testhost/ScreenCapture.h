#pragma once

#include <juce_graphics/juce_graphics.h>

/** Reads an area of the screen as the display shows it. A hosted editor draws into a native
    window of the plug-in's own, which a snapshot of the host's components does not include.
    Returns an invalid image when the screen cannot be read. */
juce::Image captureScreenArea (juce::Rectangle<int> area);
