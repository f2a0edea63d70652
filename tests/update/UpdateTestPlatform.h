#pragma once

#include <juce_core/juce_core.h>

// What the tests' environment does differently on Linux and under Wine.
namespace UpdateTestPlatform
{
    /** Keeps the user's own files, settings and proxies out of the tests and gives them a display;
        false with a message when that fails. */
    bool setUp (const juce::File& testRoot, juce::String& error);

    /** Makes the notice's HTTPS client trust this certificate authority (a PEM file), and only
        for the tests. */
    bool trust (const juce::File& authority, juce::String& error);

    void tearDown();
}
