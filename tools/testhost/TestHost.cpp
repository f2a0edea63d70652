// velmora_testhost: loads the built plug-ins through JUCE's hosting classes and checks them (its
// usage below says what each command does).

#include "EditorCapture.h"
#include "HostChecks.h"
#include "HostedPlugin.h"
#include "CommandLine.h"
#include "NumberText.h"

#include <juce_events/juce_events.h>

#include <climits>

#if JUCE_LINUX
 #include <X11/Xlib.h>

// Without a window manager Xvfb answers some of JUCE's requests with harmless errors; the
// default handler would end the process.
static int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
#endif

int main (int argc, char* argv[])
{
   #if JUCE_LINUX
    // Called before any other Xlib call, as Xlib requires for use from several threads.
    XInitThreads();
    XSetErrorHandler (ignoreXErrors);
   #endif

    const char* const usage =
        "usage: velmora_testhost check <plugin file>...\n"
        "       velmora_testhost play <plugin file> [seconds per chord]\n"
        "       velmora_testhost editor <plugin file> <screenshot folder> [<audio file> <chord>...]\n"
        "       velmora_testhost read <picture of the editor> <chord>\n"
        "\n"
        "Loads the built plug-ins (VST3 or VST2) as a host does and checks them:\n"
        "  check   identity, audio passed bit for bit, parameters, saved and hostile state\n"
        "  play    C, Am, F and G in real time (2 seconds each unless told)\n"
        "  editor  the same with the plug-in's window open on the X display (run it under xvfb-run):\n"
        "          a screenshot of the window per chord into the folder, each read back; with an\n"
        "          audio file (48 kHz), plays it instead, one of the chords named every 2 seconds\n"
        "  read    reads the three chord read-outs off a picture that shows the editor (a screenshot\n"
        "          of its window, frame and all) and checks that the large one names <chord>\n"
        "          (-- for the silent read-out)\n"
        "Prints each check that fails and a tally; the exit status is 0 when none failed.\n"
        "\n"
        "  -h, --help   print this and stop\n";

    // A read-out's "--" is a chord name here, not an option.
    const bool readsChords = argc > 1 && (std::strcmp (argv[1], "read") == 0 || std::strcmp (argv[1], "editor") == 0);
    // The first argv index that can hold a chord: 3 for read (read, picture, chord) and 5 for
    // editor, after the plug-in, folder and audio file.
    const int firstChord = argc > 1 && std::strcmp (argv[1], "read") == 0 ? 3 : 5;
    // A non-negative status, such as after help or a bad option, ends the program with that
    // status; a negative one lets it go on.
    if (const auto status = commandline::check (argc, argv, "velmora_testhost", usage, 1, INT_MAX,
                                                [&] (int index, const char* arg)
                                                { return readsChords && index >= firstChord && std::strcmp (arg, "--") == 0; });
        status >= 0)
        return status;

    // Kept for the whole of main, so it outlives every plug-in instance created below.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // The command must be the first argument; anything else is refused with the usage text.
    if (! juce::StringArray ({ "check", "play", "editor", "read" }).contains (args[0]))
        return commandline::refuse ("velmora_testhost", ("unknown command " + args[0]).toRawUTF8(), usage);

    const char* problem = nullptr;
    // editor and read need two arguments after the command, check and play one: "read pic" is
    // refused, "read pic C" is accepted.
    if (args.size() < (args[0] == "editor" || args[0] == "read" ? 3 : 2))
        problem = "too few arguments";
    else if ((args[0] == "read" || args[0] == "play") && args.size() > 3)
        problem = "too many arguments";
    else if (args[0] == "editor" && args.size() == 4)
        problem = "the audio file needs the chords it plays";
    double secondsPerChord = 2.0;
    if (problem == nullptr && args[0] == "play" && args.size() > 2)
    {
        secondsPerChord = readNumber (args[2]);
        // Written as a negated range test, so NaN fails as well; 0 and 3601 are refused and 3600
        // is accepted.
        if (! (secondsPerChord > 0.0 && secondsPerChord <= 3600.0))
            problem = "seconds per chord must be a number above 0 and at most 3600";
    }
    if (problem != nullptr)
        return commandline::refuse ("velmora_testhost", problem, usage);

    hostchecks::Tally tally;

    // Any exception, such as a failed load, becomes a single failed check, and the tally still
    // prints.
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
            // Chords start at args[4]; jmin and jmax leave the range empty without an audio file,
            // so a size of 3 gives start 3 and count 0.
            editorcapture::playWithEditorOpen (args[1], cwd.getChildFile (args[2]), tally, recording,
                                               juce::StringArray (args.begin() + juce::jmin (4, args.size()), juce::jmax (0, args.size() - 4)));
        }
        else
            hostchecks::playProgression (args[1], secondsPerChord, tally);
    }
    catch (const std::exception& e)
    {
        tally.expect (false, e.what());
    }

    std::printf ("%d passed, %d failed\n", tally.passed, tally.failed);
    // Any failed check, an exception included, makes the exit status 1.
    return tally.failed == 0 ? 0 : 1;
}
