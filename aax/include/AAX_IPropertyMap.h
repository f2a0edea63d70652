// AAX_IPropertyMap: a table of 32-bit values or addresses under property ids, through which the
// plug-in describes itself to the host and the host describes a feature.
#pragma once

#include "AAX_Enums.h"

class IACFUnknown;

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() {}

    // True when the property is present; without it the value is left as it was.
    virtual AAX_CBoolean GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const = 0;
    virtual AAX_CBoolean GetPointerProperty(AAX_EProperty id, const void** value) const = 0;
    virtual AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) = 0;
    virtual AAX_Result AddPointerPropertyAlias(AAX_EProperty id, const void* value) = 0;
    virtual AAX_Result AddPointerProperty(AAX_EProperty id, const void* value) = 0;
    virtual AAX_Result RemoveProperty(AAX_EProperty id) = 0;
    virtual AAX_Result PropertyMapCall6(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_CBoolean PropertyMapCall7(int32_t a, int32_t b, int32_t c) = 0;
    // The host map, as the newest interface held, for handing to the host; no reference added.
    virtual IACFUnknown* GetHostInterface() const = 0;
};
