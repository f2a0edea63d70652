#include "UpdateCheck.h"
#include "UntrustedXml.h"

namespace
{
    // The record holds one short attribute per plug-in; anything far larger is not read.
    constexpr juce::int64 maxRecordBytes = 1024 * 1024;

    // A record this notice cannot read may still be one that other plug-ins write and read: before
    // a fresh record takes its place, its bytes are moved aside under a fixed name, replacing what
    // an earlier time moved there. False when they could not be moved: then nothing may be written.
    bool setAsideUnreadRecord (const juce::File& record)
    {
        if (! record.exists())
            return true;

        // A folder in the record's place is nobody's record, and no record could be written there.
        if (! record.existsAsFile())
            return false;

        if (record.getSize() == 0)
            return true;

        return record.moveFileTo (getSetAsideRecordFile (record));
    }

    bool listsOtherVersion (const juce::XmlElement& entry, const juce::String& name, const juce::String& version)
    {
        const auto listedVersion = entry.getStringAttribute ("version");

        return entry.getStringAttribute ("name") == name
                && listedVersion != version
                && listedVersion[0] == version[0];
    }
}

juce::File getSetAsideRecordFile (const juce::File& record)
{
    return record.getSiblingFile ("UpdateCheck.unread.txt");
}

bool isUpdateCheckDue (juce::Time lastCheck, juce::Time now)
{
    return lastCheck + juce::RelativeTime::seconds (172800.0) < now;
}

std::optional<int> UpdateCheck::countListedOtherVersions (const juce::String& listText,
                                                          const juce::String& pluginName,
                                                          const juce::String& pluginVersion)
{
    const auto list = UntrustedXml::parse (listText);

    if (list == nullptr)
        return std::nullopt;

    int count = 0;

    for (auto* entry : list->getChildIterator())
        if (listsOtherVersion (*entry, pluginName, pluginVersion))
            ++count;

    return count;
}

bool UpdateCheck::isCheckDueByRecord (const juce::File& recordFile, const juce::String& pluginName, juce::Time now)
{
    const auto record = UntrustedXml::parseFile (recordFile, maxRecordBytes);

    // An absent or unreadable time reads as 1970.
    return record == nullptr
            || isUpdateCheckDue (juce::Time::fromISO8601 (record->getStringAttribute (pluginName)), now);
}

void UpdateCheck::recordCheck (const juce::File& recordFile, const juce::String& pluginName, juce::Time now)
{
    auto record = UntrustedXml::parseFile (recordFile, maxRecordBytes);

    if (record == nullptr)
    {
        if (! setAsideUnreadRecord (recordFile))
            return;

        record = std::make_unique<juce::XmlElement> ("UpdateCheck");
    }

    record->setAttribute (juce::Identifier (pluginName), now.toISO8601 (false));
    record->writeTo (recordFile);
}
