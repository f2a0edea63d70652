// The seven entry points a host calls by name. The plug-in's main translation unit includes this
// file, so it brings its own declarations. No exception leaves an entry point: one that escapes
// answers 0x8000FFFF. On 32-bit Windows the decorated names (_ACFRegisterPlugin@8, ...) come from
// the module-definition file; they are not marked for export here, or both spellings would be.

#include "AAX_Registration.h"

namespace
{
template <typename Entry>
AAX_Result AAXGuardedEntry(Entry entry) noexcept
{
    try
    {
        return entry();
    }
    catch (...)
    {
        return kACFResultUnexpected;
    }
}
} // namespace

extern "C"
{
AAX_Result AAX_ACFCALL ACFRegisterPlugin(IACFUnknown* hostObject, IACFUnknown** out)
{
    return AAXGuardedEntry([&] { return AAXRegisterPlugin(hostObject, out); });
}

AAX_Result AAX_ACFCALL ACFRegisterComponent(IACFUnknown* hostObject, const AAX_IID* componentId, uint32_t* out)
{
    return AAXGuardedEntry([&] { return AAXRegisterComponent(hostObject, componentId, out); });
}

AAX_Result AAX_ACFCALL ACFGetClassFactory(IACFUnknown* hostObject, const AAX_IID* classId, const AAX_IID* iid,
                                          void** out)
{
    return AAXGuardedEntry([&] { return AAXGetClassFactory(hostObject, classId, iid, out); });
}

AAX_Result AAX_ACFCALL ACFGetSDKVersion(uint64_t* out)
{
    return AAXGuardedEntry([&] { return AAXGetSDKVersion(out); });
}

AAX_Result AAX_ACFCALL ACFStartup(IACFUnknown* hostObject)
{
    return AAXGuardedEntry([&] { return AAXStartup(hostObject); });
}

AAX_Result AAX_ACFCALL ACFShutdown(IACFUnknown* hostObject)
{
    return AAXGuardedEntry([&] { return AAXShutdown(hostObject); });
}

AAX_Result AAX_ACFCALL ACFCanUnloadNow(IACFUnknown* hostObject)
{
    return AAXGuardedEntry([&] { return AAXCanUnloadNow(hostObject); });
}
}
