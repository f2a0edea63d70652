#pragma once

#include <juce_core/juce_core.h>

/** The maker's web server that lists the current versions at "/PluginVersions.txt", as
    "https://host" or "https://host:port": a build setting. */
juce::String getUpdateServerAddress();
