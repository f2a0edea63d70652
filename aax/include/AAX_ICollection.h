// AAX_ICollection: the description collection that registration fills and hands to the host.
#pragma once

#include "AAX.h"

class AAX_IDescriptionHost;
class AAX_IEffectDescriptor;
class AAX_IPropertyMap;
class IACFUnknown;

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() {}

    // Owned by the collection, never by the caller.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
    // Owned by the collection, never by the caller.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
    // Null when the host has no description host. Both forms answer alike.
    virtual AAX_IDescriptionHost* GetDescriptionHost() = 0;
    virtual AAX_IDescriptionHost* DescriptionHost() = 0;
    // The host's description of itself, without a reference added.
    virtual IACFUnknown* GetHostDescriptionInterface() = 0;
};
