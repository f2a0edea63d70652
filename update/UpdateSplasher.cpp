#include "UpdateSplasher.h"
#include "BoundedDownload.h"
#include "UpdateCheck.h"
#include "UpdateNotice.h"
#include "UpdateServer.h"

namespace
{
    constexpr int checkDelayMs = 3000;

    // The download blocks the host's window, so a slow or endless server is given up on soon.
    constexpr DownloadLimits versionListLimits { 3000, 5000, 256 * 1024 };
}

UpdateSplasher::UpdateSplasher (const juce::String& name, const juce::String& version)
    : pluginName (name),
      pluginVersion (version),
      recordFile (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("VEXA/UpdateCheck.txt"))
{
    if (recordFile.exists())
    {
        if (UpdateCheck::isCheckDueByRecord (recordFile, pluginName, juce::Time::getCurrentTime()))
            startTimer (checkDelayMs);
    }
    else
    {
        startTimer (checkDelayMs);
        recordFile.create();
    }
}

UpdateSplasher::~UpdateSplasher() = default;

void UpdateSplasher::timerCallback()
{
    stopTimer();

    const auto address = getUpdateServerAddress() + "/PluginVersions.txt";
    const auto notices = UpdateCheck::countListedOtherVersions (downloadBoundedText (juce::URL (address), versionListLimits),
                                                                pluginName, pluginVersion);

    // Unreachable or unreadable: nothing is recorded, so the next opening checks again.
    if (! notices.has_value())
        return;

    for (int i = 0; i < *notices; ++i)
        showUpdateNotice (pluginName);

    UpdateCheck::recordCheck (recordFile, pluginName, juce::Time::getCurrentTime());
}
