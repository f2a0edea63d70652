// JUCE's AAX wrapper includes this header but makes all its parameters with number displays.
#pragma once

#include "AAX_IDisplayDelegate.h"
