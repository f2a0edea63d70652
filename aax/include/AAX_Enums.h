// Enumerations shared with the host. Unscoped, 32 bits wide: they travel as 32-bit values and
// JUCE's wrapper mixes them with integers.
#pragma once

#include "AAX.h"

// Channel layout codes: the layout's index in the upper 16 bits, its channel count in the lower.
// The classic layouts take indices 0 to 12, the range JUCE's wrapper and the layout check accept.
enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_Mono = (0 << 16) | 1,
    AAX_eStemFormat_Stereo = (1 << 16) | 2,
    AAX_eStemFormat_LCR = (2 << 16) | 3,
    AAX_eStemFormat_LCRS = (3 << 16) | 4,
    AAX_eStemFormat_Quad = (4 << 16) | 4,
    AAX_eStemFormat_5_0 = (5 << 16) | 5,
    AAX_eStemFormat_5_1 = (6 << 16) | 6,
    AAX_eStemFormat_6_0 = (7 << 16) | 6,
    AAX_eStemFormat_6_1 = (8 << 16) | 7,
    AAX_eStemFormat_7_0_SDDS = (9 << 16) | 7,
    AAX_eStemFormat_7_1_SDDS = (10 << 16) | 8,
    AAX_eStemFormat_7_0_DTS = (11 << 16) | 7,
    AAX_eStemFormat_7_1_DTS = (12 << 16) | 8,
    AAX_eStemFormat_7_0_2 = (13 << 16) | 9,
    AAX_eStemFormat_Ambi_1_ACN = 0x000E0004,
    AAX_eStemFormat_7_1_2 = (15 << 16) | 10,
    AAX_eStemFormat_Reserved_1 = (16 << 16) | 0,
    AAX_eStemFormat_Reserved_2 = (17 << 16) | 0,
    AAX_eStemFormat_Ambi_2_ACN = 0x00120009,
    AAX_eStemFormat_Ambi_3_ACN = (19 << 16) | 16,
    AAX_eStemFormat_Reserved_3 = (20 << 16) | 0,
    AAX_eStemFormatNum = 21,
    AAX_eStemFormat_None = int32_t(0xFF9C0000u),
    AAX_eStemFormat_Any = int32_t(0xFFFF0000u),
    AAX_eStemFormat_INT32_MAX = 0x7FFFFFFF
};

#define AAX_STEM_FORMAT_CHANNEL_COUNT(format) (int32_t(uint32_t(format) & 0xFFFFu))
#define AAX_STEM_FORMAT_INDEX(format) (int32_t((uint32_t(format) >> 16) & 0xFFFFu))

// Timecode frame-rate codes; their values are the host's.
enum AAX_EFrameRate : int32_t
{
};

enum AAX_ESupportLevel : int32_t
{
    AAX_eSupportLevel_Supported = 2,
    AAX_eSupportLevel_ByProperty = 4
};

enum AAX_EProperty : int32_t
{
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_NativeProcessProc = 36,
    AAX_eProperty_TIDLLFileName = 39,
    AAX_eProperty_TIProcessProc = 40,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_SupportsSideChainInput = 116,
    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,
    AAX_eProperty_Constraint_MultiMonoSupport = 304,
    AAX_eProperty_ObservesTransportState = 308,
    AAX_eProperty_Constraint_AlwaysProcess = 309,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 310,
    AAX_eProperty_SupportsSaveRestore = 311
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_CLGain = 2,
    AAX_eMeterType_EGGain = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other = 5
};

enum AAX_EMeterOrientation : int32_t
{
    AAX_eMeterOrientation_TopRight = 1
};

enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3,
    AAX_eHighlightColor_Num = 4
};

enum AAX_EModifiers : int32_t
{
    AAX_eModifiers_Shift = 1 << 0,
    AAX_eModifiers_Alt = 1 << 2
};

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_HWND = 3
};

enum AAX_ENotificationEvent : int32_t
{
    AAX_eNotificationEvent_EnteringOfflineMode = 0x6F666E31,     // 'ofn1'
    AAX_eNotificationEvent_ExitingOfflineMode = 0x6F666E30,      // 'ofn0'
    AAX_eNotificationEvent_ASProcessingState = 0x41537073,       // 'ASps'
    AAX_eNotificationEvent_TrackNameChanged = 0x74726E6D,        // 'trnm'
    AAX_eNotificationEvent_SideChainBeingConnected = 0x73636331, // 'scc1'
    AAX_eNotificationEvent_SideChainBeingDisconnected = 0x73636330,
    AAX_eNotificationEvent_TransportStateChanged = 0x74727373 // 'trss'
};

enum AAX_EProcessingState : int32_t
{
    AAX_eProcessingState_StartPass = 0,
    AAX_eProcessingState_BeginPassGroup = 1
};

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1
};

// The four default orientations OR to 0; the three others to 19.
enum AAX_EParameterOrientation : int32_t
{
    AAX_eParameterOrientation_LeftMinRightMax = 0,
    AAX_eParameterOrientation_BottomMinTopMax = 0,
    AAX_eParameterOrientation_RotarySingleDotMode = 0,
    AAX_eParameterOrientation_RotaryLeftMinRightMax = 0,
    AAX_eParameterOrientation_RightMinLeftMax = 1,
    AAX_eParameterOrientation_TopMinBottomMax = 2,
    AAX_eParameterOrientation_RotaryRightMinLeftMax = 16
};

enum AAX_ECurveType : int32_t
{
    AAX_eCurveType_EQ = 0x45517563,       // 'EQuc'
    AAX_eCurveType_Dynamics = 0x44796E63, // 'Dync'
    AAX_eCurveType_Reduction = 0x52656463 // 'Redc'
};

// The longest block the host hands the processing callback: 1 << this value samples.
enum AAX_EAudioBufferLength : int32_t
{
    AAX_eAudioBufferLength_Max = 10
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_PageTable = 1
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1
};

// Where a parameter change came from.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

// Kinds of procedure an effect descriptor registers.
enum AAX_EProcPtrID : int32_t
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1
};
