// The host's side of a library object: it calls the object's table by position, QueryInterface,
// AddRef and Release at 0, 1 and 2, with the host's calling convention, as a host would.
#pragma once

#include <cstdint>

#include "Guid.h"
#include "HostSim.h"

namespace hostsim
{
class LibraryInterface
{
public:
    explicit LibraryInterface(void* pointer) : mPointer(pointer) {}

    int32_t QueryInterface(const Guid* iid, void** out) const
    {
        using Fn = int32_t(HOSTSIM_ACFCALL*)(void*, const Guid*, void**);
        return reinterpret_cast<Fn>(Entry(0))(mPointer, iid, out);
    }

    uint32_t AddRef() const
    {
        using Fn = uint32_t(HOSTSIM_ACFCALL*)(void*);
        return reinterpret_cast<Fn>(Entry(1))(mPointer);
    }

    uint32_t Release() const
    {
        using Fn = uint32_t(HOSTSIM_ACFCALL*)(void*);
        return reinterpret_cast<Fn>(Entry(2))(mPointer);
    }

    void* Pointer() const { return mPointer; }

protected:
    Slot Entry(int position) const { return (*static_cast<const Slot* const*>(mPointer))[position]; }

private:
    void* mPointer;
};
} // namespace hostsim
