// The host's description of itself, which the library only holds and hands out.
#pragma once

#include "ACFUnknown.h"

inline constexpr AAX_IID IID_IACFHostDescription = AAXIIDFromText("{E51741F1-7FCF-11D6-AAC3-00306542A024}");

class IACFHostDescription : public IACFUnknown
{
protected:
    ~IACFHostDescription() = default;
};
