// AAX_IEffectParameters joins the effect-parameters ACF interface with its reference-counted object:
// the host's interface pointer and the CACFUnknown part belong to one object.
#pragma once

#include "AAX_IACFEffectParameters.h"
#include "CACFUnknown.h"

class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4, public CACFUnknown
{
public:
    AAX_Result AAX_ACFCALL QueryInterface(const AAX_IID* iid, void** out) override;
    uint32_t AAX_ACFCALL AddRef() override;
    uint32_t AAX_ACFCALL Release() override;

    AAX_Result InternalQueryInterface(const AAX_IID* iid, void** out) override;
};
