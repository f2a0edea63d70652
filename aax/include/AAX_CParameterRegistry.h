// AAX_CParameterRegistry: owns every parameter of one plug-in instance, in registration order,
// finds them by identifier (exact bytes) and hands each the instance's automation delegate.
// No lock: its owner serialises access.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_IParameter.h"

class AAX_IAutomationDelegate;

class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry();
    ~AAX_CParameterRegistry();

    AAX_CParameterRegistry(const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator=(const AAX_CParameterRegistry&) = delete;

    // Given to parameters added from now on; those already registered keep theirs. Not owned.
    void SetAutomationDelegate(AAX_IAutomationDelegate* automationDelegate);

    // Takes ownership, unless the parameter is null or its identifier is already registered: such a
    // parameter is left untouched and stays the caller's.
    void AddParameter(AAX_IParameter* parameter);

    int32_t NumParameters() const;
    // Null for an index outside 0 .. NumParameters() - 1.
    AAX_IParameter* GetParameterByIndex(int32_t index) const;
    // Null for a null or unregistered identifier.
    AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const;
    // -1 for a null identifier or when no parameter has it.
    int32_t GetParameterIndex(AAX_CParamID identifier) const;

    // Deletes every parameter; their identifiers can be registered again.
    void RemoveAllParameters();

private:
    AAX_IAutomationDelegate* mAutomationDelegate;
    std::vector<AAX_IParameter*> mParameters;
    std::map<std::string, AAX_IParameter*, std::less<>> mParametersByIdentifier;
};
