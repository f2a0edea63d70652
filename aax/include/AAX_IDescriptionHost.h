// AAX_IDescriptionHost: what the description code asks the host about the features it supports.
#pragma once

#include "AAX.h"

class AAX_IFeatureInfo;

class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() {}

    // What the host tells about the feature, owned by the caller; null when it tells nothing.
    virtual AAX_IFeatureInfo* AcquireFeatureProperties(const AAX_Feature_UID& featureId) const = 0;
};
