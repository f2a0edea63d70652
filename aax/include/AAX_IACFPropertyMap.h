// The host's property-map interfaces, in the host's table order. Values travel in pointer-sized
// slots: a 32-bit value or an address.
#pragma once

#include "ACFUnknown.h"

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    // Answers non-zero when the property is present.
    virtual AAX_Result GetProperty(AAX_CPropertyID id, AAX_CPropertySlot* value) = 0;
    virtual AAX_Result AddProperty(AAX_CPropertyID id, AAX_CPropertySlot value) = 0;
    virtual AAX_Result RemoveProperty(AAX_CPropertyID id) = 0;

protected:
    ~AAX_IACFPropertyMap() = default;
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    virtual AAX_Result PropertyMapCall6(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result PropertyMapCall7(int32_t a, int32_t b, int32_t c) = 0;

protected:
    ~AAX_IACFPropertyMap_V2() = default;
};

// Version 3 adds no operation the library calls: it matters which version the host holds.
class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
protected:
    ~AAX_IACFPropertyMap_V3() = default;
};
