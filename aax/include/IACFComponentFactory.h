// IACFComponentFactory: the host's factory of new host objects, by class id.
#pragma once

#include "ACFUnknown.h"

class IACFComponentFactory : public IACFUnknown
{
public:
    // Writes a counted reference to the new object's interface iid. The library never passes an outer object.
    virtual AAX_Result AAX_ACFCALL CreateComponent(const AAX_IID* classId, IACFUnknown* outer, const AAX_IID* iid,
                                                   void** out) = 0;

protected:
    ~IACFComponentFactory() = default;
};
