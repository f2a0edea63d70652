#include "AAX_VDescriptionHost.h"

#include "AAX_VFeatureInfo.h"

AAX_VDescriptionHost::AAX_VDescriptionHost(IACFUnknown* hostObject)
{
    if (hostObject == nullptr)
        return;
    mDescriptionHost.QueryFrom(hostObject, IID_AAX_IACFDescriptionHost);
    mHostDescription.QueryFrom(hostObject, IID_IACFHostDescription);
}

AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties(const AAX_Feature_UID& featureId) const
{
    if (!mDescriptionHost)
        return nullptr;

    // The host hands its object out without a reference for us; the feature info takes its own.
    IACFUnknown* feature = nullptr;
    if (mDescriptionHost->AcquireFeatureProperties(&featureId, &feature) != 0 || feature == nullptr)
        return nullptr;

    return new AAX_VFeatureInfo(feature, featureId);
}
