// The ACF interface chain of the effect-parameters object. Each version extends the one before it,
// so one table of operations serves every version.
#pragma once

#include "ACFUnknown.h"

class AAX_IACFEffectParameters : public IACFUnknown
{
protected:
    ~AAX_IACFEffectParameters() = default;
};

class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
protected:
    ~AAX_IACFEffectParameters_V4() = default;
};
