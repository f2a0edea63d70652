// The host's side of a library GUI object: its table by position, as a host calls it.
#pragma once

#include "LibraryDriver.h"

class IACFUnknown;

namespace hostsim
{
// Calls the GUI object's table entries by index on an interface pointer the library handed over,
// so a test drives the object the way a host would; the own methods start at position 3.
class EffectGUIInterface : public LibraryInterface
{
public:
    using LibraryInterface::LibraryInterface;

    int32_t Initialize(IACFUnknown* hostUnknown) const { return Call<3>(hostUnknown); }
    int32_t Uninitialize() const { return Call<4>(); }
    int32_t NotificationReceived(uint32_t type, const void* data, uint32_t size) const
    {
        return Call<5>(type, data, size);
    }
    int32_t SetViewContainer(IACFUnknown* viewContainer) const { return Call<6>(viewContainer); }
    int32_t GetViewSize(void* size) const { return Call<7>(size); }
    int32_t OptionalHostCall1(int32_t a) const { return Call<8>(a); }
    int32_t OptionalHostCall2() const { return Call<9>(); }
    int32_t ParameterUpdated(const char* parameterID) const { return Call<10>(parameterID); }
    int32_t OptionalHostCall3(int32_t a, int32_t b) const { return Call<11>(a, b); }
    int32_t SetControlHighlightInfo(const char* parameterID, uint8_t highlighted, int32_t colour) const
    {
        return Call<12>(parameterID, highlighted, colour);
    }

private:
    // Casts the entry at Position to a member-convention function that takes the object pointer
    // first and Args after, and returns its 32-bit result; each call site's argument types must
    // match what the library's entry reads, as nothing checks them.
    template <int Position, typename... Args>
    int32_t Call(Args... args) const
    {
        using Fn = int32_t(HOSTSIM_MEMBERCALL*)(void*, Args...);
        return reinterpret_cast<Fn>(Entry(Position))(Pointer(), args...);
    }
};
} // namespace hostsim
