// AAX_VDescriptionHost wraps the host's description host and its description of itself.
#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFHostDescription.h"
#include "AAX_IDescriptionHost.h"
#include "CACFInterfacePtr.h"

class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    explicit AAX_VDescriptionHost(IACFUnknown* hostObject);

    // A new AAX_VFeatureInfo, or null without the description host or when the host hands out nothing.
    AAX_IFeatureInfo* AcquireFeatureProperties(const AAX_Feature_UID& featureId) const override;

    // Raw pointers, no reference added; null when missing.
    AAX_IACFDescriptionHost* DescriptionHostInterface() const { return mDescriptionHost.Get(); }
    IACFHostDescription* HostDescriptionInterface() const { return mHostDescription.Get(); }

private:
    CACFInterfacePtr<AAX_IACFDescriptionHost> mDescriptionHost;
    CACFInterfacePtr<IACFHostDescription> mHostDescription;
};
