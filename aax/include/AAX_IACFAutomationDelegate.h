// The host's automation interface, in the host's table order.
#pragma once

#include "ACFUnknown.h"

// The host's counterpart of AAX_IAutomationDelegate, with the same operations, arguments and
// order. Each name ending in a number gives its slot, so RegisterParameter through AutomationCall9
// take slots 3 to 9.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result PostCurrentValue(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AutomationCall9(int32_t a, int32_t b) = 0;

protected:
    ~AAX_IACFAutomationDelegate() = default;
};
