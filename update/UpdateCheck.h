#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The reading and writing the update notice does with bytes others wrote: the downloaded version
// list and the record of earlier checks. Nothing here needs a window or the message loop.

/** Whether a check last made at lastCheck is due again at now: only once more than 48 hours
    have passed. */
bool isUpdateCheckDue (juce::Time lastCheck, juce::Time now);

/** Where the bytes of a record that could not be read are kept, next to the record, when a
    check replaces it with a fresh one. */
juce::File getSetAsideRecordFile (const juce::File& record);

namespace UpdateCheck
{
    /** How many entries of a downloaded version list name another version of the plug-in with
        the same leading character (one notice each), or nothing when the list is refused or
        unreadable (then nothing is recorded). */
    std::optional<int> countListedOtherVersions (const juce::String& listText,
                                                 const juce::String& pluginName,
                                                 const juce::String& pluginVersion);

    /** Whether the existing record file leaves a check due at now: when it cannot be read, has
        no time for the plug-in, or its time is more than 48 hours before now. */
    bool isCheckDueByRecord (const juce::File& recordFile, const juce::String& pluginName, juce::Time now);

    /** Records a completed check at now under the plug-in's name, keeping every other attribute
        and child of a record that reads. A record that does not read is moved aside (see
        getSetAsideRecordFile) before a fresh one takes its place; when it cannot be moved,
        nothing is written. */
    void recordCheck (const juce::File& recordFile, const juce::String& pluginName, juce::Time now);
}
