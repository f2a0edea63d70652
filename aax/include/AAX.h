// Basic types of the AAX host-interface library and the calling convention of the host boundary.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t AAX_Result;
typedef uint8_t AAX_CBoolean;
typedef uint32_t AAX_CTypeID;
typedef const char* AAX_CParamID;
typedef int32_t AAX_CFieldIndex;
typedef int32_t AAX_CPropertyValue;
typedef uint32_t AAX_CPropertyID;
typedef float AAX_CSampleRate;

// Property values cross the host boundary in pointer-sized slots, so that one host operation
// carries both 32-bit values and addresses; on the 32-bit target a slot is the 32-bit value itself.
typedef intptr_t AAX_CPropertySlot;

// One rule at the host boundary (see README.md). The component layer is COM-style, __stdcall on
// 32-bit Windows: QueryInterface, AddRef and Release of every object, the component factory and the
// exports. Every other operation of a host-facing table, either side's, uses the compiler's default
// member convention (__thiscall on 32-bit Windows), and the procedures the host calls directly the
// default convention for free functions.
#if defined(_WIN32) && !defined(_WIN64)
 #define AAX_ACFCALL __stdcall
#else
 #define AAX_ACFCALL
#endif

#define AAX_CALLBACK

// A field of a processing context is named by its pointer-sized slot in the context block.
#define AAX_FIELD_INDEX(contextType, member) (AAX_CFieldIndex(offsetof(contextType, member) / sizeof(void*)))

// Interface, class and feature ids: 16 bytes in GUID layout.
struct AAX_IID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

typedef AAX_IID AAX_Feature_UID;

inline bool AAXIIDEquals(const AAX_IID& a, const AAX_IID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

namespace AAX_detail
{
constexpr uint32_t HexValue(char c)
{
    return (c >= '0' && c <= '9')   ? uint32_t(c - '0')
           : (c >= 'A' && c <= 'F') ? uint32_t(c - 'A' + 10)
           : (c >= 'a' && c <= 'f') ? uint32_t(c - 'a' + 10)
                                    : throw "not a hexadecimal digit";
}

constexpr uint32_t HexField(const char* text, int digits)
{
    uint32_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = (value << 4) | HexValue(text[i]);
    return value;
}
} // namespace AAX_detail

// Reads the text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, so that ids read as they are written.
constexpr AAX_IID AAXIIDFromText(const char (&text)[39])
{
    using AAX_detail::HexField;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' || text[37] != '}')
        throw "not an id in {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} form";
    return AAX_IID{HexField(text + 1, 8),
                   uint16_t(HexField(text + 10, 4)),
                   uint16_t(HexField(text + 15, 4)),
                   {uint8_t(HexField(text + 20, 2)), uint8_t(HexField(text + 22, 2)), uint8_t(HexField(text + 25, 2)),
                    uint8_t(HexField(text + 27, 2)), uint8_t(HexField(text + 29, 2)), uint8_t(HexField(text + 31, 2)),
                    uint8_t(HexField(text + 33, 2)), uint8_t(HexField(text + 35, 2))}};
}
