// Library objects with every table operation present and doing nothing of their own, for tests of
// what their bases do. BareParameters lists the parameter ids it was given, as an effect does.
#pragma once

#include <string>
#include <vector>

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IString.h"

// The effect base keeps every other operation of the table.
class BareParameters : public AAX_CEffectParameters
{
public:
    // With no ids given, GetNumberOfParameters reports zero and every index lookup fails.
    BareParameters() = default;
    // Ids keep the order given: index i of GetParameterIDFromIndex answers the i-th id.
    explicit BareParameters(std::vector<std::string> ids) : mIds(std::move(ids)) {}

    // The count is the number of ids given, narrowed to int32_t.
    AAX_Result GetNumberOfParameters(int32_t* numParameters) const override
    {
        *numParameters = int32_t(mIds.size());
        return AAX_SUCCESS;
    }

    // Both ends of the range are checked before parameterID is touched: with three ids, index -1
    // or 3 returns AAX_ERROR_INVALID_PARAMETER_ID, and index 2 sets the third id.
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* parameterID) const override
    {
        if (index < 0 || size_t(index) >= mIds.size())
            return AAX_ERROR_INVALID_PARAMETER_ID;
        parameterID->Set(mIds[size_t(index)].c_str());
        return AAX_SUCCESS;
    }

    // Each operation from here to the end of the class ignores its arguments and returns
    // AAX_ERROR_UNIMPLEMENTED. Because Initialize and Uninitialize are overridden here too, the
    // effect base's own versions of these two never run through this class.
    AAX_Result Initialize(IACFUnknown*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result Uninitialize() override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetMasterBypassParameter(AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterIsAutomatable(AAX_CParamID, AAX_CBoolean*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterName(AAX_CParamID, AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterNameOfLength(AAX_CParamID, AAX_IString*, int32_t) const override
    {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID, double*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID, double) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterType(AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterOrientation(AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameter(AAX_CParamID, AAX_IParameter**) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterIndex(AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }

private:
    // Parameter ids in index order, fixed once the object is constructed.
    std::vector<std::string> mIds;
};

// All three view hooks are empty, so this object builds no view and has no container to delete.
class BareGUI : public AAX_CEffectGUI
{
protected:
    void CreateViewContents() override {}
    void CreateViewContainer() override {}
    void DeleteViewContainer() override {}
};
