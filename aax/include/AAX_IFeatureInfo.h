// AAX_IFeatureInfo: what the host tells about one feature it may support.
#pragma once

#include "AAX_Enums.h"

class AAX_IPropertyMap;

class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() {}

    virtual AAX_Result SupportLevel(AAX_ESupportLevel& level) const = 0;
    // A new map of the feature's details owned by the caller, or null.
    virtual AAX_IPropertyMap* AcquireProperties() const = 0;
    virtual const AAX_Feature_UID& GetFeatureId() const = 0;
};
