// IACFUnknown, the root of every interface that crosses the host boundary, and the ACF results.
#pragma once

#include "AAX.h"
#include "AAX_UIDs.h"

// Results of ACF calls outside the AAX name table.
inline constexpr AAX_Result kACFResultInvalidArgument = AAX_Result(0x80000003u);
inline constexpr AAX_Result kACFResultNoInterface = AAX_Result(0x80000004u);
inline constexpr AAX_Result kACFResultNullPointer = AAX_Result(0x80000005u);
inline constexpr AAX_Result kACFResultUnexpected = AAX_Result(0x8000FFFFu);

// The host calls through the table of operations, so the order below is part of the host
// interface. ACF interfaces have no virtual destructor: it would add table slots the host does not
// know (two of them under GCC). Objects are freed by their last Release, never deleted through an
// interface pointer.
class IACFUnknown
{
public:
    virtual AAX_Result AAX_ACFCALL QueryInterface(const AAX_IID* iid, void** out) = 0;
    virtual uint32_t AAX_ACFCALL AddRef() = 0;
    virtual uint32_t AAX_ACFCALL Release() = 0;

protected:
    ~IACFUnknown() = default;
};
