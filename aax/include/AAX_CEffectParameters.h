// AAX_CEffectParameters: the object through which the host reads and changes a plug-in instance's
// parameters, saves and restores its state as chunks, and sends it notifications. A plug-in derives
// from it, registers its parameters in EffectInit and replaces the operations it answers itself.
#pragma once

#include <set>
#include <string>

#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_CString.h"
#include "AAX_IEffectParameters.h"
#include "AAX_SPlugInChunk.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"

// Identifiers the base class gives a meaning to.
inline constexpr char cDefaultMasterBypassID[] = "MasterBypassID";
inline constexpr char AAXPreviewID[] = "PreviewID";

// The base class's own chunk, 'elck': the value of every parameter but the master bypass.
inline constexpr AAX_CTypeID kAAX_ControlsStateChunkID = 0x656C636Bu;
inline constexpr char kAAX_ControlsStateChunkName[] = "Complete Controls State";

// Notification that turns the "PreviewID" parameter on or off ('ASPv').
inline constexpr AAX_CTypeID kAAX_PreviewStateNotification = 0x41535076u;

class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;

    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    // The table of operations, in the host's order.
    AAX_Result Initialize(IACFUnknown* hostUnknown) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;

    AAX_Result GetNumberOfParameters(int32_t* numParameters) const override;
    AAX_Result GetMasterBypassParameter(AAX_IString* bypassID) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID paramID, AAX_CBoolean* automatable) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID paramID, int32_t* numSteps) const override;
    AAX_Result GetParameterName(AAX_CParamID paramID, AAX_IString* name) const override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID paramID, AAX_IString* name, int32_t length) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID paramID, double* value) const override;
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID paramID, double value) override;
    AAX_Result GetParameterType(AAX_CParamID paramID, int32_t* type) const override;
    AAX_Result GetParameterOrientation(AAX_CParamID paramID, int32_t* orientation) const override;
    AAX_Result GetParameter(AAX_CParamID paramID, AAX_IParameter** parameter) override;
    AAX_Result GetParameterIndex(AAX_CParamID paramID, int32_t* index) const override;
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* paramID) const override;
    AAX_Result ReservedQueryA(int32_t a, int32_t b, int32_t* out) const override;
    AAX_Result GetParameterValueFromString(AAX_CParamID paramID, double* value, const AAX_IString& text) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID paramID, double value, AAX_IString* text,
                                           int32_t maxLength) const override;
    AAX_Result GetParameterValueString(AAX_CParamID paramID, AAX_IString* text, int32_t maxLength) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID paramID, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID paramID, double delta) override;
    AAX_Result TouchParameter(AAX_CParamID paramID) override;
    AAX_Result ReleaseParameter(AAX_CParamID paramID) override;
    AAX_Result ReservedHookA(int32_t a, int32_t b) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value, AAX_EUpdateSource source) override;
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID paramID, double delta) override;
    AAX_Result PostDirtyPackets() override;
    AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data, uint32_t dataSize) const override;

    AAX_Result GetNumberOfChunks(int32_t* numChunks) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const override;
    AAX_Result GetNumberOfChanges(int32_t* numChanges) const override;

    AAX_Result ReservedHookB() override;

    AAX_Result GetCurveData(AAX_CTypeID curveType, const float* values, uint32_t numValues,
                            float* outValues) const override;
    AAX_Result ReservedQueryB(int32_t a, int32_t b, int32_t c, int32_t* out) const override;
    AAX_Result ReservedHookC(int32_t a, int32_t b, int32_t c) override;
    AAX_Result ReservedHookD() override;
    AAX_Result ReservedHookE(int32_t a) override;
    AAX_Result ReservedHookF(int32_t a, int32_t b) override;
    AAX_Result ReservedHookG(int32_t a, int32_t b) override;

    AAX_Result GetCurveDataMeterIds(AAX_CTypeID curveType, uint32_t* xMeterID, uint32_t* yMeterID) const override;
    AAX_Result GetCurveDataDisplayRange(AAX_CTypeID curveType, float* xMin, float* xMax, float* yMin,
                                        float* yMax) const override;

    AAX_Result UpdatePageTable(uint32_t tableType, int32_t tableSize, int32_t unused,
                               IACFUnknown* hostPageTable) override;

protected:
    // The last two entries of the table: hooks for the derived class, never called by the host.
    virtual AAX_Result UpdatePageTableEntries(uint32_t tableType, int32_t tableSize, AAX_VPageTable* pageTable);
    // Where the derived class creates and registers its parameters; runs inside Initialize, after
    // the controller, the automation delegate and the packet dispatcher are ready.
    virtual AAX_Result EffectInit();

public:
    // The host's controller and transport, from Initialize to Uninitialize; null outside.
    AAX_VController* Controller() const { return mController; }
    AAX_VTransport* Transport() const { return mTransport; }

    // Fills the chunk parser with the value of every parameter the chunk keeps.
    void BuildChunkData() const;

protected:
    // Value changes counted by UpdateParameterNormalizedValue; never reset.
    int32_t mNumPlugInChanges = 0;
    // Data size reported by the last GetChunkSize: GetChunk answers only for that size.
    mutable int32_t mChunkSize = 0;
    mutable AAX_CChunkDataParser mChunkParser;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_CParameterRegistry mParameterManager;
    // Identifiers the chunk leaves out (the master bypass).
    std::set<std::string> mFilteredParameterIDs;

private:
    AAX_VController* mController = nullptr;
    AAX_VTransport* mTransport = nullptr;
    AAX_VAutomationDelegate* mAutomationDelegate = nullptr;
};
