/*
 * Tests UpdateSplasher against a local TestHttpsServer. Constructing one reads the shared record
 * and starts a 3000 ms timer unless the record holds a readable time for the plug-in no more than
 * 48 hours old. timerCallback requests listPath once and opens one notice per matching entry among
 * the root's children. It then writes the check time into the record. Failed, refused,
 * redirected-away or slow downloads show nothing and leave the record as it was. Records that
 * cannot be read within the limits are set aside byte for byte before a fresh one is written.
 * Every test starts from a fresh home folder, so records never carry over between tests.
 */
#include "UpdateSplasher.h"
#include "UntrustedXml.h"
#include "UpdateTestSupport.h"
#include "VelmoraEditor.h"
#include "VelmoraFilter.h"

#include <gtest/gtest.h>

#include <iostream>
#include <regex>

namespace
{
    // The only path a check requests; the tests compare each server's request log with it.
    const juce::String listPath { "/PluginVersions.txt" };

    juce::String entry (const char* name, const char* version)
    {
        return juce::String ("<product name=\"") + name + "\" version=\"" + version + "\"/>";
    }

    juce::String versionList (const juce::String& entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PluginVersions>\n" + entries + "\n</PluginVersions>\n";
    }

    // One entry that matches (1.3.0 against a running 1.2.8) beside another product's, so a check
    // with this list opens exactly one notice.
    const juce::String matchingList = versionList (entry ("Other", "4.0") + entry ("Velmora", "1.3.0"));

    juce::String timeAgo (juce::int64 milliseconds, bool utc = false)
    {
        // The flag goes to toISO8601's divider-character switch. false gives the compact form the
        // splasher writes, true the form with dashes and colons.
        return (juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (milliseconds)).toISO8601 (utc);
    }

    // One hour in milliseconds: 3600000.
    constexpr juce::int64 hours = 3600 * 1000;

    void writeRecord (const juce::String& text)
    {
        const auto file = UpdateTest::getRecordFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        // Writes the text as plain bytes with no byte-order mark and with line endings left as
        // given, so the file holds exactly the text.
        ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    }

    std::unique_ptr<juce::XmlElement> readRecord()
    {
        // Reads with juce::parseXML rather than UntrustedXml, so the tests see what was written
        // without the splasher's own limits.
        return juce::parseXML (UpdateTest::getRecordFile());
    }

    bool isRecent (const juce::String& isoTime)
    {
        const auto age = juce::Time::getCurrentTime() - juce::Time::fromISO8601 (isoTime);
        // Recent means between 0 and 599 seconds old; a time in the future fails.
        return age.inSeconds() >= 0 && age.inSeconds() < 600;
    }

    std::string repeated (const std::string& text, int times)
    {
        std::string result;

        for (int i = 0; i < times; ++i)
            result += text;

        return result;
    }
}

//==============================================================================
TEST (UpdateCheckTiming, IsDueOnlyOnceMoreThan48HoursHavePassed)
{
    const juce::Time lastCheck (2024, 0, 1, 12, 0, 0, 0, true);

    // The boundary is strict: exactly 48 hours is not yet due, while 48 hours and 1 ms is. A
    // current time before the last check is never due.
    const struct { const char* what; juce::int64 millisecondsLater; bool due; } cases[] = {
        { "at the same moment",          0,                 false },
        { "one millisecond short",       48 * hours - 1,    false },
        { "exactly 48 hours",            48 * hours,        false },
        { "one millisecond more",        48 * hours + 1,    true  },
        { "a year later",                8760 * hours,      true  },
        { "a day before the last check", -24 * hours,       false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isUpdateCheckDue (lastCheck, lastCheck + juce::RelativeTime::milliseconds (c.millisecondsLater)), c.due)
            << c.what;
}

//==============================================================================
namespace
{
    struct RecordCase
    {
        const char* what;
        std::function<void (const juce::File& record)> prepare;
        bool due;
    };

    std::ostream& operator<< (std::ostream& out, const RecordCase& c)     { return out << c.what; }

    auto recordText (std::function<juce::String()> text)
    {
        // The text is built when the row runs rather than when the rows are constructed, so
        // timeAgo measures from the moment of the test.
        return [text] (const juce::File&) { writeRecord (text()); };
    }

    class RecordAtOpening : public ::testing::TestWithParam<RecordCase>
    {
    protected:
        // Each row starts with a fresh home folder that holds no record.
        void SetUp() override    { UpdateTest::useFreshHome(); }
    };
}

TEST_P (RecordAtOpening, DecidesWhetherACheckIsDue)
{
    GetParam().prepare (UpdateTest::getRecordFile());

    // Construction alone reads the record and decides, with 1.2.8 as the running version; no
    // callback has to run.
    const UpdateSplasher splasher ("Velmora", "1.2.8");

    EXPECT_EQ (splasher.isTimerRunning(), GetParam().due);

    if (GetParam().due)
    {
        // A due check waits 3000 ms before it starts.
        EXPECT_EQ (splasher.getTimerInterval(), 3000);
    }
}

// Only an attribute with the plug-in's exact name, holding a readable time at most 48 hours old
// (or in the future), skips the check, and the root's tag name does not matter. A DTD, or a record
// padded with 2 << 20 = 2097152 bytes, counts as unreadable and makes the check due.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, RecordAtOpening, ::testing::Values (
    RecordCase { "no record", [] (const juce::File&) {}, true },
    RecordCase { "empty record", recordText ([] { return juce::String(); }), true },
    RecordCase { "record not XML", recordText ([] { return juce::String ("checked yesterday"); }), true },
    RecordCase { "only other plug-ins recorded", recordText ([] { return "<UpdateCheck Other=\"" + timeAgo (hours) + "\"/>"; }), true },
    RecordCase { "name recorded in other letter case", recordText ([] { return "<UpdateCheck velmora=\"" + timeAgo (hours) + "\"/>"; }), true },
    RecordCase { "unreadable time", recordText ([] { return juce::String ("<UpdateCheck Velmora=\"yesterday\"/>"); }), true },
    RecordCase { "checked 48 hours and 1 ms ago", recordText ([] { return "<UpdateCheck Velmora=\"" + timeAgo (48 * hours + 1) + "\"/>"; }), true },
    RecordCase { "checked 47 hours 59 minutes ago", recordText ([] { return "<UpdateCheck Velmora=\"" + timeAgo (48 * hours - 60000) + "\"/>"; }), false },
    RecordCase { "checked an hour ago, written in UTC", recordText ([] { return "<Anything Velmora=\"" + timeAgo (hours, true) + "\"/>"; }), false },
    RecordCase { "check recorded 10 days in the future", recordText ([] { return "<UpdateCheck Velmora=\"" + timeAgo (-240 * hours) + "\"/>"; }), false },
    RecordCase { "record with a DTD", recordText ([] { return "<!DOCTYPE UpdateCheck><UpdateCheck Velmora=\"" + timeAgo (hours) + "\"/>"; }), true },
    RecordCase { "record far larger than any real one",
                 recordText ([] { return "<UpdateCheck Velmora=\"" + timeAgo (hours) + "\"/><!--" + repeated ("x", 2 << 20) + "-->"; }), true },
    RecordCase { "a folder where the record belongs", [] (const juce::File& record) { ASSERT_TRUE (record.createDirectory()); }, true },
    RecordCase { "a file where the record's folder belongs",
                 [] (const juce::File& record) { ASSERT_TRUE (record.getParentDirectory().create()); }, true }),
    UpdateTest::nameOfRow<RecordCase>);

TEST (UpdateSplasherRecord, IsCreatedEmptyUnderTheUsersApplicationDataWhenMissing)
{
    const auto home = UpdateTest::useFreshHome();
    // The record lives at a fixed relative path under the application data folder of the given
    // home.
    const auto expected = UpdateTest::getApplicationDataFolder (home).getChildFile ("VEXA/UpdateCheck.txt");

    const UpdateSplasher splasher ("Velmora", "1.2.8");

    // A missing record is created as an empty file during construction, before any check runs.
    EXPECT_TRUE (expected.existsAsFile());
    EXPECT_EQ (expected.getSize(), 0);
    EXPECT_EQ (UpdateTest::getRecordFile(), expected);
}

//==============================================================================
namespace
{
    class UpdateCheck : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            home = UpdateTest::useFreshHome();
            // Points every check of this test at its own server.
            UpdateTest::serverAddress = server.getAddress();
        }

        void TearDown() override
        {
            UpdateTest::closeAllNotices();
        }

        // The check that a newly opened editor's notice makes 3 s later, made at once.
        static void checkNow()
        {
            UpdateSplasher splasher ("Velmora", "1.2.8");
            ASSERT_TRUE (splasher.isTimerRunning());

            // Runs the timer's callback at once instead of waiting 3 s. The timer must then have
            // stopped, so one opening makes at most one check.
            splasher.timerCallback();

            EXPECT_FALSE (splasher.isTimerRunning());
        }

        juce::File home;
        TestHttpsServer server;
    };

    template <typename Row>
    class UpdateCheckWith : public UpdateCheck,
                            public ::testing::WithParamInterface<Row> {};

    struct ListCase
    {
        const char* what;
        juce::String list;
        int notices;
    };

    std::ostream& operator<< (std::ostream& out, const ListCase& c)     { return out << c.what; }

    using VersionRules = UpdateCheckWith<ListCase>;
}

TEST_P (VersionRules, ShowOneNoticePerMatchingEntryAndRecordTheCheck)
{
    server.respond (GetParam().list);

    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), GetParam().notices);
    // Exactly one request per check, and only for listPath.
    EXPECT_EQ (server.getRequests(), juce::StringArray (listPath));

    const auto record = readRecord();
    ASSERT_NE (record, nullptr);
    // The time is recorded after every successful download, including one that opens no notice.
    EXPECT_TRUE (isRecent (record->getStringAttribute ("Velmora")));
}

// The name must match exactly and the entry must be a direct child of the root: one inside <group>
// is ignored, but the entry's tag, extra attributes and children are not. A version matches when
// it is later than 1.2.8 and starts with the same character, so "10" and "1.2.9" match while
// "2.0.0" and "1.2.8" do not. A missing or empty version never matches.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, VersionRules, ::testing::Values (
    ListCase { "a later 1 x version", versionList (entry ("Velmora", "1.3.0")), 1 },
    ListCase { "version 10", versionList (entry ("Velmora", "10")), 1 },
    ListCase { "the running version", versionList (entry ("Velmora", "1.2.8")), 0 },
    ListCase { "another leading character", versionList (entry ("Velmora", "2.0.0")), 0 },
    ListCase { "name in other letter case", versionList (entry ("velmora", "1.3.0")), 0 },
    ListCase { "no version attribute", versionList ("<product name=\"Velmora\"/>"), 0 },
    ListCase { "empty version", versionList (entry ("Velmora", "")), 0 },
    ListCase { "two matching entries", versionList (entry ("Velmora", "1.3.0") + entry ("Other", "1.3.0") + entry ("Velmora", "1.4")), 2 },
    ListCase { "a match nested deeper", versionList ("<group>" + entry ("Velmora", "1.9") + "</group>"), 0 },
    ListCase { "other products only", versionList (entry ("Other", "1.9")), 0 },
    ListCase { "empty list", "<PluginVersions/>", 0 },
    ListCase { "any element name among text and comments",
               "<v>text<!-- c --><whatever extra=\"x\" version=\"1.2.9\" name=\"Velmora\"><inner/></whatever></v>", 1 }),
    UpdateTest::nameOfRow<ListCase>);

namespace
{
    struct RecordUpdateCase
    {
        const char* what;
        // rootTag and attributes are what the record must hold after the check; keepsOthers says
        // whether the other plug-in's time and the note child must survive it.
        const char* before;     // nullptr: no record file
        const char* rootTag;
        int attributes;
        bool keepsOthers;
    };

    std::ostream& operator<< (std::ostream& out, const RecordUpdateCase& c)     { return out << c.what; }

    using RecordAfterCheck = UpdateCheckWith<RecordUpdateCase>;
}

TEST_P (RecordAfterCheck, SetsThisPluginsTimeAndKeepsEverythingElse)
{
    if (GetParam().before != nullptr)
        writeRecord (GetParam().before);

    server.respond (versionList (entry ("Other", "9.0")));

    checkNow();

    const auto record = readRecord();
    ASSERT_NE (record, nullptr);
    // A readable record keeps its root tag, its children and other attributes, and only the
    // plug-in's time is replaced. A missing, empty or unreadable record becomes an <UpdateCheck>
    // with one attribute.
    EXPECT_TRUE (record->hasTagName (GetParam().rootTag));
    EXPECT_EQ (record->getNumAttributes(), GetParam().attributes);
    EXPECT_TRUE (isRecent (record->getStringAttribute ("Velmora")));

    if (GetParam().keepsOthers)
    {
        EXPECT_EQ (record->getStringAttribute ("Other"), "20200101T000000.000Z");
        ASSERT_NE (record->getChildByName ("note"), nullptr);
        EXPECT_EQ (record->getChildByName ("note")->getStringAttribute ("text"), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P (UpdateSplasher, RecordAfterCheck, ::testing::Values (
    RecordUpdateCase { "no record", nullptr, "UpdateCheck", 1, false },
    RecordUpdateCase { "empty record", "", "UpdateCheck", 1, false },
    RecordUpdateCase { "unreadable record", "not a record", "UpdateCheck", 1, false },
    RecordUpdateCase { "another root, other plug-ins and children",
                       "<Record Other=\"20200101T000000.000Z\" Velmora=\"20200101T000000.000Z\"><note text=\"kept\"/></Record>",
                       "Record", 2, true }),
    UpdateTest::nameOfRow<RecordUpdateCase>);

namespace
{
    struct UnreadRecordCase
    {
        const char* what;
        std::function<juce::String()> text;
        bool readableByJuce;
    };

    std::ostream& operator<< (std::ostream& out, const UnreadRecordCase& c)     { return out << c.what; }

    using UnreadRecord = UpdateCheckWith<UnreadRecordCase>;

    // Other plug-ins of the maker keep their times, and anything else they like, in the same record.
    const juce::String sharedRecordStart { "<UpdateCheck Other=\"20200101T000000.000Z\" Velmora=\"20200101T000000.000Z\"><note text=\"kept\"/>" };

    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        // Leaves the block empty when the path is not a file, which the blocked cases use as the
        // content before the check.
        file.loadFileAsData (data);
        return data;
    }
}

TEST_P (UnreadRecord, IsSetAsideWholeBeforeAFreshRecordIsWritten)
{
    writeRecord (GetParam().text());
    const auto record = UpdateTest::getRecordFile();
    const auto original = bytesOf (record);
    const auto aside = getSetAsideRecordFile (record);
    // A file already at the set-aside path must be overwritten with the unread record's bytes.
    ASSERT_TRUE (aside.replaceWithText ("<UpdateCheck Older=\"20190101T000000.000Z\"/>"));

    // For rows JUCE can parse, this shows that the record is refused by the splasher's own limits
    // and not because it is broken XML.
    if (GetParam().readableByJuce)
    {
        const auto parsed = juce::parseXML (record);
        ASSERT_NE (parsed, nullptr);
        ASSERT_EQ (parsed->getStringAttribute ("Other"), "20200101T000000.000Z");
    }

    server.respond (matchingList);
    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1);
    EXPECT_EQ (aside.getParentDirectory(), record.getParentDirectory());
    // The set-aside copy must be byte-identical to the record before the check and lie in the same
    // folder.
    EXPECT_TRUE (bytesOf (aside) == original) << "the unread record's bytes, kept next to it";

    const auto fresh = readRecord();
    ASSERT_NE (fresh, nullptr);
    EXPECT_TRUE (fresh->hasTagName ("UpdateCheck"));
    // The fresh record holds only this plug-in's time; nothing is carried over from the unread
    // one.
    EXPECT_EQ (fresh->getNumAttributes(), 1);
    EXPECT_TRUE (isRecent (fresh->getStringAttribute ("Velmora")));

    // The 48-hour rule holds again from the fresh record.
    const UpdateSplasher nextOpening ("Velmora", "1.2.8");
    EXPECT_FALSE (nextOpening.isTimerRunning());
}

// 1100 × 1024 = 1126400 bytes of padding put the first row above the record's size limit. The
// 40-deep row is valid XML for JUCE but deeper than the splasher accepts.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, UnreadRecord, ::testing::Values (
    UnreadRecordCase { "a valid record above the size limit",
                       [] { return sharedRecordStart + "<pad text=\"" + juce::String (repeated ("x", 1100 * 1024)) + "\"/></UpdateCheck>"; },
                       true },
    UnreadRecordCase { "a record with a DTD",
                       [] { return "<?xml version=\"1.0\"?><!DOCTYPE UpdateCheck>" + sharedRecordStart + "</UpdateCheck>"; },
                       true },
    UnreadRecordCase { "a record nested deeper than allowed",
                       [] { return sharedRecordStart + juce::String (repeated ("<a>", 40) + repeated ("</a>", 40)) + "</UpdateCheck>"; },
                       true },
    UnreadRecordCase { "not XML", [] { return juce::String ("checked yesterday"); }, false }),
    UpdateTest::nameOfRow<UnreadRecordCase>);

namespace
{
    struct BlockedCase
    {
        const char* what;
        std::function<void (const juce::File& record)> prepare;
    };

    std::ostream& operator<< (std::ostream& out, const BlockedCase& c)     { return out << c.what; }

    using BlockedRecord = UpdateCheckWith<BlockedCase>;

    // A folder with something in it cannot be replaced by a file.
    void occupyWithFolder (const juce::File& place)
    {
        // Creating a file inside place also creates place itself as a folder.
        ASSERT_TRUE (place.getChildFile ("inside").create());
    }
}

TEST_P (BlockedRecord, StaysAsItIsWhenItsBytesCannotBeSetAside)
{
    const auto record = UpdateTest::getRecordFile();
    GetParam().prepare (record);
    // Whether the record was a file is noted before the check, so the test can require the same
    // afterwards.
    const bool recordIsFile = record.existsAsFile();
    const auto original = bytesOf (record);
    server.respond (matchingList);

    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1);
    EXPECT_EQ (record.existsAsFile(), recordIsFile);
    // With nowhere to put its bytes, the record is neither replaced nor rewritten, while the
    // notice still opens.
    EXPECT_TRUE (bytesOf (record) == original);

    const UpdateSplasher nextOpening ("Velmora", "1.2.8");
    // No time was recorded, so the next opening checks again.
    EXPECT_TRUE (nextOpening.isTimerRunning());
}

// The first row has a record refused for its DTD and a non-empty folder at its set-aside path; the
// second has a non-empty folder at the record's own path.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, BlockedRecord, ::testing::Values (
    BlockedCase { "a refused record and a folder where its bytes would go",
                  [] (const juce::File& record)
                  {
                      writeRecord ("<!DOCTYPE UpdateCheck>" + sharedRecordStart + "</UpdateCheck>");
                      occupyWithFolder (getSetAsideRecordFile (record));
                  } },
    BlockedCase { "a folder where the record belongs", [] (const juce::File& record) { occupyWithFolder (record); } }),
    UpdateTest::nameOfRow<BlockedCase>);

// Whether the folder refuses the move (an ordinary user) or not (root ignores its permissions),
// the record's bytes stay either in place or set aside.
TEST_F (UpdateCheck, AnUnreadRecordInAFolderThatCannotBeWrittenLosesNoBytes)
{
    const auto record = UpdateTest::getRecordFile();
    writeRecord (sharedRecordStart + "<pad text=\"" + juce::String (repeated ("x", 1100 * 1024)) + "\"/></UpdateCheck>");
    const auto original = bytesOf (record);
    const auto folder = record.getParentDirectory();
    server.respond (matchingList);

    // The folder is read-only only for the duration of the check and is made writable again before
    // the assertions.
    ASSERT_TRUE (folder.setReadOnly (true));
    checkNow();
    folder.setReadOnly (false);

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1);
    const auto aside = getSetAsideRecordFile (record);
    // Either outcome passes, as long as the bytes are in one of the two places.
    EXPECT_TRUE (bytesOf (record) == original || bytesOf (aside) == original);
}

TEST_F (UpdateCheck, RecordsTheTimeInCompactFormThatTheNextOpeningReadsAsRecent)
{
    server.respond (versionList (entry ("Other", "9.0")));
    const auto before = juce::Time::getCurrentTime();

    checkNow();

    const auto after = juce::Time::getCurrentTime();
    // Reads the file at its expected path directly, so its location is checked too.
    const auto text = UpdateTest::getApplicationDataFolder (home).getChildFile ("VEXA/UpdateCheck.txt").loadFileAsString();

    // The header ends in CRLF. Once every CRLF is removed no line feed remains, so every line
    // break in the file is CRLF.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << text;

    const auto record = juce::parseXML (text);
    ASSERT_NE (record, nullptr);
    EXPECT_TRUE (record->hasTagName ("UpdateCheck"));

    const auto value = record->getStringAttribute ("Velmora");
    // The compact ISO 8601 form: eight date digits, T, six time digits, a dot and three
    // millisecond digits, then Z or a sign and four offset digits, with no dashes or colons.
    EXPECT_TRUE (std::regex_match (value.toStdString(), std::regex (R"(\d{8}T\d{6}\.\d{3}(Z|[+-]\d{4}))"))) << value;

    const auto recorded = juce::Time::fromISO8601 (value);
    EXPECT_GE (recorded.toMilliseconds(), before.toMilliseconds());
    // The recorded time must lie between the clock readings taken just before and just after the
    // check.
    EXPECT_LE (recorded.toMilliseconds(), after.toMilliseconds());

    const UpdateSplasher nextOpening ("Velmora", "1.2.8");
    EXPECT_FALSE (nextOpening.isTimerRunning());
}

TEST_F (UpdateCheck, TheEditorChecksThreeSecondsAfterOpeningAsVelmora128AndOnlyOnce)
{
    // The 1.2.8 entry equals the running version and opens nothing; the 1.3.0 entry opens one
    // notice.
    server.respond (versionList (entry ("Velmora", "1.2.8") + entry ("Velmora", "1.3.0")));
    VelmoraFilter filter;
    VelmoraEditor editor (filter);

    // The editor creates its splasher on construction. Until the timer fires nothing is requested
    // and the record stays at the empty size it was created with.
    ASSERT_NE (editor.updateSplasher, nullptr);
    EXPECT_TRUE (editor.updateSplasher->isTimerRunning());
    EXPECT_TRUE (server.getRequests().isEmpty());
    EXPECT_EQ (UpdateTest::getRecordFile().getSize(), 0);

    // Polls until the record parses, which happens only once the check has written it, for up to
    // 30 s.
    EXPECT_TRUE (UpdateTest::runMessagesUntil ([] { return readRecord() != nullptr; }, 30000));
    EXPECT_FALSE (editor.updateSplasher->isTimerRunning());
    EXPECT_EQ (server.getRequests(), juce::StringArray (listPath));
    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1); // for 1.3.0: the running version is 1.2.8

    const VelmoraEditor reopened (filter);
    // A second editor on the same filter finds the fresh record and starts no timer.
    EXPECT_FALSE (reopened.updateSplasher->isTimerRunning());
}

TEST_F (UpdateCheck, ClosingTheEditorWithinThreeSecondsDownloadsNothing)
{
    writeRecord ("<UpdateCheck Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();
    server.respond (matchingList);
    VelmoraFilter filter;

    {
        // The editor is destroyed after 500 ms, which must cancel the pending check. The 4000 ms
        // that follow pass the 3 s mark with nothing requested.
        const VelmoraEditor editor (filter);
        UpdateTest::runMessagesFor (500);
        ASSERT_TRUE (editor.updateSplasher->isTimerRunning());
    }

    UpdateTest::runMessagesFor (4000);

    EXPECT_TRUE (server.getRequests().isEmpty());
    EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);
    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
}

TEST_F (UpdateCheck, ARecordThatCannotBeWrittenIsIgnoredAndTheNextOpeningChecksAgain)
{
    const auto folder = UpdateTest::getRecordFile().getParentDirectory();
    ASSERT_TRUE (folder.create()); // a file where the record's folder belongs
    server.respond (matchingList);

    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1);
    EXPECT_TRUE (folder.existsAsFile());
    // The file blocking the folder's place stays empty: the splasher neither removes it nor writes
    // the record into it.
    EXPECT_EQ (folder.getSize(), 0);

    const UpdateSplasher nextOpening ("Velmora", "1.2.8");
    EXPECT_TRUE (nextOpening.isTimerRunning());
}

//==============================================================================
namespace
{
    struct FailedCase
    {
        const char* what;
        int status;
        const char* mode;
        std::function<juce::String()> body;
        // false makes the row use a server whose certificate the plug-in does not trust in place
        // of the fixture's server.
        bool trusted = true;
    };

    std::ostream& operator<< (std::ostream& out, const FailedCase& c)     { return out << c.what; }

    using FailedList = UpdateCheckWith<FailedCase>;

    auto fixed (const juce::String& text)     { return [text] { return text; }; }

    juce::String externalEntityList()
    {
        // A local file that would show a notice if the list could pull it in.
        const auto local = UpdateTest::makeTemporaryFolder ("local").getChildFile ("entry.xml");
        local.replaceWithText (entry ("Velmora", "1.9"));

        // The DTD names the local file by its absolute path as an external entity. A parser that
        // pulled it in would find an entry with version 1.9 and open a notice.
        return "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY e SYSTEM \"" + local.getFullPathName() + "\">]>\n<l>&e;</l>";
    }

    juce::String entityExpansionList()
    {
        juce::String dtd ("<!ENTITY a \"aaaaaaaaaa\">");
        juce::String previous ("a");

        // Entity a is 10 characters and each of b to i repeats the one before it ten times, so &i;
        // stands for 10 × 10^8 = 10^9 characters.
        for (auto name : { "b", "c", "d", "e", "f", "g", "h", "i" })
        {
            dtd << "<!ENTITY " << name << " \"" << repeated ("&" + previous.toStdString() + ";", 10) << "\">";
            previous = name;
        }

        // A real matching entry comes before the expanding one, so a notice appears if the list is
        // parsed in spite of its DTD.
        return "<!DOCTYPE l [" + dtd + "]><l>" + entry ("Velmora", "1.9") + "<p name=\"&i;\"/></l>";
    }
}

TEST_P (FailedList, ShowsNothingAndLeavesTheRecordAlone)
{
    writeRecord ("<UpdateCheck Other=\"20200101T000000.000Z\" Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();

    std::unique_ptr<TestHttpsServer> untrusted;

    if (GetParam().trusted)
    {
        // mode selects how the test server sends its answer ("normal", "endless", "huge-length"
        // and the others in these tests); the status and body are sent as given.
        server.respond (GetParam().status, GetParam().mode, GetParam().body());
    }
    else
    {
        untrusted = std::make_unique<TestHttpsServer> (TestHttpsServer::Kind::untrusted);
        untrusted->respond (GetParam().status, GetParam().mode, GetParam().body());
        // Only this row's untrusted server receives the check.
        UpdateTest::serverAddress = untrusted->getAddress();
    }

    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
    // The record text must be unchanged byte for byte: a failed check records no time, so the next
    // opening checks again.
    EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);

    const UpdateSplasher nextOpening ("Velmora", "1.2.8");
    EXPECT_TRUE (nextOpening.isTimerRunning());
}

// A 404 or 500 fails even with a valid list in the body. The 300 × 1024-byte comment puts an
// otherwise valid list above the download limit. The endless and huge-length modes require the
// download to stop without showing anything.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, FailedList, ::testing::Values (
    FailedCase { "not found although a list is sent", 404, "normal", fixed (matchingList) },
    FailedCase { "server error", 500, "normal", fixed (matchingList) },
    FailedCase { "empty answer", 200, "normal", fixed ({}) },
    FailedCase { "not XML", 200, "normal", fixed ("Velmora 1.3.0") },
    FailedCase { "entity expansion", 200, "normal", entityExpansionList },
    FailedCase { "external entity naming a local file", 200, "normal", externalEntityList },
    FailedCase { "nesting 80000 deep", 200, "normal",
                 fixed ("<l>" + entry ("Velmora", "1.9") + juce::String (repeated ("<a>", 80000))) },
    FailedCase { "a list above the size limit", 200, "normal",
                 fixed (versionList (entry ("Velmora", "1.9") + "<!--" + juce::String (repeated ("x", 300 * 1024)) + "-->")) },
    FailedCase { "an endless list", 200, "endless", fixed ("<l>" + entry ("Velmora", "1.9")) },
    FailedCase { "a huge announced length", 200, "huge-length", fixed (matchingList) },
    FailedCase { "a certificate the plug-in does not trust", 200, "normal", fixed (matchingList), false }),
    UpdateTest::nameOfRow<FailedCase>);

TEST_F (UpdateCheck, AnUnreachableServerLeavesTheRecordAlone)
{
    writeRecord ("<UpdateCheck Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();

    juce::StreamingSocket closedPort;
    // A listener on port 0 gets a free port from the system. Closing it at once leaves a port with
    // nothing listening, so the connection is refused.
    ASSERT_TRUE (closedPort.createListener (0, "127.0.0.1"));
    UpdateTest::serverAddress = "https://127.0.0.1:" + juce::String (closedPort.getBoundPort());
    closedPort.close();

    checkNow();

    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
    EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);
}

//==============================================================================
namespace
{
    struct RedirectCase
    {
        const char* what;
        int status;
        TestHttpsServer::Kind target;
        bool followed;
    };

    std::ostream& operator<< (std::ostream& out, const RedirectCase& c)     { return out << c.what; }

    using Redirect = UpdateCheckWith<RedirectCase>;
}

TEST_P (Redirect, IsFollowedOnlyToAnotherHttpsServer)
{
    writeRecord ("<UpdateCheck Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();

    TestHttpsServer target (GetParam().target);
    target.respond (matchingList);
    // The first server answers with the given status and a target made of the second server's
    // address plus listPath.
    server.respond (GetParam().status, "redirect", target.getAddress() + listPath);

    checkNow();

    // The first server sees exactly one request whether or not the redirect is followed.
    EXPECT_EQ (server.getRequests(), juce::StringArray (listPath));

    if (GetParam().followed)
    {
        EXPECT_EQ (target.getRequests(), juce::StringArray (listPath));
        EXPECT_EQ (UpdateTest::getOpenNotices().size(), 1);
        ASSERT_NE (readRecord(), nullptr);
        EXPECT_TRUE (isRecent (readRecord()->getStringAttribute ("Velmora")));
    }
    else
    {
        EXPECT_TRUE (target.getRequests().isEmpty());
        EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
        EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);
    }
}

// Only 301, 302 and 308 to a trusted HTTPS server are followed. A redirect to plain HTTP is
// refused whatever its status, and so is one to an untrusted HTTPS server.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, Redirect, ::testing::Values (
    RedirectCase { "moved permanently to HTTPS", 301, TestHttpsServer::Kind::trusted, true },
    RedirectCase { "found at HTTPS", 302, TestHttpsServer::Kind::trusted, true },
    RedirectCase { "permanent redirect to HTTPS", 308, TestHttpsServer::Kind::trusted, true },
    RedirectCase { "moved permanently to plain HTTP", 301, TestHttpsServer::Kind::plainHttp, false },
    RedirectCase { "found at plain HTTP", 302, TestHttpsServer::Kind::plainHttp, false },
    RedirectCase { "see other at plain HTTP", 303, TestHttpsServer::Kind::plainHttp, false },
    RedirectCase { "temporary redirect to plain HTTP", 307, TestHttpsServer::Kind::plainHttp, false },
    RedirectCase { "found at an untrusted HTTPS server", 302, TestHttpsServer::Kind::untrusted, false }),
    UpdateTest::nameOfRow<RedirectCase>);

TEST_F (UpdateCheck, ARedirectLoopIsGivenUpAfterFiveRedirects)
{
    writeRecord ("<UpdateCheck Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();
    // The target is the server's own listPath, so every answer redirects back to it.
    server.respond (302, "redirect", listPath);

    checkNow();

    // Six requests are the first one plus five followed redirects, after which the check gives up.
    EXPECT_EQ (server.getRequests().size(), 6);
    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
    EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);
}

//==============================================================================
namespace
{
    struct SlowCase
    {
        const char* what;
        const char* mode;
        int bytesPerSecond;
    };

    std::ostream& operator<< (std::ostream& out, const SlowCase& c)     { return out << c.what; }

    using SlowServer = UpdateCheckWith<SlowCase>;

    // bytesPerSecond sets the server's sending rate, and is 0 for a mode that sends nothing.
    const SlowCase slowCases[] {
        { "never answers", "silent", 0 },
       #if ! JUCE_WINDOWS
        // Wine's WinINet neither ends a request blocked in its headers when another thread closes
        // it nor limits the headers' time as a whole, so under Wine this case holds the window for
        // as long as the server goes on; Windows itself ends it when the request is closed.
        { "sends its headers slower than any time-out", "slow-headers", 2 },
       #endif
        { "trickles faster than curl gives up on", "trickle", 400 },
        { "trickles slower than curl gives up on", "trickle", 20 },
        { "falls silent just before the deadline", "stall", 400 },
    };
}

TEST_P (SlowServer, HoldsTheMessageThreadOnlyBrieflyAndRecordsNothing)
{
    writeRecord ("<UpdateCheck Velmora=\"20200101T000000.000Z\"/>");
    const auto before = UpdateTest::getRecordFile().loadFileAsString();
    // The body is an unfinished list with a matching entry, so even the part that does arrive must
    // open no notice.
    server.respond (200, GetParam().mode, "<l>" + entry ("Velmora", "1.9") + "<a>", GetParam().bytesPerSecond);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    checkNow();
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;

    // A safety bound only: the limits are a few seconds, this leaves room for a loaded machine.
    EXPECT_LT (elapsedMs, 30000.0);
    // The held time is stored as a test property and printed, so it can be read apart from the
    // pass or fail result.
    RecordProperty ("heldMs", juce::roundToInt (elapsedMs));
    std::cout << "[ figure ] the check held the message thread for " << juce::roundToInt (elapsedMs) << " ms\n";
    EXPECT_EQ (server.getRequests(), juce::StringArray (listPath));
    EXPECT_EQ (UpdateTest::getOpenNotices().size(), 0);
    EXPECT_EQ (UpdateTest::getRecordFile().loadFileAsString(), before);
}

// ValuesIn takes the array as it was compiled, which has one row fewer on Windows builds.
INSTANTIATE_TEST_SUITE_P (UpdateSplasher, SlowServer, ::testing::ValuesIn (slowCases),
                          UpdateTest::nameOfRow<SlowCase>);
