// The host's description interface, through which the plug-in asks which features it supports.
#pragma once

#include "ACFUnknown.h"

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    // Hands out the host's object for the feature without a reference for the caller.
    virtual AAX_Result AcquireFeatureProperties(const AAX_Feature_UID* featureId,
                                                IACFUnknown** featureInfo) = 0;

protected:
    ~AAX_IACFDescriptionHost() = default;
};
