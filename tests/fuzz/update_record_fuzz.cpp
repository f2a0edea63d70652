// The record of update checks is shared by every plug-in of the maker, and anyone can write to it.
// Whatever it holds, reading it must be safe, and recording a check must keep every attribute and
// child of a record that read (and the bytes of one that did not), give this plug-in's time, and
// make the next opening check nothing.
#include "FuzzCheck.h"
#include "UntrustedXml.h"
#include "UpdateCheck.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
const juce::String pluginName { "Velmora" };

// The notice reads no record above its cap; the fuzzer's inputs stay far below it.
constexpr juce::int64 readLimit = 1024 * 1024;

// One folder per process (parallel fuzzing jobs run side by side), gone when the process ends.
struct RecordFolder
{
    RecordFolder()  { folder.createDirectory(); }
    ~RecordFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("velmora-fuzz-record-" + juce::String ((int) getpid()));
};

const juce::File& recordFolder()
{
    static const RecordFolder folder;
    return folder.folder;
}

// JUCE writes a carriage return in text as it is and reads it back as a line feed.
juce::String withLineFeeds (const juce::String& text)
{
    return text.replace ("\r\n", "\n").replace ("\r", "\n");
}

bool isSameChild (const juce::XmlElement& before, const juce::XmlElement& after)
{
    if (before.isTextElement() || after.isTextElement())
        return before.isTextElement() && after.isTextElement()
                && withLineFeeds (before.getText()) == withLineFeeds (after.getText());

    if (before.getTagName() != after.getTagName() || before.getNumAttributes() != after.getNumAttributes()
         || before.getNumChildElements() != after.getNumChildElements())
        return false;

    for (int i = 0; i < before.getNumAttributes(); ++i)
        if (before.getAttributeName (i) != after.getAttributeName (i) || before.getAttributeValue (i) != after.getAttributeValue (i))
            return false;

    for (int i = 0; i < before.getNumChildElements(); ++i)
        if (! isSameChild (*before.getChildElement (i), *after.getChildElement (i)))
            return false;

    return true;
}

// The record must hold what it held before, in the same order, with this plug-in's time set in
// place of an earlier one or added after the others.
void checkKeptEverything (const juce::XmlElement& before, const juce::XmlElement& after, const juce::String& time)
{
    check (after.getTagName() == before.getTagName(), "the root keeps its name");

    const auto hadOwnTime = before.hasAttribute (pluginName);
    check (after.getNumAttributes() == before.getNumAttributes() + (hadOwnTime ? 0 : 1), "no attribute lost or added");

    bool ownTimeSeen = false;

    for (int i = 0; i < before.getNumAttributes(); ++i)
    {
        check (after.getAttributeName (i) == before.getAttributeName (i), "attributes keep their names and order");

        if (! ownTimeSeen && before.getAttributeName (i) == pluginName)
        {
            ownTimeSeen = true;
            continue;
        }

        check (after.getAttributeValue (i) == before.getAttributeValue (i), "other attributes keep their values");
    }

    if (! hadOwnTime)
        check (after.getAttributeName (before.getNumAttributes()) == pluginName, "this plug-in's time comes last");

    check (after.getStringAttribute (pluginName) == time, "this plug-in's time is recorded");

    check (after.getNumChildElements() == before.getNumChildElements(), "no child lost or added");

    for (int i = 0; i < before.getNumChildElements(); ++i)
        check (isSameChild (*before.getChildElement (i), *after.getChildElement (i)), "children are kept");
}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto record = recordFolder().getChildFile ("UpdateCheck.txt");
    recordFolder().deleteRecursively();
    recordFolder().createDirectory();
    check (record.replaceWithData (data, size), "the record is written");

    const juce::Time now (2026, 11, 12, 19, 30, 15, 250, false);
    const auto before = UntrustedXml::parseFile (record, readLimit);
    (void) UpdateCheck::isCheckDueByRecord (record, pluginName, now);

    UpdateCheck::recordCheck (record, pluginName, now);

    const auto after = UntrustedXml::parseFile (record, readLimit);
    check (after != nullptr, "the record reads after a check");
    check (! UpdateCheck::isCheckDueByRecord (record, pluginName, now), "no check is due right after one");

    if (before != nullptr)
        checkKeptEverything (*before, *after, now.toISO8601 (false));
    else
    {
        check (after->getStringAttribute (pluginName) == now.toISO8601 (false), "this plug-in's time is recorded");

        // A record the notice refuses may still be someone's: its bytes are kept beside it.
        if (size > 0)
        {
            juce::MemoryBlock kept;
            check (getSetAsideRecordFile (record).loadFileAsData (kept), "a record that did not read is kept");
            check (kept.matches (data, size), "a record that did not read is kept byte for byte");
        }
    }

    return 0;
}
