// velmora-testhost: loads the built plug-ins through JUCE's hosting classes and checks them.
//
//   velmora-testhost check <plugin file>...        identity, audio, parameters, state, hostile state
//   velmora-testhost play <plugin file> [seconds]  a chord progression in real time
//   velmora-testhost editor <plugin file> <folder> the progression with the editor open on an X
//                                                  display, one checked screenshot per chord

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

    if (args.size() < 2 || ! juce::StringArray ({ "check", "play", "editor" }).contains (args[0])
        || (args[0] == "editor" && args.size() < 3))
    {
        std::fprintf (stderr, "usage: velmora-testhost check <plugin>... | play <plugin> [seconds per chord]"
                              " | editor <plugin> <screenshot folder>\n");
        return 2;
    }

    hostchecks::Tally tally;

    try
    {
        if (args[0] == "check")
            for (int i = 1; i < args.size(); ++i)
                hostchecks::checkPlugin (args[i], tally);
        else if (args[0] == "editor")
            editorcapture::playWithEditorOpen (args[1], juce::File::getCurrentWorkingDirectory().getChildFile (args[2]), tally);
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
