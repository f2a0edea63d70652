/*
 * Wraps the host's effect descriptor, created through the component factory, with an optional
 * version 2 interface queried from it. Component descriptors and property maps made by the New
 * methods are owned here and deleted in the destructor. Each is filled by the caller and then
 * passed back through AddComponent, SetProperties or AddMeterDescription, which hand the host its
 * underlying object. A missing base interface gives AAX_ERROR_NULL_OBJECT, and a missing version 2
 * interface gives AAX_ERROR_UNIMPLEMENTED.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor(IACFUnknown* hostObject) : mHostObject(hostObject)
{
    CACFInterfacePtr<IACFComponentFactory> factory;
    if (hostObject == nullptr || !AAXQueryComponentFactory(hostObject, factory))
        return;

    factory->CreateComponent(&CLSID_AAX_EffectDescriptor, nullptr, &IID_AAX_IACFEffectDescriptor,
                             mBaseInterface.OutParam());
    if (mBaseInterface)
        mVersion2Interface.QueryFrom(mBaseInterface.Get(), IID_AAX_IACFEffectDescriptor_V2);
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    // Component descriptors are deleted before the maps, and each component descriptor in turn
    // frees the maps it made.
    for (AAX_IComponentDescriptor* descriptor : mComponentDescriptors)
        delete descriptor;
    for (AAX_IPropertyMap* map : mPropertyMaps)
        delete map;
    mComponentDescriptors.clear();
    mPropertyMaps.clear();
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    // Reserving first means a failed growth throws before the descriptor is allocated, so it
    // cannot leak.
    mComponentDescriptors.reserve(mComponentDescriptors.size() + 1);
    mComponentDescriptors.push_back(new AAX_VComponentDescriptor(mHostObject.Get()));
    return mComponentDescriptors.back();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* componentDescriptor)
{
    if (!mBaseInterface)
        return AAX_ERROR_NULL_OBJECT;

    // Only descriptors of this library have a host object to hand over.
    const auto* component = dynamic_cast<const AAX_VComponentDescriptor*>(componentDescriptor);
    // A descriptor from another implementation reaches the host as null, and the host's result is
    // returned unchanged.
    return mBaseInterface->AddComponent(component != nullptr ? component->GetHostInterface() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name)
{
    return mBaseInterface ? mBaseInterface->AddName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t category)
{
    return mBaseInterface ? mBaseInterface->AddCategory(category) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::EffectDescriptorCall6(int32_t a, int32_t b)
{
    return mBaseInterface ? mBaseInterface->EffectDescriptorCall6(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(void* procedure, AAX_CProcPtrID kind)
{
    return mBaseInterface ? mBaseInterface->AddProcPtr(procedure, kind) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    // A null map is recorded too: the owner's bookkeeping does not depend on the host.
    mPropertyMaps.reserve(mPropertyMaps.size() + 1);
    mPropertyMaps.push_back(AAX_VPropertyMap::Create(mHostObject.Get()));
    return mPropertyMaps.back();
}

AAX_Result AAX_VEffectDescriptor::SetProperties(AAX_IPropertyMap* properties)
{
    // A null map is sent as a null host object rather than rejected here.
    return mBaseInterface
               ? mBaseInterface->SetProperties(properties != nullptr ? properties->GetHostInterface() : nullptr)
               : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::EffectDescriptorCall9(int32_t a, int32_t b)
{
    return mBaseInterface ? mBaseInterface->EffectDescriptorCall9(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription(AAX_CTypeID meterId, const char* name,
                                                      AAX_IPropertyMap* properties)
{
    return mBaseInterface ? mBaseInterface->AddMeterDescription(
                                meterId, name, properties != nullptr ? properties->GetHostInterface() : nullptr)
                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::EffectDescriptorCall11(int32_t a, int32_t b, int32_t c, int32_t d)
{
    // This call exists only in version 2, so an older host gets AAX_ERROR_UNIMPLEMENTED rather
    // than the null-object error.
    return mVersion2Interface ? mVersion2Interface->EffectDescriptorCall11(a, b, c, d) : AAX_ERROR_UNIMPLEMENTED;
}
