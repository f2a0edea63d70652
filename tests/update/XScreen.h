#pragma once

#include <cstdint>
#include <vector>

// Plain Xlib, kept apart from JUCE's headers (Xlib's macros clash with their names).
namespace XScreen
{
    /** Must precede every other Xlib call: JUCE does it itself only inside a standalone app. */
    bool initialiseThreads();

    /** Keeps a harmless X error (Xvfb runs no window manager) from ending the process. */
    void installLenientErrorHandler();

    /** Reads an area of the display's root window as 0xRRGGBB pixels, row by row. */
    bool capture (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels);
}
