/*
 * Wraps plain Xlib for the tests: thread setup, an error handler that ignores every X error, and a
 * root-window capture that opens and closes its own display connection on each call.
 */
#include "XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool XScreen::initialiseThreads()
{
    return XInitThreads() != 0;
}

void XScreen::installLenientErrorHandler()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

bool XScreen::capture (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    auto* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned) width, (unsigned) height,
                             AllPlanes, ZPixmap);

    if (image != nullptr)
    {
        pixels.clear();
        pixels.reserve ((size_t) (width * height));

        // Pixels go in row-major order, top row first, and the mask drops any bits above the low
        // 24.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back ((std::uint32_t) XGetPixel (image, column, row) & 0xffffffu);

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return image != nullptr;
}
