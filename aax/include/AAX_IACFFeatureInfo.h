// The host's answer about one feature, in the host's table order.
#pragma once

#include "AAX_Enums.h"
#include "ACFUnknown.h"

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    virtual AAX_Result SupportLevel(AAX_ESupportLevel* level) = 0;
    // Hands out the feature's property map without a reference for the caller.
    virtual AAX_Result AcquireProperties(IACFUnknown** properties) = 0;

protected:
    ~AAX_IACFFeatureInfo() = default;
};
