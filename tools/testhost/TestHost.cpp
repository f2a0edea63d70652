// velmora_testhost: loads the built plug-ins through JUCE's hosting classes and checks them.
//
//   velmora_testhost check <plugin file>...        identity, audio, parameters, state, hostile state
//   velmora_testhost play <plugin file> [seconds]  a chord progression in real time
//   velmora_testhost editor <plugin file> <folder> the progression with the editor open on an X
//                                                  display, one checked screenshot per chord
//   velmora_testhost read <picture> <chord>         reads the read-outs of a picture of the editor
//                                                  (at its top-left) taken by another host
//   velmora_testhost editor <plugin file> <folder> <audio file> <chord>...
//                                                  a recording played with the window open, one
//                                                  screenshot and reading per chord (two seconds each)

#include "EditorCapture.h"
#include "HostChecks.h"
#include "HostedPlugin.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>

// Without a window manager Xvfb answers some of JUCE's requests with harmless errors; the
// default handler would end the process.
static int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
#endif

int main (int argc, char* argv[])
{
   #if JUCE_LINUX
    XInitThreads();
    XSetErrorHandler (ignoreXErrors);
   #endif

    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const char* usage =
        "usage: velmora_testhost check <plugin file>...\n"
        "       velmora_testhost play <plugin file> [seconds per chord]\n"
        "       velmora_testhost editor <plugin file> <screenshot folder> [<audio file> <chord>...]\n"
        "       velmora_testhost read <picture of the editor> <chord>\n";

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
    {
        std::printf ("%s", usage);
        return 0;
    }

    if (args.size() < 2 || ! juce::StringArray ({ "check", "play", "editor", "read" }).contains (args[0])
        || ((args[0] == "editor" || args[0] == "read") && args.size() < 3))
    {
        std::fprintf (stderr, "%s", usage);
        return 2;
    }

    hostchecks::Tally tally;

    try
    {
        if (args[0] == "check")
            for (int i = 1; i < args.size(); ++i)
                hostchecks::checkPlugin (args[i], tally);
        else if (args[0] == "read")
            editorcapture::readPicture (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), args[2], tally);
        else if (args[0] == "editor")
        {
            const auto cwd = juce::File::getCurrentWorkingDirectory();
            juce::File recording;
            if (args.size() > 3)
                recording = cwd.getChildFile (args[3]);
            editorcapture::playWithEditorOpen (args[1], cwd.getChildFile (args[2]), tally, recording,
                                               juce::StringArray (args.begin() + juce::jmin (4, args.size()), juce::jmax (0, args.size() - 4)));
        }
        else
            hostchecks::playProgression (args[1], args.size() > 2 ? args[2].getDoubleValue() : 2.0, tally);
    }
    catch (const std::exception& e)
    {
        tally.expect (false, e.what());
    }

    std::printf ("%d passed, %d failed\n", tally.passed, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}
