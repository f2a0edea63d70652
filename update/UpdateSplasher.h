#pragma once

#include <juce_events/juce_events.h>
#include "UpdateCheck.h"

/** Tells the user, at most once every 48 hours and at most once per opening of the editor,
    that the maker's server lists another version of the plug-in. The editor creates one when
    it opens and deletes it when it closes; the notice windows it opens close themselves.

    Everything happens on the message thread, the download included. */
class UpdateSplasher : public juce::Timer
{
public:
    /** Decides at once from the record of earlier checks whether a check is due, and if so
        makes it 3 seconds later. */
    UpdateSplasher (const juce::String& name, const juce::String& version);
    ~UpdateSplasher() override;

    /** The check: runs once, then the timer stays stopped. */
    void timerCallback() override;

private:
    juce::String pluginName;
    juce::String pluginVersion;
    juce::File recordFile;

    JUCE_DECLARE_NON_COPYABLE (UpdateSplasher)
};
