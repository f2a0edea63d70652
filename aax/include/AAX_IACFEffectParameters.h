// The ACF interface chain of the effect-parameters object. Each version extends the one before it,
// so one table of operations serves every version. The host calls these by position: the
// declaration order below is the table order and must not change.
#pragma once

#include "ACFUnknown.h"
#include "AAX_Enums.h"

// Declared only: this header uses them solely through pointers and references, so no definition is
// needed here.
class AAX_IString;
class AAX_IParameter;
struct AAX_SPlugInChunk;

// Slots begin at Initialize and follow this list. ReservedHookB ends the base table, and V2's
// GetCurveData takes the slot right after it.
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    virtual AAX_Result Initialize(IACFUnknown* hostUnknown) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;

    // Queries are const and setters are not. const does not change the slot, but an override must
    // match it exactly or it does not override.
    virtual AAX_Result GetNumberOfParameters(int32_t* numParameters) const = 0;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* bypassID) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID paramID, AAX_CBoolean* automatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID paramID, int32_t* numSteps) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID paramID, AAX_IString* name) const = 0;
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID paramID, AAX_IString* name, int32_t length) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID paramID, double* value) const = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID paramID, double value) = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID paramID, int32_t* type) const = 0;
    virtual AAX_Result GetParameterOrientation(AAX_CParamID paramID, int32_t* orientation) const = 0;
    virtual AAX_Result GetParameter(AAX_CParamID paramID, AAX_IParameter** parameter) = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID paramID, int32_t* index) const = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* paramID) const = 0;
    // Each Reserved entry must keep its place even if nothing calls it. Dropping one moves every
    // later slot, and the host then calls the wrong operation.
    virtual AAX_Result ReservedQueryA(int32_t a, int32_t b, int32_t* out) const = 0;
    // text arrives by const reference, unlike the string outputs, which are pointers to strings
    // the callee writes.
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID paramID, double* value, const AAX_IString& text) const = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID paramID, double value, AAX_IString* text,
                                                   int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID paramID, AAX_IString* text, int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const = 0;
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID paramID, double value) = 0;
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID paramID, double delta) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID paramID) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID paramID) = 0;
    virtual AAX_Result ReservedHookA(int32_t a, int32_t b) = 0;
    // Takes the same value as SetParameterNormalizedValue plus a source; the Relative pair splits
    // the same way with a delta.
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value, AAX_EUpdateSource source) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID paramID, double delta) = 0;
    virtual AAX_Result PostDirtyPackets() = 0;
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data, uint32_t dataSize) const = 0;

    // The chunk calls work as a set. The AAX_CTypeID that GetChunkIDFromIndex writes is the key
    // that GetChunkSize, GetChunk and SetChunk take.
    virtual AAX_Result GetNumberOfChunks(int32_t* numChunks) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const = 0;
    virtual AAX_Result GetNumberOfChanges(int32_t* numChanges) const = 0;

    virtual AAX_Result ReservedHookB() = 0;

protected:
    // Protected and non-virtual, so V2 to V4 keep the slot numbers that follow ReservedHookB.
    ~AAX_IACFEffectParameters() = default;
};

// Starts right after ReservedHookB; its seven slots are GetCurveData, then one reserved query and
// five reserved hooks.
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    virtual AAX_Result GetCurveData(AAX_CTypeID curveType, const float* values, uint32_t numValues,
                                    float* outValues) const = 0;
    virtual AAX_Result ReservedQueryB(int32_t a, int32_t b, int32_t c, int32_t* out) const = 0;
    virtual AAX_Result ReservedHookC(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ReservedHookD() = 0;
    virtual AAX_Result ReservedHookE(int32_t a) = 0;
    virtual AAX_Result ReservedHookF(int32_t a, int32_t b) = 0;
    virtual AAX_Result ReservedHookG(int32_t a, int32_t b) = 0;

protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    // V3's two slots describe the curve named by curveType, the same id GetCurveData takes.
    virtual AAX_Result GetCurveDataMeterIds(AAX_CTypeID curveType, uint32_t* xMeterID, uint32_t* yMeterID) const = 0;
    virtual AAX_Result GetCurveDataDisplayRange(AAX_CTypeID curveType, float* xMin, float* xMax, float* yMin,
                                                float* yMax) const = 0;

protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    // The unused argument must stay. The host passes four arguments, and dropping one would leave
    // hostPageTable read from the wrong place.
    virtual AAX_Result UpdatePageTable(uint32_t tableType, int32_t tableSize, int32_t unused,
                                       IACFUnknown* hostPageTable) = 0;

protected:
    ~AAX_IACFEffectParameters_V4() = default;
};
