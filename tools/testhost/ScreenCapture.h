#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Reads an area of the screen as the display shows it. A hosted editor draws into a native
    window of the plug-in's own, which a snapshot of the host's components does not include.
    Returns an invalid image when the screen cannot be read. */
juce::Image captureScreenArea (juce::Rectangle<int> area);

/** Under Wine, repaints the native window of a desktop component and all its child windows (a
    hosted editor's among them) at once. JUCE's Windows windows paint what was invalidated at the
    display's vertical blank, which Wine does not report, so without this they would paint once
    and never again. The painting is done now rather than queued: a queued paint waits until no
    other message is pending, which on a slow (emulated) machine is seldom, and the editor names
    a new chord only after recognising it in paints a quarter of a second apart. Does nothing
    elsewhere. */
void repaintNativeWindowsUnderWine (juce::Component& desktopComponent);
