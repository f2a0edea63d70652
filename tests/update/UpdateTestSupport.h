#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <gtest/gtest.h>
#include <sys/types.h>

/** A program the tests start and stop themselves; it also ends when the test process dies. */
class ChildProcessGuard
{
public:
    /** Starts argv[0] (searched in PATH); the child inherits every open descriptor. */
    ChildProcessGuard (const juce::StringArray& argv);
    ~ChildProcessGuard();

    bool isRunning() const;
    pid_t getPid() const noexcept       { return pid; }

private:
    pid_t pid = -1;
};

/** The HTTPS server of tests/update/https_test_server.py on 127.0.0.1 with its own certificate
    authority, which the tests' curl trusts (see trustedCaFile) and nothing else does. */
class TestHttpsServer
{
public:
    /** Starts the server in a fresh folder and fails the test loudly when it does not come up. */
    TestHttpsServer();
    ~TestHttpsServer();

    juce::String getAddress() const     { return "https://127.0.0.1:" + juce::String (port); }
    juce::File getCaFile() const        { return folder.getChildFile ("ca.pem"); }

    /** How the next requests are answered: see the modes in https_test_server.py. */
    void respond (int status, const juce::String& mode, const juce::String& body, int rate = 300);
    void respond (const juce::String& body)     { respond (200, "normal", body); }

    /** The paths requested so far. */
    juce::StringArray getRequests() const;

private:
    juce::File folder;
    std::unique_ptr<ChildProcessGuard> process;
    int port = 0;
};

namespace UpdateTest
{
    /** The address the notice downloads from in the tests (the running TestHttpsServer's). */
    extern juce::String serverAddress;

    /** The only certificate authority the tests' curl trusts; empty: curl's usual trust store. */
    extern std::string trustedCaFile;

    /** Runs the message loop until done() answers true or timeoutMs pass; returns done(). */
    bool runMessagesUntil (std::function<bool()> done, int timeoutMs);
    void runMessagesFor (int ms);

    /** The notice windows now on the desktop. */
    juce::Array<juce::SplashScreen*> getOpenNotices();
    void closeAllNotices();

    /** A fresh empty folder under the tests' own temporary folder. */
    juce::File makeTemporaryFolder (const juce::String& name);

    /** Points HOME, and with it the user's application-data folder, at a fresh folder. */
    juce::File useFreshHome();

    /** The record file the notice uses under the current HOME. */
    juce::File getRecordFile();

    /** A table row's description as a test name: letters and digits, the rest as '_'. */
    std::string toTestName (const char* description);

    template <typename Row>
    std::string nameOfRow (const ::testing::TestParamInfo<Row>& info)    { return toTestName (info.param.what); }
}
