/*
 * Wraps a host property map and its optional version 2 and 3 interfaces. Create makes a new map
 * through the host's component factory and searches several related objects for a description
 * host. Acquire wraps an existing host map, or nothing at all. Values travel through host-sized
 * slots, so GetProperty narrows them and pointer properties occupy whole slots. GetHostInterface
 * picks the newest interface whenever the map is passed back to the host.
 */
#include "AAX_VPropertyMap.h"

#include <memory>

#include "AAX_Errors.h"

namespace
{
// Layout codes the host knows: an index from 0 to 12 in the upper 16 bits, or one of the two
// special codes.
bool IsKnownLayout(AAX_CPropertyValue value)
{
    const uint32_t code = static_cast<uint32_t>(value);
    // Example: 0x00050000 gives index 5 and passes, while 0x000D0000 gives 13 and fails. An upper
    // half of 0xFFFF is -1 as int16_t, so such a value passes only as the exact special code.
    const int16_t index = static_cast<int16_t>(code >> 16);
    return (index >= 0 && index <= 12) || code == 0xFFFF0000u || code == 0xFF9C0000u;
}

AAX_CPropertySlot SlotOf(const void* address)
{
    return reinterpret_cast<AAX_CPropertySlot>(address);
}
} // namespace

AAX_VPropertyMap* AAX_VPropertyMap::Create(IACFUnknown* hostObject)
{
    if (hostObject == nullptr)
        return nullptr;

    CACFInterfacePtr<IACFComponentFactory> factory;
    // A nonzero query result returns null, while a query that leaves the factory empty yields a
    // map with no host interfaces.
    if (factory.QueryFrom(hostObject, IID_IACFComponentFactory) != 0)
        return nullptr;

    std::unique_ptr<AAX_VPropertyMap> map(new AAX_VPropertyMap());
    if (!factory)
        return map.release();

    factory->CreateComponent(&CLSID_AAX_PropertyMap, nullptr, &IID_AAX_IACFPropertyMap,
                             map->mBaseInterface.OutParam());
    if (map->mBaseInterface)
    {
        map->mVersion2Interface.QueryFrom(map->mBaseInterface.Get(), IID_AAX_IACFPropertyMap_V2);
        map->mVersion3Interface.QueryFrom(map->mBaseInterface.Get(), IID_AAX_IACFPropertyMap_V3);
    }

    // The first of these that knows the description host.
    IACFUnknown* const candidates[] = {hostObject, factory.Get(), map->mVersion2Interface.Get(),
                                       map->mVersion3Interface.Get(), map->mBaseInterface.Get()};
    // Null candidates are skipped and the search stops at the first hit, so the host object itself
    // takes precedence over the map's own interfaces.
    for (IACFUnknown* candidate : candidates)
    {
        if (candidate == nullptr)
            continue;
        map->mDescriptionHost.QueryFrom(candidate, IID_AAX_IACFDescriptionHost);
        if (map->mDescriptionHost)
            break;
    }

    return map.release();
}

AAX_VPropertyMap* AAX_VPropertyMap::Acquire(IACFUnknown* hostMap)
{
    std::unique_ptr<AAX_VPropertyMap> map(new AAX_VPropertyMap());
    if (hostMap != nullptr)
    {
        map->mBaseInterface.QueryFrom(hostMap, IID_AAX_IACFPropertyMap);
        map->mVersion2Interface.QueryFrom(hostMap, IID_AAX_IACFPropertyMap_V2);
        map->mVersion3Interface.QueryFrom(hostMap, IID_AAX_IACFPropertyMap_V3);
        map->mDescriptionHost.QueryFrom(hostMap, IID_AAX_IACFDescriptionHost);
    }
    return map.release();
}

AAX_CBoolean AAX_VPropertyMap::GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const
{
    if (!mBaseInterface)
        return false;

    // The host fills a whole slot; the caller's value is narrower on 64-bit builds.
    AAX_CPropertySlot slot = value != nullptr ? *value : 0;
    const AAX_Result found =
        mBaseInterface->GetProperty(static_cast<AAX_CPropertyID>(id), value != nullptr ? &slot : nullptr);
    if (value != nullptr)
        *value = static_cast<AAX_CPropertyValue>(slot);
    // The property counts as found only when the host answers nonzero.
    return found != 0;
}

AAX_CBoolean AAX_VPropertyMap::GetPointerProperty(AAX_EProperty id, const void** value) const
{
    if (!mBaseInterface)
        return false;

    // An address is exactly one slot wide.
    return mBaseInterface->GetProperty(static_cast<AAX_CPropertyID>(id), reinterpret_cast<AAX_CPropertySlot*>(value))
           != 0;
}

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty id, AAX_CPropertyValue value)
{
    const bool isLayout = id == AAX_eProperty_InputStemFormat || id == AAX_eProperty_OutputStemFormat;
    // With a description host present any layout value is passed through. Only without one are
    // unknown layout codes refused before they reach the host.
    if (isLayout && !mDescriptionHost && !IsKnownLayout(value))
        return AAX_ERROR_PROPERTY_UNDEFINED;

    return mBaseInterface ? mBaseInterface->AddProperty(static_cast<AAX_CPropertyID>(id), value)
                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPointerPropertyAlias(AAX_EProperty id, const void* value)
{
    return AddPointerProperty(id, value);
}

AAX_Result AAX_VPropertyMap::AddPointerProperty(AAX_EProperty id, const void* value)
{
    return mBaseInterface ? mBaseInterface->AddProperty(static_cast<AAX_CPropertyID>(id), SlotOf(value))
                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_EProperty id)
{
    return mBaseInterface ? mBaseInterface->RemoveProperty(static_cast<AAX_CPropertyID>(id)) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::PropertyMapCall6(int32_t a, int32_t b, int32_t c)
{
    return mVersion2Interface ? mVersion2Interface->PropertyMapCall6(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_CBoolean AAX_VPropertyMap::PropertyMapCall7(int32_t a, int32_t b, int32_t c)
{
    return mVersion2Interface ? mVersion2Interface->PropertyMapCall7(a, b, c) != 0 : false;
}

IACFUnknown* AAX_VPropertyMap::GetHostInterface() const
{
    // The newest interface comes first, so the host receives the richest view of the map it
    // offers.
    if (mVersion3Interface)
        return mVersion3Interface.Get();
    if (mVersion2Interface)
        return mVersion2Interface.Get();
    return mBaseInterface.Get();
}
