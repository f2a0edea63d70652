#include "UpdateTestSupport.h"
#include "UpdateTestPlatform.h"
#include "XScreen.h"

#include <curl/curl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    std::string trustedCaFile;
}

// The test executable is linked with --wrap=curl_easy_init, so every handle JUCE makes comes
// through here and trusts the test's own certificate authority instead of the system's: the
// system trust store is left alone and the plug-in's code has no switch for it.
extern "C" CURL* __real_curl_easy_init();

extern "C" CURL* __wrap_curl_easy_init()
{
    auto* handle = __real_curl_easy_init();

    if (handle != nullptr && ! trustedCaFile.empty())
    {
        curl_easy_setopt (handle, CURLOPT_CAINFO, trustedCaFile.c_str());
        curl_easy_setopt (handle, CURLOPT_CAPATH, static_cast<const char*> (nullptr));
    }

    return handle;
}

//==============================================================================
struct ChildProcessGuard::Native
{
    pid_t pid = -1;
};

ChildProcessGuard::ChildProcessGuard (const juce::StringArray& argv)
    : native (std::make_unique<Native>())
{
    std::vector<std::string> arguments;

    for (auto& a : argv)
        arguments.push_back (a.toStdString());

    std::vector<char*> pointers;

    for (auto& a : arguments)
        pointers.push_back (a.data());

    pointers.push_back (nullptr);

    const auto parent = getpid();
    native->pid = fork();

    if (native->pid == 0)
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
    if (native->pid > 0)
    {
        kill (native->pid, SIGKILL);
        waitpid (native->pid, nullptr, 0);
    }
}

bool ChildProcessGuard::isRunning() const
{
    return native->pid > 0 && waitpid (native->pid, nullptr, WNOHANG) == 0;
}

//==============================================================================
namespace
{
    std::unique_ptr<ChildProcessGuard> xvfb;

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
            auto server = std::make_unique<ChildProcessGuard> (juce::StringArray { VELMORA_TEST_XVFB, ":" + number, "-displayfd", juce::String (fds[1]),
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
                return server;
            }
        }

        return {};
    }
}

bool UpdateTestPlatform::setUp (const juce::File& testRoot, juce::String& error)
{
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

    if (xvfb == nullptr)
    {
        error = "Could not start Xvfb (is the xvfb package installed?)";
        return false;
    }

    setenv ("DISPLAY", display.toRawUTF8(), 1);

    if (! XScreen::initialiseThreads())
    {
        error = "Xlib's threads could not be initialised";
        return false;
    }

    XScreen::installLenientErrorHandler();
    return true;
}

bool UpdateTestPlatform::trust (const juce::File& authority, juce::String&)
{
    trustedCaFile = authority.getFullPathName().toStdString();
    return true;
}

void UpdateTestPlatform::tearDown()
{
    trustedCaFile.clear();
    xvfb.reset();
}

//==============================================================================
juce::File UpdateTest::useFreshHome()
{
    auto home = makeTemporaryFolder ("home");
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
}

juce::File UpdateTest::getApplicationDataFolder (const juce::File& home)
{
    return home.getChildFile (".config");
}

bool UpdateTest::captureScreen (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    return XScreen::capture (x, y, width, height, pixels);
}

juce::String UpdateTest::toHostPath (const juce::File& file)
{
    return file.getFullPathName();
}
