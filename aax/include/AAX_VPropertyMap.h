// AAX_VPropertyMap wraps a host property map: -20004 (or false) without the base interface,
// -20009 (or false) without version 2.
#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IPropertyMap.h"
#include "CACFInterfacePtr.h"

class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    // A new host map made through hostObject's component factory, owned by the caller. Null for a
    // null object or when the host refuses the factory; a map without host interfaces when it
    // accepts without handing one out.
    static AAX_VPropertyMap* Create(IACFUnknown* hostObject);

    // A wrapper, owned by the caller, of a map the host made; never null. hostMap is neither kept
    // nor released.
    static AAX_VPropertyMap* Acquire(IACFUnknown* hostMap);

    AAX_CBoolean GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const override;
    AAX_CBoolean GetPointerProperty(AAX_EProperty id, const void** value) const override;
    // Without the description host, a channel layout under 51 or 52 that the host would not
    // recognise answers -20039 and is not passed on.
    AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) override;
    AAX_Result AddPointerPropertyAlias(AAX_EProperty id, const void* value) override;
    AAX_Result AddPointerProperty(AAX_EProperty id, const void* value) override;
    AAX_Result RemoveProperty(AAX_EProperty id) override;
    AAX_Result PropertyMapCall6(int32_t a, int32_t b, int32_t c) override;
    AAX_CBoolean PropertyMapCall7(int32_t a, int32_t b, int32_t c) override;
    IACFUnknown* GetHostInterface() const override;

private:
    AAX_VPropertyMap() = default;

    CACFInterfacePtr<AAX_IACFPropertyMap> mBaseInterface;
    CACFInterfacePtr<AAX_IACFPropertyMap_V2> mVersion2Interface;
    CACFInterfacePtr<AAX_IACFPropertyMap_V3> mVersion3Interface;
    // Only its presence matters: a host that has one accepts every layout code.
    CACFInterfacePtr<AAX_IACFDescriptionHost> mDescriptionHost;
};
