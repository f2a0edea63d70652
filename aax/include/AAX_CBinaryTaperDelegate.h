// JUCE's AAX wrapper includes this header but makes all its parameters with linear tapers.
#pragma once

#include "AAX_ITaperDelegate.h"
