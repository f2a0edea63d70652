/*
 * The parameters object is reached through an outer unknown. Its public QueryInterface, AddRef and
 * Release forward to that outer unknown, while InternalQueryInterface answers the interface ids it
 * knows and passes the rest to the base class.
 */
#include "AAX_IEffectParameters.h"

#include <initializer_list>

AAX_Result AAX_ACFCALL AAX_IEffectParameters::QueryInterface(const AAX_IID* iid, void** out)
{
    return GetOuterUnknown()->QueryInterface(iid, out);
}

uint32_t AAX_ACFCALL AAX_IEffectParameters::AddRef()
{
    return GetOuterUnknown()->AddRef();
}

uint32_t AAX_ACFCALL AAX_IEffectParameters::Release()
{
    return GetOuterUnknown()->Release();
}

AAX_Result AAX_IEffectParameters::InternalQueryInterface(const AAX_IID* iid, void** out)
{
    if (iid != nullptr && out != nullptr)
    {
        // Each of the four version ids receives the same pointer, cast to the V4 interface.
        for (const AAX_IID* own : {&IID_AAX_IACFEffectParameters, &IID_AAX_IACFEffectParameters_V2,
                                   &IID_AAX_IACFEffectParameters_V3, &IID_AAX_IACFEffectParameters_V4})
            if (AAXIIDEquals(*iid, *own))
                return AnswerQuery(static_cast<AAX_IACFEffectParameters_V4*>(this), out);
    }

    return CACFUnknown::InternalQueryInterface(iid, out);
}
