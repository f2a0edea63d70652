// AAX_VCollection wraps the host's collection for one registration: it makes and owns the effect
// descriptors and property maps that the description code fills, and passes the finished
// description to the host. -20004 without the host collection.
#pragma once

#include <vector>

#include "AAX_IACFCollection.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"
#include "CACFInterfacePtr.h"

class AAX_VCollection : public AAX_ICollection
{
public:
    // Makes the host collection through hostObject's component factory. Throws the long 0x80000005
    // when the host accepts the factory query without handing out a factory.
    explicit AAX_VCollection(IACFUnknown* hostObject);
    ~AAX_VCollection() override;

    AAX_VCollection(const AAX_VCollection&) = delete;
    AAX_VCollection& operator=(const AAX_VCollection&) = delete;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effectDescriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
    AAX_IDescriptionHost* GetDescriptionHost() override;
    AAX_IDescriptionHost* DescriptionHost() override;
    IACFUnknown* GetHostDescriptionInterface() override;

    // The host collection, without a reference added; null when there is none.
    AAX_IACFCollection* GetIACFCollection() const { return mCollection.Get(); }

private:
    CACFInterfacePtr<IACFUnknown> mHostObject;
    CACFInterfacePtr<AAX_IACFCollection> mCollection;
    AAX_VDescriptionHost mDescriptionHost;
    std::vector<AAX_IEffectDescriptor*> mEffectDescriptors;
    std::vector<AAX_IPropertyMap*> mPropertyMaps;
};
