// AAX_VFeatureInfo wraps the host's answer about one feature; -20004 without it.
#pragma once

#include "AAX_IACFFeatureInfo.h"
#include "AAX_IFeatureInfo.h"
#include "CACFInterfacePtr.h"

class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
    // hostFeature is neither kept nor released: the wrapper takes its own reference by query.
    AAX_VFeatureInfo(IACFUnknown* hostFeature, const AAX_Feature_UID& featureId);

    AAX_Result SupportLevel(AAX_ESupportLevel& level) const override;
    AAX_IPropertyMap* AcquireProperties() const override;
    const AAX_Feature_UID& GetFeatureId() const override;

private:
    AAX_Feature_UID mFeatureId;
    CACFInterfacePtr<AAX_IACFFeatureInfo> mFeatureInterface;
};
