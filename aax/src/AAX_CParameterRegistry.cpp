/*
 * Owns a set of parameters. It keeps a list in the order they were added, which gives the indexes,
 * and a map for lookup by identifier. Each parameter added receives the registry's automation
 * delegate, and the registry deletes every parameter it holds on removal or on destruction.
 */
#include "AAX_CParameterRegistry.h"

#include <cstring>

AAX_CParameterRegistry::AAX_CParameterRegistry() : mAutomationDelegate(nullptr) {}

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    RemoveAllParameters();
}

void AAX_CParameterRegistry::SetAutomationDelegate(AAX_IAutomationDelegate* automationDelegate)
{
    // Only parameters added afterwards receive the new delegate. Those already held keep the one
    // they were given.
    mAutomationDelegate = automationDelegate;
}

void AAX_CParameterRegistry::AddParameter(AAX_IParameter* parameter)
{
    if (parameter == nullptr)
        return;

    if (AAX_CParamID identifier = parameter->Identifier())
        if (mParametersByIdentifier.find(identifier) != mParametersByIdentifier.end())
            return;

    // Room first, so that a parameter that was given the delegate is also owned.
    mParameters.reserve(mParameters.size() + 1);
    parameter->SetAutomationDelegate(mAutomationDelegate);
    mParameters.push_back(parameter);

    // A parameter without an identifier is reachable by index only.
    if (AAX_CParamID identifier = parameter->Identifier())
        mParametersByIdentifier.emplace(identifier, parameter);
}

int32_t AAX_CParameterRegistry::NumParameters() const
{
    return int32_t(mParameters.size());
}

AAX_IParameter* AAX_CParameterRegistry::GetParameterByIndex(int32_t index) const
{
    // Indexes outside 0..NumParameters()-1 give null.
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return mParameters[size_t(index)];
}

AAX_IParameter* AAX_CParameterRegistry::GetParameterByID(AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return nullptr;
    auto found = mParametersByIdentifier.find(identifier);
    return found == mParametersByIdentifier.end() ? nullptr : found->second;
}

int32_t AAX_CParameterRegistry::GetParameterIndex(AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;
    // The search is linear with string comparison. It gives -1 for a null or unknown identifier.
    for (size_t i = 0; i < mParameters.size(); ++i)
    {
        AAX_CParamID own = mParameters[i]->Identifier();
        if (own != nullptr && std::strcmp(own, identifier) == 0)
            return int32_t(i);
    }
    return -1;
}

void AAX_CParameterRegistry::RemoveAllParameters()
{
    // Emptied before the deletes, so that nothing reaches a parameter being deleted through us.
    std::vector<AAX_IParameter*> parameters;
    parameters.swap(mParameters);
    mParametersByIdentifier.clear();
    for (AAX_IParameter* parameter : parameters)
        delete parameter;
}
