#include "UpdateTestSupport.h"
#include "UpdateServer.h"
#include "UpdateTestPlatform.h"

#include <gtest/gtest.h>

//==============================================================================
juce::String UpdateTest::serverAddress { "https://127.0.0.1:1" };

// The notice downloads from whichever test server is running.
juce::String getUpdateServerAddress()
{
    return UpdateTest::serverAddress;
}

namespace
{
    juce::File testRoot;
    juce::File authorityFolder;

    bool waitForFile (const juce::File& file, const ChildProcessGuard& process, int timeoutMs)
    {
        const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! file.existsAsFile() && process.isRunning() && juce::Time::getMillisecondCounter() < giveUp)
            juce::Thread::sleep (20);

        return file.existsAsFile();
    }

    juce::StringArray serverCommand (const juce::StringArray& arguments)
    {
        juce::StringArray command { VELMORA_TEST_PYTHON, VELMORA_TEST_SERVER_SCRIPT };
        command.addArray (arguments);
        return command;
    }
}

//==============================================================================
TestHttpsServer::TestHttpsServer (Kind k)
    : kind (k),
      folder (UpdateTest::makeTemporaryFolder ("server"))
{
    juce::StringArray arguments;

    if (kind == Kind::trusted)
        arguments.addArray ({ "--authority", UpdateTest::toHostPath (authorityFolder) });
    else if (kind == Kind::plainHttp)
        arguments.add ("--plain-http");

    arguments.add (UpdateTest::toHostPath (folder));
    process = std::make_unique<ChildProcessGuard> (serverCommand (arguments));

    const auto portFile = folder.getChildFile ("port");
    waitForFile (portFile, *process, 60000);
    port = portFile.loadFileAsString().getIntValue();

    if (port <= 0)
        ADD_FAILURE() << "The HTTPS test server did not start. Its log:\n"
                      << folder.getChildFile ("server.log").loadFileAsString();
}

TestHttpsServer::~TestHttpsServer()
{
    // Deleting the folder first also stops a server that the process guard cannot (under Wine).
    folder.deleteRecursively();
    process.reset();
}

void TestHttpsServer::respond (int status, const juce::String& mode, const juce::String& body, int rate)
{
    folder.getChildFile ("body").replaceWithText (body, false, false, nullptr);
    folder.getChildFile ("response").replaceWithText ("status " + juce::String (status) + "\nmode " + mode
                                                      + "\nrate " + juce::String (rate) + "\n",
                                                      false, false, "\n");
}

juce::StringArray TestHttpsServer::getRequests() const
{
    juce::StringArray lines;
    folder.getChildFile ("requests.log").readLines (lines);
    lines.removeEmptyStrings();
    return lines;
}

//==============================================================================
bool UpdateTest::runMessagesUntil (std::function<bool()> done, int timeoutMs)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= giveUp)
            return done();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return true;
}

void UpdateTest::runMessagesFor (int ms)
{
    runMessagesUntil ([] { return false; }, ms);
}

juce::Array<juce::SplashScreen*> UpdateTest::getOpenNotices()
{
    juce::Array<juce::SplashScreen*> notices;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* notice = dynamic_cast<juce::SplashScreen*> (desktop.getComponent (i)))
            notices.add (notice);

    return notices;
}

void UpdateTest::closeAllNotices()
{
    for (auto* notice : getOpenNotices())
        delete notice;
}

//==============================================================================
juce::File UpdateTest::getTrustedAuthority()
{
    return authorityFolder.getChildFile ("ca.pem");
}

namespace
{
    class UpdateTestEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            // Tests run as processes of their own, several at once: the process id keeps two of
            // them from picking, and then deleting, the same folder.
            testRoot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getNonexistentChildFile ("velmora-update-tests-" + juce::String ((int) getpid()), "", false);
            ASSERT_TRUE (testRoot.createDirectory());

            juce::String error;
            ASSERT_TRUE (UpdateTestPlatform::setUp (testRoot, error)) << error;

            // One certificate authority for the whole run, so that it is trusted once.
            authorityFolder = UpdateTest::makeTemporaryFolder ("authority");
            {
                const ChildProcessGuard maker (serverCommand ({ "--make-authority", UpdateTest::toHostPath (authorityFolder) }));
                ASSERT_TRUE (waitForFile (authorityFolder.getChildFile ("ready"), maker, 60000))
                    << "The tests' certificate authority could not be made. Its log:\n"
                    << authorityFolder.getChildFile ("authority.log").loadFileAsString();
            }
            ASSERT_TRUE (UpdateTestPlatform::trust (UpdateTest::getTrustedAuthority(), error)) << error;

            juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
                << "JUCE found no display";
        }

        void TearDown() override
        {
            UpdateTest::closeAllNotices();
            juceInitialiser.reset();
            UpdateTestPlatform::tearDown();
            testRoot.deleteRecursively();
        }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new UpdateTestEnvironment);
}

juce::File UpdateTest::makeTemporaryFolder (const juce::String& name)
{
    auto folder = testRoot.getNonexistentChildFile (name, "", false);
    folder.createDirectory();
    return folder;
}

juce::File UpdateTest::getRecordFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("VEXA/UpdateCheck.txt");
}

std::string UpdateTest::toTestName (const char* description)
{
    std::string name;

    for (auto* c = description; *c != 0; ++c)
        name += std::isalnum ((unsigned char) *c) ? *c : '_';

    return name;
}
