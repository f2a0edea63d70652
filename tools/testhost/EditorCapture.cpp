/*
 * Drives the hosted plug-in as a host with its editor open would, then judges the editor from
 * screenshots. An AudioFeeder thread feeds real-time blocks: either synthetic chord tones, which
 * the message thread switches with play(), or a loaded recording. Meanwhile the message loop keeps
 * the window painting, and one screenshot is taken shortly before each chord ends. After the
 * editor closes, each screenshot is read and checked for whole names in every read-out, the played
 * chord in the large one, and meter lamps lit except in silence.
 */
#include "EditorCapture.h"
#include "HostedPlugin.h"
#include "ScreenCapture.h"
#include "ReadoutReading.h"
#include "EditorPictures.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
    // Blocks of 480 samples at 48000 Hz are 10 ms each.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int chordMilliseconds = 2000;
    // The screenshot is taken this long before a chord ends, so the display has had most of the
    // chord to settle and the next chord has not begun.
    constexpr int captureBeforeEndMilliseconds = 200;

    // How long each synthetic chord plays: 2 s, or longer where the machine is slow (an emulated
    // one) and the analysis would still be hearing the chord before.
    int syntheticChordMilliseconds()
    {
        const auto seconds = juce::SystemStats::getEnvironmentVariable ("VELMORA_EDITOR_CHORD_SECONDS", {}).getIntValue();
        // Only whole seconds above 2 take effect: "5" gives 5000 ms, while unset, "1" or "2" give
        // 2000 ms.
        return seconds > 2 ? seconds * 1000 : chordMilliseconds;
    }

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

    // Where the editor shows its meter, in its own coordinates (the read-outs: ReadoutReading).
    const juce::Rectangle<int> meterArea { 160, 77, 102, 17 };

    //==============================================================================
    /** Feeds the plug-in at the pace of a real audio device, on its own thread, as a host's
        audio callback would: harmonic tones of the chord being played, or a recording from its
        start on. */
    class AudioFeeder : public juce::Thread
    {
    public:
        AudioFeeder (juce::AudioPluginInstance& p, const juce::AudioBuffer<float>* r)
            : juce::Thread ("audio"), plugin (p), recording (r) {}
        ~AudioFeeder() override { stopThread (2000); }

        void play (int chordIndex) { chord = chordIndex; }

        void run() override
        {
            // At least two channels, because synthesise and copyRecording write channels 0 and 1
            // even if the plug-in reports fewer inputs.
            juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumInputChannels()), blockSize);
            juce::MidiBuffer midi;
            const double blockMs = 1000.0 * blockSize / sampleRate;
            // due is an absolute deadline advanced 10 ms per block instead of a fixed sleep. A
            // late block therefore shortens the next wait, and the feed keeps a real device's
            // average rate instead of drifting behind.
            double due = juce::Time::getMillisecondCounterHiRes();
            juce::int64 sample = 0;

            while (! threadShouldExit())
            {
                // Cleared every block, so the end of a recording and everything after it is
                // silence.
                buffer.clear();

                if (recording != nullptr)
                    copyRecording (buffer, sample);
                else
                    synthesise (buffer, sample);

                sample += blockSize;

                {
                    // processBlock runs under the plug-in's callback lock, so anything else taking
                    // that lock, such as suspending processing, waits for the block to finish.
                    const juce::ScopedLock lock (plugin.getCallbackLock());
                    plugin.processBlock (buffer, midi);
                }

                due += blockMs;
                const double wait = due - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0)
                    juce::Thread::sleep ((int) wait);
            }
        }

    private:
        void synthesise (juce::AudioBuffer<float>& buffer, juce::int64 start) const
        {
            // chord is atomic because play() writes it on the message thread while this code runs
            // on the audio thread. It indexes progression, and the only values play() is given
            // here are that list's four indices.
            const auto& notes = progression[(size_t) chord.load()].notesHz;

            for (int i = 0; i < blockSize; ++i)
            {
                const double t = (double) (start + i) / sampleRate;
                double s = 0.0;

                // Each note adds four harmonics at 1, 1/2, 1/3 and 1/4, summing to at most 2.08;
                // three notes peak at 6.25, and the 0.08 gain keeps samples within ±0.5. Time
                // comes from the absolute sample count, so the phase runs on across blocks.
                for (auto f : notes)
                    for (int harmonic = 1; harmonic <= 4; ++harmonic)
                        s += std::sin (2.0 * juce::MathConstants<double>::pi * f * harmonic * t) / harmonic;

                buffer.setSample (0, i, (float) (0.08 * s));
                buffer.setSample (1, i, (float) (0.08 * s));
            }
        }

        void copyRecording (juce::AudioBuffer<float>& buffer, juce::int64 start) const
        {
            // The samples left after start, clamped to 0–480: a 1000-sample recording gives 480,
            // 480 and 40, then 0 for every later block.
            const int available = (int) juce::jlimit<juce::int64> (0, blockSize, recording->getNumSamples() - start);
            for (int ch = 0; ch < 2; ++ch)
                if (available > 0)
                    buffer.copyFrom (ch, 0, *recording, juce::jmin (ch, recording->getNumChannels() - 1), (int) start, available);
        }

        juce::AudioPluginInstance& plugin;
        const juce::AudioBuffer<float>* recording;
        // Starts at 0, so synthesis plays the first chord even before play() is called.
        std::atomic<int> chord { 0 };
    };

    //==============================================================================
    /** Runs the message loop as a host's user-interface thread does, refreshing the window at
        the editor's own pace where the platform would not. */
    void runMessageLoopFor (juce::Component& window, int milliseconds)
    {
        // The dispatch loop runs in slices of at most 100 ms, so the window repaint helper is
        // called about ten times a second; the last slice is cut to the time that remains.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        for (auto now = juce::Time::getMillisecondCounter(); now < end; now = juce::Time::getMillisecondCounter())
        {
            repaintNativeWindowsUnderWine (window);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmin (100, (int) (end - now)));
        }
    }

    bool savePng (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream writes after a file's existing content, so the old file is deleted to
        // be replaced rather than extended.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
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

    bool isLampColour (juce::Colour c)
    {
        // Lamps are taken as vivid, bright pixels: saturation and brightness both above 0.5.
        return c.getSaturation() > 0.5f && c.getBrightness() > 0.5f;
    }
}

namespace
{
    const juce::Image& editorBackground()
    {
        // Loaded and stretched once, on the first call, then shared by every findEditor call in
        // the run.
        static const auto background = readouts::editorBackground (
            juce::ImageFileFormat::loadFrom (EditorPictures::background_png, (size_t) EditorPictures::background_pngSize));
        return background;
    }

    void explainLikeness (const char* readFrom)
    {
        std::printf ("What the read-outs show, read off %s\n%s:\n", readFrom, readouts::likenessExplained);
    }

    /** Reads the three read-outs, prints what they show and checks that each shows a whole name:
        "--" when the silence was played, a chord name otherwise. Answers what the large one shows. */
    readouts::Reading readAll (const juce::Image& picture, juce::Point<int> editorOrigin, const juce::String& played,
                               hostchecks::Tally& tally)
    {
        const auto names = readouts::shownNames();
        const auto main = readouts::read (picture, editorOrigin, readouts::chord, names);
        const auto second = readouts::read (picture, editorOrigin, readouts::second, names);
        const auto third = readouts::read (picture, editorOrigin, readouts::third, names);
        std::printf ("  played %-4s shows %-7s (likeness %.2f), second %-7s (%.2f), third %-7s (%.2f)\n",
                     played.toRawUTF8(), main.name.toRawUTF8(), main.likeness, second.name.toRawUTF8(), second.likeness,
                     third.name.toRawUTF8(), third.likeness);

        // Each read-out must be clearly one name (likeness at least sameText) and must agree with
        // what was played about silence: all "--" after silence, none after a chord.
        const bool silent = played == readouts::silence;
        for (const auto* r : { &main, &second, &third })
            tally.expect (r->likeness >= readouts::sameText && (r->name == readouts::silence) == silent,
                          played + (silent ? ": every read-out shows " + readouts::silence
                                           : juce::String (": every read-out shows a whole chord name")));
        return main;
    }
}

namespace editorcapture
{
void readPicture (const juce::File& file, const juce::String& chord, hostchecks::Tally& tally)
{
    const auto picture = juce::ImageFileFormat::loadFrom (file);
    const auto path = file.getFullPathName();
    // The message gives the cause: a file that is not a readable picture, a folder, or a path with
    // nothing there.
    tally.expect (picture.isValid(), file.existsAsFile() ? path + " is not a picture (PNG, JPEG or GIF) that can be read"
                                   : file.isDirectory()  ? path + " is a folder, not a picture"
                                                         : "there is no file " + path);
    if (! picture.isValid())
        return;

    const auto origin = readouts::findEditor (picture, editorBackground());
    tally.expect (origin.has_value(), "the editor in " + file.getFullPathName() + " (nothing there looks like its background)");
    if (! origin.has_value())
        return;

    std::printf ("The editor's top-left corner is at (%d, %d) in %s\n", origin->x, origin->y, file.getFullPathName().toRawUTF8());
    explainLikeness ("the picture");
    const auto main = readAll (picture, *origin, chord, tally);
    tally.expect (main.name == chord, chord + ": the large read-out names " + chord + " (it shows " + main.name + ")");
}

void playWithEditorOpen (const juce::String& path, const juce::File& folder, hostchecks::Tally& tally,
                         const juce::File& recordingFile, const juce::StringArray& recordedChords)
{
   #if JUCE_LINUX
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        tally.expect (false, "an X display to open the editor on: run under xvfb-run");
        return;
    }
   #endif

    // A default File means no recording was given.
    const bool playsRecording = recordingFile != juce::File();
    juce::AudioBuffer<float> recording;

    if (playsRecording)
    {
        juce::AudioFormatManager audioFormats;
        audioFormats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (audioFormats.createReaderFor (recordingFile));
        tally.expect (reader != nullptr, "a readable recording " + recordingFile.getFullPathName());
        if (reader == nullptr)
            return;
        // A mismatched rate is recorded as a failure, but the recording is still played at the
        // feeder's 48 kHz pace.
        tally.expect (reader->sampleRate == sampleRate, "a recording at " + juce::String (sampleRate) + " Hz");
        recording.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&recording, 0, (int) reader->lengthInSamples, 0, true, true);
    }

    juce::StringArray played;
    // With a recording, the expected names come from the caller, one per two-second stretch;
    // otherwise they are the progression's four chords in order.
    if (playsRecording)
        played = recordedChords;
    else
        for (const auto& c : progression)
            played.add (c.name);

    auto plugin = hosted::load (path, sampleRate, blockSize);
    auto& instance = *plugin.instance;
    instance.enableAllBuses();
    instance.prepareToPlay (sampleRate, blockSize);

    std::printf ("Opening the editor of %s (%s)\n", path.toRawUTF8(), plugin.description.pluginFormatName.toRawUTF8());

    auto* editor = instance.createEditorIfNeeded();
    tally.expect (editor != nullptr, "the plug-in opens its editor");
    if (editor == nullptr)
        return;

    auto window = std::make_unique<juce::DocumentWindow> ("Velmora", juce::Colours::black, 0);
    window->setUsingNativeTitleBar (false);
    // Non-owned, so the window never deletes the editor; the editor is deleted explicitly below,
    // after the window lets go of it.
    window->setContentNonOwned (editor, true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);

    folder.createDirectory();
    std::vector<juce::Image> captures;
    // A recording's chords change every two seconds whatever the machine.
    const int chordLength = playsRecording ? chordMilliseconds : syntheticChordMilliseconds();

    {
        // The feeder lives only in this scope, so its destructor stops the audio thread before the
        // editor is deleted and the plug-in's resources are released.
        AudioFeeder feeder (instance, playsRecording ? &recording : nullptr);
        feeder.startThread();

        for (int i = 0; i < played.size(); ++i)
        {
            std::printf ("Playing %s%s\n", played[i].toRawUTF8(), playsRecording ? " (recording)" : "");
            std::fflush (stdout);
            // A recording cannot be steered; only the synthetic tones switch chord.
            if (! playsRecording)
                feeder.play (i);
            // With 2000 ms chords the screenshot falls at 1800 ms, and the last 200 ms run after
            // it.
            runMessageLoopFor (*window, chordLength - captureBeforeEndMilliseconds);

            const auto shot = captureScreenArea (window->getScreenBounds());
            // Chords are numbered from 1 and sharps spelled out, so a second chord "C#" is saved
            // as "2-Csharp.png".
            const auto file = folder.getChildFile (juce::String (i + 1) + "-" + played[i].replace ("#", "sharp") + ".png");
            const bool saved = shot.isValid() && savePng (shot, file);
            tally.expect (saved, "screenshot " + file.getFullPathName());

            if (saved)
                std::printf ("  screenshot: %s\n", file.getFullPathName().toRawUTF8());

            // Invalid screenshots are kept as well, so captures[i] stays paired with played[i];
            // they are skipped when reading.
            captures.push_back (shot);
            runMessageLoopFor (*window, captureBeforeEndMilliseconds);
        }
    }

    // Taken while the window still exists: the editor's offset inside the window, which is also
    // its offset in each screenshot of the window's bounds.
    const auto editorOrigin = editor->getScreenPosition() - window->getScreenPosition();

    // The window lets go of the editor, the editor is deleted, then the window, and only after
    // that are the plug-in's resources released.
    window->clearContentComponent();
    delete editor;
    window.reset();
    instance.releaseResources();

    explainLikeness ("the screenshots");
    for (size_t i = 0; i < captures.size(); ++i)
    {
        const auto& shot = captures[i];
        if (! shot.isValid())
            continue;

        const auto name = played[(int) i];
        const auto at = [&] (juce::Rectangle<int> r) { return r + editorOrigin; };

        const auto main = readAll (shot, editorOrigin, name, tally);
        // As `read` finds it in the screenshot saved.
        const auto found = readouts::findEditor (shot, editorBackground());
        // Checks that findEditor, working from the background alone, agrees with the offset the
        // window reported.
        tally.expect (found == editorOrigin, name + ": the editor is found in the screenshot where the window put it");

        // The synthetic tones sit on the resonators' own pitches: the held chord is certain.
        if (! playsRecording)
            tally.expect (main.name == name, name + ": the large read-out names " + name + " (it shows " + main.name + ")");

        // Below the gate the level is under the meter's lowest lamp too.
        const bool silent = name == readouts::silence;
        // At least 20 lamp-coloured pixels count as lit; the check requires a lit meter exactly
        // when a chord was played.
        tally.expect ((countPixels (shot, at (meterArea), isLampColour) >= 20) != silent,
                      name + (silent ? ": no meter lamp lit" : ": lit meter lamps"));
    }
}
}
