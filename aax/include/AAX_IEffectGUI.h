// AAX_IEffectGUI joins the effect-GUI ACF interface with its reference-counted object.
#pragma once

#include "AAX_IACFEffectGUI.h"
#include "CACFUnknown.h"

class AAX_IEffectGUI : public AAX_IACFEffectGUI, public CACFUnknown
{
public:
    AAX_Result AAX_ACFCALL QueryInterface(const AAX_IID* iid, void** out) override;
    uint32_t AAX_ACFCALL AddRef() override;
    uint32_t AAX_ACFCALL Release() override;

    AAX_Result InternalQueryInterface(const AAX_IID* iid, void** out) override;
};
