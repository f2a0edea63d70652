// The host's editor window and the view container it hands the plug-in's GUI, and a screenshot of
// the window as a PNG file.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "PluginLibrary.h"

namespace aaxhost
{
class HostWindow
{
public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return mWindow; }

    // What the GUI receives as its view container (an IACFUnknown*).
    void* ViewContainer() { return &mContainer; }
    // References the plug-in holds on the view container.
    uint32_t References() const { return mContainer.references; }
    int SizeRequests() const { return mContainer.sizeRequests; }

    // Handles the window messages that arrive during milliseconds (JUCE paints and runs its timers
    // from them).
    static void Pump(int milliseconds);

    // The same, repainting the window as a display refresh would.
    void Run(int milliseconds);

    // The window's client area as a PNG file; false when it cannot be read or written.
    bool Capture(const std::string& path) const;

private:
    struct Container
    {
        const Slot* table;
        HostWindow* owner;
        uint32_t references;
        int sizeRequests;
    };

    static int32_t AAXHOST_STDCALL QueryInterface(Container* self, const hostsim::Guid* iid, void** out);
    static uint32_t AAXHOST_STDCALL AddRef(Container* self);
    static uint32_t AAXHOST_STDCALL Release(Container* self);
    static int32_t AAXHOST_MEMBERCALL GetType(Container* self);
    static void* AAXHOST_MEMBERCALL GetPtr(Container* self);
    static int32_t AAXHOST_MEMBERCALL GetModifiers(Container* self, uint32_t* modifiers);
    static int32_t AAXHOST_MEMBERCALL SetViewSize(Container* self, const float* size);
    static int32_t AAXHOST_MEMBERCALL HandleMouse(Container* self, const char* parameter, uint32_t modifiers);

    static const Slot kTable[10];
    static const void* sOpenContainer;

    HWND mWindow = nullptr;
    Container mContainer;
};
} // namespace aaxhost
