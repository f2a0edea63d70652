// AAX_VAutomationDelegate wraps the host's automation interface; -20004 without it.
#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IAutomationDelegate.h"
#include "CACFInterfacePtr.h"

class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    explicit AAX_VAutomationDelegate(IACFUnknown* hostObject);

    AAX_Result RegisterParameter(AAX_CParamID parameterId) override;
    AAX_Result UnregisterParameter(AAX_CParamID parameterId) override;
    // The host answers this request through AAX_IParameter::UpdateNormalizedValue.
    AAX_Result PostSetValueRequest(AAX_CParamID parameterId, double normalizedValue) override;
    AAX_Result PostCurrentValue(AAX_CParamID parameterId, double normalizedValue) override;
    // Touch and release bracket one gesture, matching AAX_IParameter's Touch and Release.
    AAX_Result PostTouchRequest(AAX_CParamID parameterId) override;
    AAX_Result PostReleaseRequest(AAX_CParamID parameterId) override;
    AAX_Result AutomationCall9(int32_t a, int32_t b) override;

private:
    // Empty when the host object lacks the automation interface; that is when every call answers
    // -20004.
    CACFInterfacePtr<AAX_IACFAutomationDelegate> mIAutomationDelegate;
};
