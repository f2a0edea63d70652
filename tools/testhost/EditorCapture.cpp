#include "EditorCapture.h"
#include "HostedPlugin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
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
        ~AudioFeeder() override { stopThread (2000); }

        void play (int chordIndex) { chord = chordIndex; }

        void run() override
        {
            juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumInputChannels()), blockSize);
            juce::MidiBuffer midi;
            const double blockMs = 1000.0 * blockSize / sampleRate;
            double due = juce::Time::getMillisecondCounterHiRes();
            juce::int64 sample = 0;

            while (! threadShouldExit())
            {
                const auto& notes = progression[(size_t) chord.load()].notesHz;
                buffer.clear();

                for (int i = 0; i < blockSize; ++i, ++sample)
                {
                    const double t = (double) sample / sampleRate;
                    double s = 0.0;

                    for (auto f : notes)
                        for (int harmonic = 1; harmonic <= 4; ++harmonic)
                            s += std::sin (2.0 * juce::MathConstants<double>::pi * f * harmonic * t) / harmonic;

                    buffer.setSample (0, i, (float) (0.08 * s));
                    buffer.setSample (1, i, (float) (0.08 * s));
                }

                {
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
        juce::AudioPluginInstance& plugin;
        std::atomic<int> chord { 0 };
    };

    //==============================================================================
    juce::Image captureScreen (juce::Rectangle<int> area)
    {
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

    bool isReadoutOrange (juce::Colour c)
    {
        return c.getRed() > 180 && c.getGreen() > 90 && c.getGreen() < 200 && c.getBlue() < 90;
    }

    bool isLampColour (juce::Colour c)
    {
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
        return total / area.getWidth() / area.getHeight();
    }
}

namespace editorcapture
{
void playWithEditorOpen (const juce::String& path, const juce::File& folder, hostchecks::Tally& tally)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        tally.expect (false, "an X display to open the editor on: run under xvfb-run");
        return;
    }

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
    window->setContentNonOwned (editor, true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);

    folder.createDirectory();
    std::vector<juce::Image> captures;

    {
        AudioFeeder feeder (instance);
        feeder.startThread();

        for (size_t i = 0; i < progression.size(); ++i)
        {
            std::printf ("Playing %s\n", progression[i].name);
            std::fflush (stdout);
            feeder.play ((int) i);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (captureAfterMilliseconds);

            const auto shot = captureScreen (window->getScreenBounds());
            const auto file = folder.getChildFile (juce::String ((int) i + 1) + "-" + progression[i].name + ".png");
            const bool saved = shot.isValid() && savePng (shot, file);
            tally.expect (saved, "screenshot " + file.getFullPathName());

            if (saved)
                std::printf ("  screenshot: %s\n", file.getFullPathName().toRawUTF8());

            captures.push_back (shot);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (chordMilliseconds - captureAfterMilliseconds);
        }
    }

    const auto editorArea = editor->getScreenBounds() - window->getScreenPosition();

    window->clearContentComponent();
    delete editor;
    window.reset();
    instance.releaseResources();

    for (size_t i = 0; i < captures.size(); ++i)
    {
        const auto& shot = captures[i];
        if (! shot.isValid())
            continue;

        const auto name = juce::String (progression[i].name);
        const auto at = [&] (juce::Rectangle<int> r) { return r + editorArea.getPosition(); };

        tally.expect (countPixels (shot, at (chordArea), isReadoutOrange) >= 40, name + ": a chord name in the large read-out");
        tally.expect (countPixels (shot, at (secondArea), isReadoutOrange) >= 10
                        && countPixels (shot, at (thirdArea), isReadoutOrange) >= 10,
                      name + ": the two runners-up in the small read-outs");
        tally.expect (countPixels (shot, at (meterArea), isLampColour) >= 20, name + ": lit meter lamps");

        for (size_t j = 0; j < i; ++j)
            if (captures[j].isValid())
                tally.expect (meanDifference (shot, captures[j], at (chordArea)) >= 1.0,
                              name + ": a read-out that differs from " + progression[j].name + "'s");
    }
}
}
