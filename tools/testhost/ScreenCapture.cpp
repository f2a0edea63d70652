/*
 * Reads screen pixels into a JUCE RGB image on X11 and Windows, and returns an invalid image on
 * other platforms or when reading fails. It also forces an immediate repaint of a component's
 * native window tree when running under Wine. Each capture opens its own display or device-context
 * connection, copies the pixels out and releases everything before returning. Only the Wine test
 * is cached between calls.
 */
#include "ScreenCapture.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
#elif JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <vector>
#endif

#if JUCE_LINUX
juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    // An empty area returns an invalid image before any display connection is opened.
    if (area.isEmpty())
        return {};

    // nullptr opens the display named by the environment, which under xvfb-run is the one the
    // editor's window is on.
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image result;
    // Coordinates are relative to the root window, so they are screen positions; a null result
    // leaves result invalid.
    if (auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (shot, x, y);
                // Each channel is masked out of the pixel and shifted down to one byte, so
                // 0x123456 gives 0x12, 0x34 and 0x56.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p & shot->red_mask) >> 16),
                                                           (juce::uint8) ((p & shot->green_mask) >> 8),
                                                           (juce::uint8) (p & shot->blue_mask)));
            }

        XDestroyImage (shot);
    }

    XCloseDisplay (display);
    return result;
}

#elif JUCE_WINDOWS
juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return {};

    const int w = area.getWidth(), h = area.getHeight();
    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, w, h);
    auto* previous = SelectObject (memory, bitmap);
    // CAPTUREBLT includes layered windows in the copy; the bitmap is deselected at once, because
    // GetDIBits reads a bitmap that is not selected into a device context.
    const bool copied = BitBlt (memory, 0, 0, w, h, screen, area.getX(), area.getY(), SRCCOPY | CAPTUREBLT) != 0;
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // One 32-bit value per pixel, with blue in the low byte.
    std::vector<DWORD> bgrx ((size_t) w * (size_t) h);
    // GetDIBits returns the number of scan lines copied, so anything but h counts as a failure.
    const bool read = copied && GetDIBits (memory, bitmap, 0, (UINT) h, bgrx.data(), &info, DIB_RGB_COLORS) == h;

    DeleteObject (bitmap);
    DeleteDC (memory);
    // All three GDI objects are released on both paths, before the result is judged.
    ReleaseDC (nullptr, screen);

    if (! read)
        return {};

    juce::Image result (juce::Image::RGB, w, h, false);
    juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto p = bgrx[(size_t) (y * w + x)];
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff),
                                                       (juce::uint8) ((p >> 8) & 0xff),
                                                       (juce::uint8) (p & 0xff)));
        }

    return result;
}

#else
juce::Image captureScreenArea (juce::Rectangle<int>)
{
    return {};
}
#endif

#if JUCE_WINDOWS
void repaintNativeWindowsUnderWine (juce::Component& desktopComponent)
{
    // Checked once per process: an ntdll that exports wine_get_version means Wine is running.
    static const bool underWine = [] {
        auto* ntdll = GetModuleHandleA ("ntdll.dll");
        return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
    }();

    if (! underWine)
        return;

    if (auto* peer = desktopComponent.getPeer())
        RedrawWindow ((HWND) peer->getNativeHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
#else
void repaintNativeWindowsUnderWine (juce::Component&) {}
#endif
