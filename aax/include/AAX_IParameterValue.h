// AAX_IParameterValue: a copy of one parameter's identifier and current value, read through typed
// getters. A getter of a type the value does not hold answers false and leaves its out-value alone.
#pragma once

#include "AAX.h"

class AAX_IString;

class AAX_IParameterValue
{
public:
    virtual ~AAX_IParameterValue() {}

    // A new copy, owned by the caller.
    virtual AAX_IParameterValue* Clone() const = 0;
    virtual AAX_CParamID Identifier() const = 0;
    virtual bool GetValueAsBool(bool* value) const = 0;
    virtual bool GetValueAsInt32(int32_t* value) const = 0;
    virtual bool GetValueAsFloat(float* value) const = 0;
    virtual bool GetValueAsDouble(double* value) const = 0;
    virtual bool GetValueAsString(AAX_IString* value) const = 0;
};
