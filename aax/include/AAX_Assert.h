// Assertions reported to the host. JUCE's wrapper includes this header and uses none; failures
// reach the host through AAXTrace.
#pragma once

#include "AAX_Trace.h"
