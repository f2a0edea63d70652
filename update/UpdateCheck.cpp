#include "UpdateCheck.h"
#include "UntrustedXml.h"

namespace
{
    // The record holds one short attribute per plug-in; anything far larger is not a record.
    constexpr juce::int64 maxRecordBytes = 1024 * 1024;

    bool listsOtherVersion (const juce::XmlElement& entry, const juce::String& name, const juce::String& version)
    {
        const auto listedVersion = entry.getStringAttribute ("version");

        return entry.getStringAttribute ("name") == name
                && listedVersion != version
                && listedVersion[0] == version[0];
    }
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
        record = std::make_unique<juce::XmlElement> ("UpdateCheck");

    record->setAttribute (juce::Identifier (pluginName), now.toISO8601 (false));
    record->writeTo (recordFile);
}
