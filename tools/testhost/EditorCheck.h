#pragma once

#include "HostChecks.h"

namespace hostchecks
{
/** Opens the plug-in's editor in a window on the desktop while audio plays, saves a picture of the
    screen where the editor sits, and checks the editor's size and that it drew something. */
void checkEditor (const juce::String& path, const juce::File& screenshot, Tally& tally);
}
