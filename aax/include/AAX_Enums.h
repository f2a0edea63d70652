// Enumerations shared with the host. Unscoped, 32 bits wide: they travel as 32-bit values and
// JUCE's wrapper mixes them with integers.
#pragma once

#include "AAX.h"

// Channel layout codes: the layout's index in the upper 16 bits, its channel count in the lower.
enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_Ambi_1_ACN = 0x000E0004,
    AAX_eStemFormat_Ambi_2_ACN = 0x00120009,
    AAX_eStemFormat_None = int32_t(0xFF9C0000u),
    AAX_eStemFormat_INT32_MAX = 0x7FFFFFFF
};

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
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52
};

// Kinds of native window a host view container holds.
enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_HWND = 3
};

// Colours a host asks a control to be highlighted in.
enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3,
    AAX_eHighlightColor_Num = 4
};

// Why a parameter value reaches UpdateParameterNormalizedValue; the library passes it on unread.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0
};
