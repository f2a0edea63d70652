/*
 * Wraps the host's collection component and forwards plugin-description calls to it. The component
 * is created through the host's component factory. Each call answers AAX_ERROR_NULL_OBJECT when no
 * component could be made. Effect descriptors and property maps handed out by the New methods stay
 * owned by the collection and are deleted with it, so callers must not delete them. A descriptor
 * or map is filled first and then passed to AddEffect or SetProperties, which hand the host its
 * underlying host object.
 */
#include "AAX_VCollection.h"

#include <memory>

#include "AAX_Errors.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"

AAX_VCollection::AAX_VCollection(IACFUnknown* hostObject) : mHostObject(hostObject), mDescriptionHost(hostObject)
{
    CACFInterfacePtr<IACFComponentFactory> factory;
    if (hostObject != nullptr && AAXQueryComponentFactory(hostObject, factory))
        factory->CreateComponent(&CLSID_AAX_Collection, nullptr, &IID_AAX_IACFCollection, mCollection.OutParam());
}

AAX_VCollection::~AAX_VCollection()
{
    for (AAX_IEffectDescriptor* descriptor : mEffectDescriptors)
        delete descriptor;
    for (AAX_IPropertyMap* map : mPropertyMaps)
        delete map;
    mEffectDescriptors.clear();
    mPropertyMaps.clear();
}

// Reserving before the new expression means a failed growth throws before the descriptor exists,
// so push_back cannot leak it.
AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    mEffectDescriptors.reserve(mEffectDescriptors.size() + 1);
    mEffectDescriptors.push_back(new AAX_VEffectDescriptor(mHostObject.Get()));
    return mEffectDescriptors.back();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* effectDescriptor)
{
    if (!mCollection || effectDescriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    // Only descriptors of this library have a host object to hand over.
    const auto* descriptor = dynamic_cast<const AAX_VEffectDescriptor*>(effectDescriptor);
    return mCollection->AddEffect(effectId, descriptor != nullptr ? descriptor->GetHostInterface() : nullptr);
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name)
{
    return mCollection ? mCollection->SetManufacturerName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
    return mCollection ? mCollection->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version)
{
    return mCollection ? mCollection->SetPackageVersion(version) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap()
{
    // The unique_ptr frees the map if push_back throws. A null from Create is returned as is and
    // is not recorded.
    std::unique_ptr<AAX_IPropertyMap> map(AAX_VPropertyMap::Create(mHostObject.Get()));
    if (map == nullptr)
        return nullptr;
    mPropertyMaps.push_back(map.get());
    return map.release();
}

AAX_Result AAX_VCollection::SetProperties(AAX_IPropertyMap* properties)
{
    if (!mCollection)
        return AAX_ERROR_NULL_OBJECT;
    return mCollection->SetProperties(properties != nullptr ? properties->GetHostInterface() : nullptr);
}

AAX_IDescriptionHost* AAX_VCollection::GetDescriptionHost()
{
    // A description host is handed out only when it found its interface; otherwise callers get
    // null rather than an empty wrapper.
    return mDescriptionHost.DescriptionHostInterface() != nullptr ? &mDescriptionHost : nullptr;
}

AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
    return GetDescriptionHost();
}

IACFUnknown* AAX_VCollection::GetHostDescriptionInterface()
{
    return mDescriptionHost.HostDescriptionInterface();
}
