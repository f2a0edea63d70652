/*
 * Loads the plug-in DLL, looks up its seven exports under the names this build's calling
 * convention gives them, and collects every failure into one error text. HostString is a string
 * the host owns and the plug-in drives through its table.
 */
#include "PluginLibrary.h"

namespace aaxhost
{
PluginLibrary::PluginLibrary(const std::string& path)
{
    mModule = LoadLibraryA(path.c_str());
    if (mModule == nullptr)
    {
        // On a failed load the export pointers stay null, and the error names the path and the
        // Windows error code.
        mError = "LoadLibrary failed for " + path + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    Resolve(registerPlugin, "ACFRegisterPlugin", 8);
    Resolve(registerComponent, "ACFRegisterComponent", 12);
    Resolve(getClassFactory, "ACFGetClassFactory", 16);
    Resolve(getSDKVersion, "ACFGetSDKVersion", 4);
    Resolve(startup, "ACFStartup", 4);
    Resolve(shutdown, "ACFShutdown", 4);
    Resolve(canUnloadNow, "ACFCanUnloadNow", 4);
}

PluginLibrary::~PluginLibrary()
{
    if (mModule != nullptr)
        FreeLibrary(mModule);
}

// 32-bit __stdcall exports carry an underscore and their argument bytes, so ACFGetClassFactory
// with 16 becomes _ACFGetClassFactory@16. 64-bit builds use the plain name.
std::string PluginLibrary::ExportName(const char* plain, int argumentBytes)
{
#if defined(_WIN64)
    (void) argumentBytes;
    return plain;
#else
    return std::string("_") + plain + "@" + std::to_string(argumentBytes);
#endif
}

template <typename Fn>
void PluginLibrary::Resolve(Fn& fn, const char* plain, int argumentBytes)
{
    const std::string name = ExportName(plain, argumentBytes);
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(mModule, name.c_str())));
    // Each missing export is appended after "; ", so one load reports all of them, and Loaded() is
    // false.
    if (fn == nullptr)
        mError += (mError.empty() ? "" : "; ") + std::string("no export ") + name;
}

const Slot HostString::kTable[7] = {
    reinterpret_cast<Slot>(&HostString::DeletingDestructor), reinterpret_cast<Slot>(&HostString::Length),
    reinterpret_cast<Slot>(&HostString::MaxLength),          reinterpret_cast<Slot>(&HostString::Get),
    reinterpret_cast<Slot>(&HostString::Set),                reinterpret_cast<Slot>(&HostString::AssignText),
    reinterpret_cast<Slot>(&HostString::AssignString),
};

HostString::HostString() : mTable(kTable) {}

HostString::HostString(const std::string& text) : mTable(kTable), mText(text) {}

// The host owns its strings: a plug-in asking to destroy one is answered and ignored.
void* AAXHOST_MEMBERCALL HostString::DeletingDestructor(HostString* self, unsigned int)
{
    return self;
}

uint32_t AAXHOST_MEMBERCALL HostString::Length(const HostString* self)
{
    return uint32_t(self->mText.size());
}

uint32_t AAXHOST_MEMBERCALL HostString::MaxLength(const HostString*)
{
    // Reports 255 whatever the length of the text.
    return 255;
}

const char* AAXHOST_MEMBERCALL HostString::Get(const HostString* self)
{
    return self->mText.c_str();
}

// Every assignment is counted, including null, which stores an empty string, so Sets() shows
// whether the plug-in wrote at all.
void AAXHOST_MEMBERCALL HostString::Set(HostString* self, const char* text)
{
    ++self->mSets;
    self->mText = text != nullptr ? text : "";
}

void* AAXHOST_MEMBERCALL HostString::AssignText(HostString* self, const char* text)
{
    Set(self, text);
    return self;
}

void* AAXHOST_MEMBERCALL HostString::AssignString(HostString* self, void* other)
{
    // Reads the other string's text through slot 3 of its table, its Get, so this works for any
    // string with that table, not only a HostString.
    Set(self, PluginObject(other).Member<const char*>(3));
    return self;
}
} // namespace aaxhost
