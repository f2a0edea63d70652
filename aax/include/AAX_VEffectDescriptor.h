// AAX_VEffectDescriptor wraps the host's effect descriptor and owns the component descriptors and
// property maps it makes: -20004 without the base interface, -20009 without version 2.
#pragma once

#include <vector>

#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "CACFInterfacePtr.h"

class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    // Makes the host descriptor through hostObject's component factory. Throws the long 0x80000005
    // when the host accepts the factory query without handing out a factory.
    explicit AAX_VEffectDescriptor(IACFUnknown* hostObject);
    ~AAX_VEffectDescriptor() override;

    AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
    AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* componentDescriptor) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result EffectDescriptorCall6(int32_t a, int32_t b) override;
    AAX_Result AddProcPtr(void* procedure, AAX_CProcPtrID kind) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
    AAX_Result EffectDescriptorCall9(int32_t a, int32_t b) override;
    AAX_Result AddMeterDescription(AAX_CTypeID meterId, const char* name, AAX_IPropertyMap* properties) override;
    AAX_Result EffectDescriptorCall11(int32_t a, int32_t b, int32_t c, int32_t d) override;

    // The host descriptor, without a reference added; null when there is none.
    IACFUnknown* GetHostInterface() const { return mBaseInterface.Get(); }

private:
    CACFInterfacePtr<IACFUnknown> mHostObject;
    CACFInterfacePtr<AAX_IACFEffectDescriptor> mBaseInterface;
    CACFInterfacePtr<AAX_IACFEffectDescriptor_V2> mVersion2Interface;
    std::vector<AAX_IComponentDescriptor*> mComponentDescriptors;
    std::vector<AAX_IPropertyMap*> mPropertyMaps;
};
