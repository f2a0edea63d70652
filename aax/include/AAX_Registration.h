// The library's side of the seven entry points a host calls by name (AAX_Exports.cpp): start-up,
// shut-down, registration of the plug-in's description, the SDK version, the factory entries and
// the unload query.
#pragma once

#include <cstdint>

#include "ACFUnknown.h"

class AAX_ICollection;

// Defined by the plug-in: fills the collection with its effect descriptions.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);

// The SDK version the library speaks: 2.3 in the high word, the revision in the low one.
inline constexpr uint64_t kAAXSDKVersion = (uint64_t(0x00000203u) << 32) | 0x00BF7318u;

// Describes the plug-in into a new collection and hands the host its collection object through
// out. A null out answers 0x80000003 and describes nothing.
AAX_Result AAXRegisterPlugin(IACFUnknown* hostObject, IACFUnknown** out);
AAX_Result AAXRegisterComponent(IACFUnknown* hostObject, const AAX_IID* componentId, uint32_t* out);
AAX_Result AAXGetClassFactory(IACFUnknown* hostObject, const AAX_IID* classId, const AAX_IID* iid, void** out);
AAX_Result AAXGetSDKVersion(uint64_t* out);
AAX_Result AAXStartup(IACFUnknown* hostObject);
AAX_Result AAXShutdown(IACFUnknown* hostObject);
// The number of library objects still alive: 0 when the library may be unloaded.
AAX_Result AAXCanUnloadNow(IACFUnknown* hostObject);
