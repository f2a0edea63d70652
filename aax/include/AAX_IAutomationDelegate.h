// AAX_IAutomationDelegate: how parameters tell the host about registration, gestures and values.
#pragma once

#include "AAX.h"

// The library-side mirror of AAX_IACFAutomationDelegate, with the same operations, arguments and
// order.
class AAX_IAutomationDelegate
{
public:
    // Public and virtual, unlike the ACF interface, so an implementation may be deleted through
    // this pointer.
    virtual ~AAX_IAutomationDelegate() {}

    virtual AAX_Result RegisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result PostCurrentValue(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AutomationCall9(int32_t a, int32_t b) = 0;
};
