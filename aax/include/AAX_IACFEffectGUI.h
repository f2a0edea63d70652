// The ACF interface of the effect GUI object.
#pragma once

#include "ACFUnknown.h"

class AAX_IACFEffectGUI : public IACFUnknown
{
protected:
    ~AAX_IACFEffectGUI() = default;
};
