#pragma once

#include <juce_core/juce_core.h>

/** How long and how much a download may take before it is given up. */
struct DownloadLimits
{
    int connectionTimeoutMs;
    int totalTimeMs;
    int maxBytes;
};

/** Fetches a small text document with a plain GET, for callers that block on it (the message
    thread): returns the text, or an empty string when the server cannot be reached, answers
    anything but success, sends more than limits.maxBytes, or has not finished within
    limits.totalTimeMs. Up to five redirects are followed, each only to an HTTPS address. */
juce::String downloadBoundedText (const juce::URL& url, const DownloadLimits& limits);
