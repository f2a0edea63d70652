/*
 * Wraps the host's automation interface, which is queried once from the host object at
 * construction. Every call is forwarded when that interface was obtained. Otherwise each call
 * returns AAX_ERROR_NULL_OBJECT and does nothing.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_Errors.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate(IACFUnknown* hostObject)
{
    // When the host object yields no automation interface, the wrapper stays empty for its whole
    // life, and every method below takes the null-object branch.
    mIAutomationDelegate.QueryFrom(hostObject, IID_AAX_IACFAutomationDelegate);
}

AAX_Result AAX_VAutomationDelegate::RegisterParameter(AAX_CParamID parameterId)
{
    return mIAutomationDelegate ? mIAutomationDelegate->RegisterParameter(parameterId) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::UnregisterParameter(AAX_CParamID parameterId)
{
    return mIAutomationDelegate ? mIAutomationDelegate->UnregisterParameter(parameterId) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostSetValueRequest(AAX_CParamID parameterId, double normalizedValue)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostSetValueRequest(parameterId, normalizedValue)
                                : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostCurrentValue(AAX_CParamID parameterId, double normalizedValue)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostCurrentValue(parameterId, normalizedValue)
                                : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostTouchRequest(AAX_CParamID parameterId)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostTouchRequest(parameterId) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostReleaseRequest(AAX_CParamID parameterId)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostReleaseRequest(parameterId) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::AutomationCall9(int32_t a, int32_t b)
{
    return mIAutomationDelegate ? mIAutomationDelegate->AutomationCall9(a, b) : AAX_ERROR_NULL_OBJECT;
}
