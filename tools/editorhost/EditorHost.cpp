// Hosts the built plug-in (VST3 or VST2) with its editor open on an X display, plays a chord
// progression through it in real time and captures the screen once per chord.
//
//   velmora_editor_host <plug-in> <output folder> [--check]
//
// The plug-in draws into its own X window embedded in ours, so only a capture of the root window
// shows what a person sees. With --check the captures are also examined: every chord must light
// the read-outs and the meter, and each chord's read-out must look different from the others.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    // 512 samples at 44.1 kHz is about 11.6 ms, the step in which the audio thread paces itself
    // and picks up chord changes.
    constexpr int blockSize = 512;
    // Each chord lasts two seconds; the capture is taken 1800 ms in, which gives the editor time
    // to show it, and the last 200 ms finish the chord.
    constexpr int chordMilliseconds = 2000;
    constexpr int captureAfterMilliseconds = 1800;

    struct Chord
    {
        const char* name;
        std::vector<double> notesHz;
    };

    // Middle-octave voicings on the resonators' own equal-tempered pitches.
    const std::vector<Chord> progression {
        { "C",  { 261.63, 329.63, 392.00 } },
        { "Am", { 220.00, 261.63, 329.63 } },
        { "F",  { 174.61, 220.00, 261.63 } },
        { "G",  { 196.00, 246.94, 293.66 } },
    };

    // Where the editor shows its read-outs and meter, in its own coordinates.
    const juce::Rectangle<int> chordArea { 155, 125, 100, 80 };
    const juce::Rectangle<int> secondArea { 270, 135, 80, 20 };
    const juce::Rectangle<int> thirdArea { 270, 190, 80, 20 };
    const juce::Rectangle<int> meterArea { 160, 77, 102, 17 };

    //==============================================================================
    /** Feeds the plug-in harmonic tones at the pace of a real audio device, on its own thread,
        as a host's audio callback would. */
    class AudioFeeder : public juce::Thread
    {
    public:
        explicit AudioFeeder (juce::AudioPluginInstance& p) : juce::Thread ("audio"), plugin (p) {}
        // Stopping the thread here, with up to 2 seconds to wait, keeps processBlock from being
        // called after the feeder leaves scope.
        ~AudioFeeder() override { stopThread (2000); }

        void play (int chordIndex) { chord = chordIndex; }

        void run() override
        {
            // The buffer has at least two channels, more if the plug-in has more inputs; only the
            // first two get the tone, and clear leaves the rest silent.
            juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumInputChannels()), blockSize);
            juce::MidiBuffer midi;
            const double blockMs = 1000.0 * blockSize / sampleRate;
            double due = juce::Time::getMillisecondCounterHiRes();
            // sample keeps counting across chord changes, so each sine stays continuous in time.
            juce::int64 sample = 0;

            while (! threadShouldExit())
            {
                const auto& notes = progression[(size_t) chord.load()].notesHz;
                buffer.clear();

                for (int i = 0; i < blockSize; ++i, ++sample)
                {
                    const double t = (double) sample / sampleRate;
                    double s = 0.0;

                    // Each note gets harmonics 1 to 4 at amplitudes 1, 1/2, 1/3 and 1/4; three
                    // notes peak at no more than 3 × 2.083 = 6.25, which the 0.08 scales to 0.5.
                    for (auto f : notes)
                        for (int harmonic = 1; harmonic <= 4; ++harmonic)
                            s += std::sin (2.0 * juce::MathConstants<double>::pi * f * harmonic * t) / harmonic;

                    buffer.setSample (0, i, (float) (0.08 * s));
                    buffer.setSample (1, i, (float) (0.08 * s));
                }

                {
                    // Holding the instance's callback lock, as a host's audio callback does, keeps
                    // processBlock from overlapping other work that takes the same lock.
                    const juce::ScopedLock lock (plugin.getCallbackLock());
                    plugin.processBlock (buffer, midi);
                }

                // due advances by a fixed step from a single start time, so truncated sleeps don't
                // add up; when processing falls behind, wait goes negative and blocks run back to
                // back until they catch up.
                due += blockMs;
                const double wait = due - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0)
                    juce::Thread::sleep ((int) wait);
            }
        }

    private:
        juce::AudioPluginInstance& plugin;
        // Atomic because play writes it on the message thread while run reads it on the audio
        // thread.
        std::atomic<int> chord { 0 };
    };

    //==============================================================================
    juce::Image captureScreen (juce::Rectangle<int> area)
    {
        // Opens its own connection to DISPLAY for each capture and closes it before returning; an
        // invalid image means there was no display or the grab failed.
        Display* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return {};

        juce::Image result;
        const auto root = DefaultRootWindow (display);

        if (XImage* shot = XGetImage (display, root, area.getX(), area.getY(),
                                      (unsigned int) area.getWidth(), (unsigned int) area.getHeight(),
                                      AllPlanes, ZPixmap))
        {
            result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto pixel = XGetPixel (shot, x, y);
                    // Each channel is masked out and shifted down by 16, 8 and 0 bits for red,
                    // green and blue.
                    result.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16),
                                                           (juce::uint8) ((pixel & shot->green_mask) >> 8),
                                                           (juce::uint8) (pixel & shot->blue_mask)));
                }

            XDestroyImage (shot);
        }

        XCloseDisplay (display);
        return result;
    }

    bool savePng (const juce::Image& image, const juce::File& file)
    {
        // Deleting first makes the new PNG start at byte 0 instead of following an old file's
        // contents.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    juce::File pluginPath (const juce::String& argument)
    {
        // A VST3 is loaded by its bundle folder; accept the library inside it too.
        juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argument));
        // Walks up from the given path and returns the first ancestor ending in .vst3, so
        // Foo.vst3/Contents/x86_64-linux/Foo.so gives Foo.vst3; at the root f equals its parent,
        // the loop ends and the path comes back unchanged.
        for (auto f = file; f != f.getParentDirectory(); f = f.getParentDirectory())
            if (f.hasFileExtension ("vst3"))
                return f;

        return file;
    }

    //==============================================================================
    int countPixels (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += test (image.getPixelAt (x, y)) ? 1 : 0;
        return n;
    }

    bool isReadoutOrange (juce::Colour c)
    {
        // Red above 180, green between 90 and 200, blue below 90: (230, 140, 40) counts, (230,
        // 220, 40) does not.
        return c.getRed() > 180 && c.getGreen() > 90 && c.getGreen() < 200 && c.getBlue() < 90;
    }

    bool isLampColour (juce::Colour c)
    {
        // JUCE's saturation and brightness run from 0 to 1, so only strongly coloured, fairly
        // bright pixels count.
        return c.getSaturation() > 0.5f && c.getBrightness() > 0.5f;
    }

    double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        double total = 0.0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                total += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                       + std::abs (p.getBlue() - q.getBlue());
            }
        // The mean over the area's pixels of the summed red, green and blue differences, from 0
        // for identical areas up to 765.
        return total / area.getWidth() / area.getHeight();
    }

    int fail (const juce::String& message)
    {
        std::fprintf (stderr, "FAILED: %s\n", message.toRawUTF8());
        return 1;
    }
}

//==============================================================================
int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s <plug-in> <output folder> [--check]\n", argv[0]);
        return 2;
    }

    const auto plugin = pluginPath (argv[1]);
    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    // Only an exact --check as the third argument turns checking on; any other third argument, and
    // anything after it, is ignored.
    const bool check = argc > 3 && juce::String (argv[3]) == "--check";

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        return fail ("no X display: run under xvfb-run");

    // JUCE sets neither from a plain main(); on a bare Xvfb without a window manager some atoms
    // JUCE asks for are missing, which the default handler would treat as fatal.
    XInitThreads();
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    juce::ScopedJuceInitialiser_GUI gui;

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());

    juce::OwnedArray<juce::PluginDescription> types;
    // A format is asked only if the file might be of its type; VST3 is added first, so its types
    // come first when both formats match, and the first type found is the one loaded.
    for (auto* format : formats.getFormats())
        if (format->fileMightContainThisPluginType (plugin.getFullPathName()))
            format->findAllTypesForFile (types, plugin.getFullPathName());

    if (types.isEmpty())
        return fail ("no plug-in found in " + plugin.getFullPathName());

    juce::String error;
    auto instance = formats.createPluginInstance (*types[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        return fail ("cannot load " + plugin.getFullPathName() + ": " + error);

    instance->enableAllBuses();
    instance->prepareToPlay (sampleRate, blockSize);

    std::printf ("Hosting %s (%s) with its editor open\n", instance->getName().toRawUTF8(),
                 types[0]->pluginFormatName.toRawUTF8());

    // The instance creates the editor, the window holds it without owning it, and it is deleted by
    // hand further down.
    auto* editor = instance->createEditorIfNeeded();
    if (editor == nullptr)
        return fail ("the plug-in opened no editor");

    auto window = std::make_unique<juce::DocumentWindow> ("Velmora", juce::Colours::black, 0);
    window->setUsingNativeTitleBar (false);
    window->setContentNonOwned (editor, true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);

    outputFolder.createDirectory();
    std::vector<juce::Image> captures;

    {
        // The feeder lives in this block so its destructor stops the audio thread before the
        // editor and the instance are torn down, including when a failed capture returns early.
        AudioFeeder feeder (*instance);
        feeder.startThread();

        for (size_t i = 0; i < progression.size(); ++i)
        {
            feeder.play ((int) i);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (captureAfterMilliseconds);

            // The window's screen bounds include its title bar, so the editor sits at an offset
            // inside each capture.
            const auto shot = captureScreen (window->getScreenBounds());
            // Files are numbered from 1; the second chord, for example, writes 2-Am.png.
            const auto file = outputFolder.getChildFile (juce::String (i + 1) + "-" + progression[i].name + ".png");

            if (! shot.isValid() || ! savePng (shot, file))
                return fail ("cannot capture the screen into " + file.getFullPathName());

            std::printf ("  %-3s -> %s\n", progression[i].name, file.getFullPathName().toRawUTF8());
            captures.push_back (shot);

            juce::MessageManager::getInstance()->runDispatchLoopUntil (chordMilliseconds - captureAfterMilliseconds);
        }
    }

    // The editor's place inside the captured window is worked out before the window goes away; the
    // at lambda shifts editor coordinates by it.
    const auto editorArea = editor->getScreenBounds() - window->getScreenPosition();

    // The window lets go of the editor before it is deleted, and the editor is deleted before the
    // instance whose processor it refers to.
    window->clearContentComponent();
    delete editor;
    window.reset();
    instance->releaseResources();
    instance.reset();

    if (! check)
        return 0;

    int failures = 0;
    for (size_t i = 0; i < captures.size(); ++i)
    {
        const auto& shot = captures[i];
        const auto name = juce::String (progression[i].name);
        const auto at = [&] (juce::Rectangle<int> r) { return r + editorArea.getPosition(); };

        // The thresholds are at least 40 orange pixels of 8000 in the chord area, 10 of 1600 in
        // each runner-up area and 20 lamp pixels of 1734 in the meter.
        if (countPixels (shot, at (chordArea), isReadoutOrange) < 40)
            failures += fail (name + ": no chord name in the large read-out");
        if (countPixels (shot, at (secondArea), isReadoutOrange) < 10 || countPixels (shot, at (thirdArea), isReadoutOrange) < 10)
            failures += fail (name + ": a runner-up read-out is empty");
        if (countPixels (shot, at (meterArea), isLampColour) < 20)
            failures += fail (name + ": the meter shows no lit lamp");

        // Each pair of captures is compared once, six pairs for four chords; a mean difference
        // below 1.0 counts as the same read-out.
        for (size_t j = 0; j < i; ++j)
            if (meanDifference (shot, captures[j], at (chordArea)) < 1.0)
                failures += fail (name + " shows the same read-out as " + progression[j].name);
    }

    if (failures == 0)
        std::printf ("every chord lit its read-outs and the meter, each with its own name\n");

    // Every capture is checked before the status is chosen, so all failed tests are printed, not
    // just the first.
    return failures == 0 ? 0 : 1;
}
