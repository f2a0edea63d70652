// Ids of the ACF interfaces, classes and features that the library offers or asks the host for.
#pragma once

#include "AAX.h"

inline constexpr AAX_IID IID_IACFUnknown = AAXIIDFromText("{00000000-0000-0000-C000-000000000046}");

// The effect-parameters object answers all four alike; the first is the one the GUI asks the host for.
inline constexpr AAX_IID IID_AAX_IACFEffectParameters = AAXIIDFromText("{964E333D-334C-533F-C2C7-3834C3C23E3E}");
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V2 = AAXIIDFromText("{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}");
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V3 = AAXIIDFromText("{D2540E9D-9163-42BB-A6FD-81E10EA32498}");
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V4 = AAXIIDFromText("{2E485536-31A3-4697-9C16-E59BF6B28A41}");

inline constexpr AAX_IID IID_AAX_IACFEffectGUI = AAXIIDFromText("{964E323D-424C-5E1A-2227-282423222E1E}");
