#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <gtest/gtest.h>

/** A program of the build machine's that the tests start and stop themselves; it also ends when
    the test process dies. Under Wine it is a Linux program that Windows cannot watch or stop:
    it must end by itself (the test server does when its folder is deleted). */
class ChildProcessGuard
{
public:
    /** Starts argv[0], an absolute path, with the other arguments as they are. */
    ChildProcessGuard (const juce::StringArray& argv);
    ~ChildProcessGuard();

    /** False once the program is known to have ended (never known under Wine). */
    bool isRunning() const;

private:
    struct Native;
    std::unique_ptr<Native> native;
};

/** The HTTPS server of tests/update/https_test_server.py on 127.0.0.1. Its certificate comes from
    the certificate authority the tests make at start-up, which the notice's HTTPS client trusts
    during the tests and nothing else does (on Linux the tests' curl, under Wine the Windows
    trust store of the tests' own Wine prefix). */
class TestHttpsServer
{
public:
    enum class Kind
    {
        trusted,        // signed by the tests' certificate authority
        untrusted,      // signed by an authority of its own that nobody trusts
        plainHttp       // no TLS at all
    };

    /** Starts the server in a fresh folder and fails the test loudly when it does not come up. */
    explicit TestHttpsServer (Kind kind = Kind::trusted);
    ~TestHttpsServer();

    juce::String getAddress() const     { return (kind == Kind::plainHttp ? "http" : "https") + juce::String ("://127.0.0.1:") + juce::String (port); }

    /** How the next requests are answered: see the modes in https_test_server.py. */
    void respond (int status, const juce::String& mode, const juce::String& body, int rate = 300);
    void respond (const juce::String& body)     { respond (200, "normal", body); }

    /** The paths requested so far. */
    juce::StringArray getRequests() const;

private:
    Kind kind;
    juce::File folder;
    std::unique_ptr<ChildProcessGuard> process;
    int port = 0;
};

namespace UpdateTest
{
    /** The address the notice downloads from in the tests (the running TestHttpsServer's). */
    extern juce::String serverAddress;

    /** The certificate authority the tests made at start-up, trusted by the notice's client. */
    juce::File getTrustedAuthority();

    /** Runs the message loop until done() answers true or timeoutMs pass; returns done(). */
    bool runMessagesUntil (std::function<bool()> done, int timeoutMs);
    void runMessagesFor (int ms);

    /** The notice windows now on the desktop. */
    juce::Array<juce::SplashScreen*> getOpenNotices();
    void closeAllNotices();

    /** A fresh empty folder under the tests' own temporary folder. */
    juce::File makeTemporaryFolder (const juce::String& name);

    /** Gives the user a fresh, empty home folder: HOME on Linux, the application-data folder
        that Windows reports on Windows. */
    juce::File useFreshHome();

    /** Where the user's application-data folder is within a home from useFreshHome(). */
    juce::File getApplicationDataFolder (const juce::File& home);

    /** The record file the notice uses under the current home. */
    juce::File getRecordFile();

    /** Reads an area of the screen as 0xRRGGBB pixels, row by row. */
    bool captureScreen (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels);

    /** A path of the build machine's for a file the tests made (programs of the build machine
        are given these). */
    juce::String toHostPath (const juce::File& file);

    /** A table row's description as a test name: letters and digits, the rest as '_'. */
    std::string toTestName (const char* description);

    template <typename Row>
    std::string nameOfRow (const ::testing::TestParamInfo<Row>& info)    { return toTestName (info.param.what); }
}
