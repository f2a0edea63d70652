// Helpers for native processing. JUCE's wrapper includes this header and needs nothing from it.
#pragma once

#include "AAX.h"
