/*
 * Opens a visible top-level window for a plug-in's editor and hands the plug-in a view container:
 * a struct whose first field is a table of the static functions below, called by slot.
 * Constructing a HostWindow records its container in sOpenContainer, and destroying it clears that
 * pointer, so each member operation acts only on the open window's container and reports a stray
 * call otherwise. Pump and Run drive the thread's message loop. Capture copies the client area
 * through GDI and writes it with a small PNG encoder that needs no compression library.
 */
#include "HostWindow.h"

#include <cstdio>
#include <vector>

#include "hostsim/HostSim.h"

namespace aaxhost
{
namespace
{
// QueryInterface answers only these two ids, with the container itself.
const hostsim::Guid kUnknownId = hostsim::Guid::Parse("{00000000-0000-0000-C000-000000000046}");
const hostsim::Guid kViewContainerId = hostsim::Guid::Parse("{22DA0BBC-D550-4D5E-8CC6-734483B8837F}");

const char kWindowClass[] = "VelmoraAaxHostWindow";

void RegisterWindowClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    registered = true;
}

// CRC-32 as PNG chunks carry it. The value is inverted on entry and exit, so passing an earlier
// result as crc continues the checksum over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, the order PNG lengths and CRCs use.
void PutBig32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// Length, four-byte type, data, then a CRC over type and data but not the length, which is why
// body gathers those two first.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBig32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

// RGB rows as a PNG with stored (uncompressed) deflate blocks: no compression library needed.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgb, int width, int height)
{
    // Each row gets filter byte 0 ahead of its width*3 bytes, so a 2x2 image gives 2*(1+6) = 14
    // raw bytes. rgb must hold width*height*3 bytes.
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
    }
    // A zlib header, then the raw bytes as stored blocks of at most 65535 bytes, the most a 16-bit
    // length allows. For example, 100000 bytes become a block of 65535 and a final block of 34465.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    for (size_t at = 0; at < raw.size(); at += 65535)
    {
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        // 1 marks the final block and 0 any earlier one; the stored-block type bits stay zero.
        zlib.push_back(at + length == raw.size() ? 1 : 0);
        // LEN little-endian, then NLEN, its ones' complement; the uint8_t casts keep one byte of
        // each.
        zlib.push_back(uint8_t(length));
        zlib.push_back(uint8_t(length >> 8));
        zlib.push_back(uint8_t(~length));
        zlib.push_back(uint8_t(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + long(at), raw.begin() + long(at + length));
    }
    // Adler-32 over the uncompressed bytes, appended big-endian after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw)
    {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}
} // namespace

// Slots 0–2 hold the reference counting, 3–6 hold GetType, GetPtr, GetModifiers and SetViewSize,
// and 7, 8 and 9 all go to HandleMouse.
const Slot HostWindow::kTable[10] = {
    reinterpret_cast<Slot>(&HostWindow::QueryInterface), reinterpret_cast<Slot>(&HostWindow::AddRef),
    reinterpret_cast<Slot>(&HostWindow::Release),        reinterpret_cast<Slot>(&HostWindow::GetType),
    reinterpret_cast<Slot>(&HostWindow::GetPtr),         reinterpret_cast<Slot>(&HostWindow::GetModifiers),
    reinterpret_cast<Slot>(&HostWindow::SetViewSize),    reinterpret_cast<Slot>(&HostWindow::HandleMouse),
    reinterpret_cast<Slot>(&HostWindow::HandleMouse),    reinterpret_cast<Slot>(&HostWindow::HandleMouse),
};

// The view container of the window that is open; its member operations follow no other pointer.
const void* HostWindow::sOpenContainer = nullptr;

// Because kTable is the first field, the plug-in's calls by slot reach the statics below, and
// owner leads them back to this window. The last constructed window becomes the open one.
HostWindow::HostWindow(int width, int height) : mContainer{kTable, this, 0, 0}
{
    sOpenContainer = &mContainer;
    RegisterWindowClass();
    mWindow = CreateWindowExA(0, kWindowClass, "Velmora (AAX)", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Cleared before the window is destroyed, so any later call on this container counts as stray.
HostWindow::~HostWindow()
{
    sOpenContainer = nullptr;
    if (mWindow != nullptr)
        DestroyWindow(mWindow);
}

void HostWindow::Pump(int milliseconds)
{
    // The loop compares a signed difference with the deadline, so it still ends when GetTickCount
    // wraps. The do-while drains the queue at least once, even for 0 ms.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    do
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(1);
    } while (int32_t(end - GetTickCount()) > 0);
}

void HostWindow::Run(int milliseconds)
{
    // JUCE repaints on the display's refresh, which a virtual display under Wine may never
    // signal: the host asks for the window's painting itself, as often as a display would.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    // Each pass forces an immediate repaint of the window and its children, then pumps for 30 ms:
    // about 30 repaints a second.
    do
    {
        RedrawWindow(mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(30);
    } while (int32_t(end - GetTickCount()) > 0);
}

bool HostWindow::Capture(const std::string& path) const
{
    RECT client;
    if (!GetClientRect(mWindow, &client))
        return false;
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return false;

    // The client area is copied into a memory bitmap, which is deselected again before GetDIBits
    // reads it.
    HDC windowDc = GetDC(mWindow);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ old = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    SelectObject(memoryDc, old);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so row 0 is the top, as PNG stores it. 32 bits
    // gives B, G, R and one unused byte per pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
    const int rows = GetDIBits(memoryDc, bitmap, 0, UINT(height), bgra.data(), &info, DIB_RGB_COLORS);
    // The GDI objects are released before the row check, so a failed read still frees them.
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(mWindow, windowDc);
    if (rows != height)
        return false;

    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    // Pixel bytes B,G,R,X become R,G,B.
    for (size_t i = 0; i < bgra.size(); i += 4)
        rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
    const std::vector<uint8_t> png = EncodePng(rgb, width, height);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Success needs both the full write and a clean close, because buffered data can still fail at
    // fclose.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

// Null arguments and unknown ids get the same failure code. A known id returns the container with
// one more reference, which the caller must Release.
int32_t AAXHOST_STDCALL HostWindow::QueryInterface(Container* self, const hostsim::Guid* iid, void** out)
{
    if (iid == nullptr || out == nullptr)
        return int32_t(0x80000004u);
    if (*iid == kUnknownId || *iid == kViewContainerId)
    {
        *out = self;
        ++self->references;
        return 0;
    }
    *out = nullptr;
    return int32_t(0x80000004u);
}

uint32_t AAXHOST_STDCALL HostWindow::AddRef(Container* self)
{
    return ++self->references;
}

uint32_t AAXHOST_STDCALL HostWindow::Release(Container* self)
{
    // The count stops at zero and frees nothing, because the window owns the container;
    // References() reads it to see whether the plug-in gave back what it took.
    return self->references > 0 ? --self->references : 0;
}

int32_t AAXHOST_MEMBERCALL HostWindow::GetType(Container* self)
{
    if (self != sOpenContainer)
        return hostsim::StrayCall();
    // The value tells the caller that GetPtr hands out an HWND.
    return 3; // a window handle
}

void* AAXHOST_MEMBERCALL HostWindow::GetPtr(Container* self)
{
    if (self != sOpenContainer)
    {
        hostsim::StrayCall();
        return nullptr;
    }
    return self->owner->mWindow;
}

int32_t AAXHOST_MEMBERCALL HostWindow::GetModifiers(Container* self, uint32_t* modifiers)
{
    if (self != sOpenContainer)
        return hostsim::StrayCall();
    if (modifiers != nullptr)
        *modifiers = 0;
    return 0;
}

int32_t AAXHOST_MEMBERCALL HostWindow::SetViewSize(Container* self, const float* size)
{
    if (self != sOpenContainer)
        return hostsim::StrayCall();
    // Counted before the null check, so a request without a size still shows in SizeRequests.
    ++self->sizeRequests;
    if (size == nullptr)
        return 0;
    // size holds height then width, so {300, 500} becomes a 500x300 client rectangle.
    // AdjustWindowRect adds the frame of the style the window was created with, and SetWindowPos
    // applies that outer size, keeping position and z-order.
    RECT frame{0, 0, LONG(size[1]), LONG(size[0])};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(self->owner->mWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    return 0;
}

// Mouse calls all succeed and change nothing.
int32_t AAXHOST_MEMBERCALL HostWindow::HandleMouse(Container* self, const char*, uint32_t)
{
    if (self != sOpenContainer)
        return hostsim::StrayCall();
    return 0;
}
} // namespace aaxhost
