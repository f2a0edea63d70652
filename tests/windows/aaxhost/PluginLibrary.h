// The AAX plug-in as a host meets it: a DLL whose seven entry points are looked up by name, and
// objects reached only through their tables, by slot, with the conventions of a Windows host.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "hostsim/Guid.h"

namespace aaxhost
{
#if defined(_WIN64)
 #define AAXHOST_STDCALL
 #define AAXHOST_MEMBERCALL
#else
 #define AAXHOST_STDCALL __stdcall
 #define AAXHOST_MEMBERCALL __attribute__((thiscall))
#endif

class PluginLibrary
{
public:
    using RegisterPluginFn = int32_t(AAXHOST_STDCALL*)(void* host, void** out);
    using RegisterComponentFn = int32_t(AAXHOST_STDCALL*)(void*, void*, uint32_t* out);
    using GetClassFactoryFn = int32_t(AAXHOST_STDCALL*)(void*, void*, void*, void** out);
    using GetSDKVersionFn = int32_t(AAXHOST_STDCALL*)(uint64_t* out);
    using OneArgumentFn = int32_t(AAXHOST_STDCALL*)(void*);

    // Loads the DLL and looks up every entry point; Error() says what failed.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool Loaded() const { return mError.empty(); }
    const std::string& Error() const { return mError; }

    // The exported names as this build's host asks for them.
    static std::string ExportName(const char* plain, int argumentBytes);

    RegisterPluginFn registerPlugin = nullptr;
    RegisterComponentFn registerComponent = nullptr;
    GetClassFactoryFn getClassFactory = nullptr;
    GetSDKVersionFn getSDKVersion = nullptr;
    OneArgumentFn startup = nullptr;
    OneArgumentFn shutdown = nullptr;
    OneArgumentFn canUnloadNow = nullptr;

private:
    template <typename Fn>
    void Resolve(Fn& fn, const char* plain, int argumentBytes);

    HMODULE mModule = nullptr;
    std::string mError;
};

using Slot = void (*)();

// A library object as the host holds it: an interface pointer whose first field is its table.
class PluginObject
{
public:
    PluginObject() = default;
    explicit PluginObject(void* pointer) : mPointer(pointer) {}

    void* Pointer() const { return mPointer; }
    explicit operator bool() const { return mPointer != nullptr; }

    int32_t QueryInterface(const hostsim::Guid& iid, void** out) const
    {
        using Fn = int32_t(AAXHOST_STDCALL*)(void*, const hostsim::Guid*, void**);
        return reinterpret_cast<Fn>(Entry(0))(mPointer, &iid, out);
    }
    uint32_t AddRef() const
    {
        using Fn = uint32_t(AAXHOST_STDCALL*)(void*);
        return reinterpret_cast<Fn>(Entry(1))(mPointer);
    }
    uint32_t Release() const
    {
        using Fn = uint32_t(AAXHOST_STDCALL*)(void*);
        return reinterpret_cast<Fn>(Entry(2))(mPointer);
    }

    // An operation after the first three: the compiler's member convention, as the plug-in's
    // effect-parameters and GUI tables are laid out.
    template <typename Result, typename... Args>
    Result Member(int slot, Args... args) const
    {
        using Fn = Result(AAXHOST_MEMBERCALL*)(void*, Args...);
        return reinterpret_cast<Fn>(Entry(slot))(mPointer, args...);
    }

private:
    Slot Entry(int slot) const { return (*static_cast<const Slot* const*>(mPointer))[slot]; }

    void* mPointer = nullptr;
};

// A host string as a host built with MSVC lays it out: the deleting destructor
// first, then Length, MaxLength, Get, Set, and operator= for another string before operator= for
// a text (overloads in reverse order of declaration).
class HostString
{
public:
    HostString();
    explicit HostString(const std::string& text);
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    const std::string& Text() const { return mText; }
    int Sets() const { return mSets; }
    // What the plug-in receives as an AAX_IString*.
    void* Interface() { return this; }

private:
    static void* AAXHOST_MEMBERCALL DeletingDestructor(HostString* self, unsigned int flags);
    static uint32_t AAXHOST_STDCALL Length(const HostString* self);
    static uint32_t AAXHOST_STDCALL MaxLength(const HostString* self);
    static const char* AAXHOST_STDCALL Get(const HostString* self);
    static void AAXHOST_STDCALL Set(HostString* self, const char* text);
    static void* AAXHOST_STDCALL AssignString(HostString* self, void* other);
    static void* AAXHOST_STDCALL AssignText(HostString* self, const char* text);

    static const Slot kTable[7];

    const Slot* mTable;
    std::string mText;
    int mSets = 0;
};
} // namespace aaxhost
