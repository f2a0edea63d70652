// The host's automation interface, in the host's table order.
#pragma once

#include "ACFUnknown.h"

class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result AAX_HOSTCALL RegisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AAX_HOSTCALL UnregisterParameter(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AAX_HOSTCALL PostSetValueRequest(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result AAX_HOSTCALL PostCurrentValue(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result AAX_HOSTCALL PostTouchRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AAX_HOSTCALL PostReleaseRequest(AAX_CParamID parameterId) = 0;
    virtual AAX_Result AAX_HOSTCALL AutomationCall9(int32_t a, int32_t b) = 0;

protected:
    ~AAX_IACFAutomationDelegate() = default;
};
