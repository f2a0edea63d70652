#include "UpdateTestSupport.h"
#include "UpdateServer.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

//==============================================================================
juce::String UpdateTest::serverAddress { "https://127.0.0.1:1" };
std::string UpdateTest::trustedCaFile;

// The notice downloads from whichever test server is running.
juce::String getUpdateServerAddress()
{
    return UpdateTest::serverAddress;
}

// The test executable is linked with --wrap=curl_easy_init, so every handle JUCE makes comes
// through here and trusts the test's own certificate authority instead of the system's: the
// system trust store is left alone and the plug-in's code has no switch for it.
extern "C" CURL* __real_curl_easy_init();

extern "C" CURL* __wrap_curl_easy_init()
{
    auto* handle = __real_curl_easy_init();

    if (handle != nullptr && ! UpdateTest::trustedCaFile.empty())
    {
        curl_easy_setopt (handle, CURLOPT_CAINFO, UpdateTest::trustedCaFile.c_str());
        curl_easy_setopt (handle, CURLOPT_CAPATH, static_cast<const char*> (nullptr));
    }

    return handle;
}

//==============================================================================
ChildProcessGuard::ChildProcessGuard (const juce::StringArray& argv)
{
    std::vector<std::string> arguments;

    for (auto& a : argv)
        arguments.push_back (a.toStdString());

    std::vector<char*> pointers;

    for (auto& a : arguments)
        pointers.push_back (a.data());

    pointers.push_back (nullptr);

    const auto parent = getpid();
    pid = fork();

    if (pid == 0)
    {
        // Ends with the test process, even when that one crashes.
        prctl (PR_SET_PDEATHSIG, SIGKILL);

        if (getppid() != parent)
            _exit (127);

        execvp (pointers[0], pointers.data());
        _exit (127);
    }
}

ChildProcessGuard::~ChildProcessGuard()
{
    if (pid > 0)
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
}

bool ChildProcessGuard::isRunning() const
{
    return pid > 0 && waitpid (pid, nullptr, WNOHANG) == 0;
}

//==============================================================================
TestHttpsServer::TestHttpsServer()
    : folder (UpdateTest::makeTemporaryFolder ("server"))
{
    process = std::make_unique<ChildProcessGuard> (juce::StringArray { VELMORA_TEST_PYTHON,
                                                                       VELMORA_TEST_SERVER_SCRIPT,
                                                                       folder.getFullPathName() });
    const auto portFile = folder.getChildFile ("port");
    const auto giveUp = juce::Time::getMillisecondCounter() + 60000;

    while (! portFile.existsAsFile() && process->isRunning() && juce::Time::getMillisecondCounter() < giveUp)
        juce::Thread::sleep (20);

    port = portFile.loadFileAsString().getIntValue();

    if (port <= 0)
        ADD_FAILURE() << "The HTTPS test server did not start. Its log:\n"
                      << folder.getChildFile ("server.log").loadFileAsString();
}

TestHttpsServer::~TestHttpsServer()
{
    process.reset();
    folder.deleteRecursively();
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
namespace
{
    juce::File testRoot;

    // Starts an X server of the test's own and returns its display once it is ready (-displayfd
    // reports it then). The number is picked at random well above the usual ones: JUCE falls back
    // to ":0" when DISPLAY is unset, and other tests running at the same time must never find
    // this server there. A number already taken makes Xvfb exit at once; then another is tried.
    std::unique_ptr<ChildProcessGuard> startXvfb (juce::String& display)
    {
        juce::Random random;

        for (int attempt = 0; attempt < 20; ++attempt)
        {
            int fds[2];

            if (pipe (fds) != 0)
                return {};

            const auto number = juce::String (1000 + random.nextInt (28000));
            auto xvfb = std::make_unique<ChildProcessGuard> (juce::StringArray { "Xvfb", ":" + number, "-displayfd", juce::String (fds[1]),
                                                                                  "-screen", "0", "1024x768x24",
                                                                                  "-nolisten", "tcp", "-noreset", "-br" });
            close (fds[1]);

            std::string reported;
            const auto giveUp = juce::Time::getMillisecondCounter() + 60000;

            while (juce::Time::getMillisecondCounter() < giveUp)
            {
                pollfd p { fds[0], POLLIN, 0 };

                if (poll (&p, 1, 200) <= 0)
                    continue;

                char c = 0;

                if (read (fds[0], &c, 1) != 1 || c == '\n')
                    break;

                reported += c;
            }

            close (fds[0]);

            if (! reported.empty())
            {
                display = ":" + juce::String (reported);
                return xvfb;
            }
        }

        return {};
    }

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

            // Nothing of the real user's is read or written: fontconfig's cache included.
            for (auto* name : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
            {
                auto folder = testRoot.getChildFile (juce::String (name).toLowerCase());
                folder.createDirectory();
                setenv (name, folder.getFullPathName().toRawUTF8(), 1);
            }

            // JUCE asks gsettings for the desktop theme; with dconf that child could write to the
            // cache after the folder is gone.
            setenv ("GSETTINGS_BACKEND", "memory", 1);

            // The test server is on loopback: no proxy of the machine's may come between.
            for (auto* name : { "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
                unsetenv (name);

            juce::String display;
            xvfb = startXvfb (display);
            ASSERT_NE (xvfb, nullptr) << "Could not start Xvfb (is the xvfb package installed?)";
            setenv ("DISPLAY", display.toRawUTF8(), 1);

            ASSERT_TRUE (XScreen::initialiseThreads());
            XScreen::installLenientErrorHandler();

            juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
                << "JUCE found no display on " << display;
        }

        void TearDown() override
        {
            UpdateTest::closeAllNotices();
            juceInitialiser.reset();
            xvfb.reset();
            testRoot.deleteRecursively();
        }

    private:
        std::unique_ptr<ChildProcessGuard> xvfb;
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

juce::File UpdateTest::useFreshHome()
{
    auto home = makeTemporaryFolder ("home");
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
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
