// The host's collection of effect descriptions, in the host's table order.
#pragma once

#include "ACFUnknown.h"

inline constexpr AAX_IID CLSID_AAX_Collection = AAXIIDFromText("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
inline constexpr AAX_IID IID_AAX_IACFCollection = AAXIIDFromText("{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}");

// What registration hands the host: its collection object, asked for under this id.
inline constexpr AAX_IID IID_AAX_RegisteredCollection = AAXIIDFromText("{00EEF015-7FD0-11D6-8485-00306542A024}");

class AAX_IACFCollection : public IACFUnknown
{
public:
    // Positions 3 to 6 are the host's; the library never calls them.
    virtual AAX_Result CollectionCall3() = 0;
    virtual AAX_Result CollectionCall4() = 0;
    virtual AAX_Result CollectionCall5() = 0;
    virtual AAX_Result CollectionCall6() = 0;
    virtual AAX_Result AddEffect(const char* effectId, IACFUnknown* effectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
    virtual AAX_Result SetProperties(IACFUnknown* properties) = 0;

protected:
    ~AAX_IACFCollection() = default;
};
