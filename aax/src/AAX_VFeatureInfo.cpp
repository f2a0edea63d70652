/*
 * Wraps a feature object handed out by the description host and keeps a copy of its id. Queries
 * answer AAX_ERROR_NULL_OBJECT or null when the feature interface is missing.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_Errors.h"
#include "AAX_VPropertyMap.h"

AAX_VFeatureInfo::AAX_VFeatureInfo(IACFUnknown* hostFeature, const AAX_Feature_UID& featureId)
    : mFeatureId(featureId)
{
    mFeatureInterface.QueryFrom(hostFeature, IID_AAX_IACFFeatureInfo);
}

AAX_Result AAX_VFeatureInfo::SupportLevel(AAX_ESupportLevel& level) const
{
    return mFeatureInterface ? mFeatureInterface->SupportLevel(&level) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
    if (!mFeatureInterface)
        return nullptr;

    IACFUnknown* properties = nullptr;
    if (mFeatureInterface->AcquireProperties(&properties) != 0 || properties == nullptr)
        return nullptr;

    // The new wrapper is not recorded here, so the caller owns it and must delete it.
    return AAX_VPropertyMap::Acquire(properties);
}

const AAX_Feature_UID& AAX_VFeatureInfo::GetFeatureId() const
{
    return mFeatureId;
}
