// Prints what the editor costs: opening it (with and without decoding its pictures), one
// repaint cycle of its timer, and the share of a core it takes while open. Run it under a display
// (xvfb-run) to measure the open window as well.

#include <juce_gui_basics/juce_gui_basics.h>
#include "VelmoraEditor.h"
#include "VelmoraFilter.h"
#include "CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include <X11/Xlib.h>

namespace
{
    double nowUs()
    {
        return juce::Time::getMillisecondCounterHiRes() * 1000.0;
    }

    double cpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    // A C major triad at the resonators' own frequencies, so that the read-outs name a chord.
    void playChord (VelmoraFilter& filter)
    {
        constexpr double sampleRate = 44100.0;
        constexpr int blockSize = 512;
        const double notes[] = { 130.81, 164.81, 196.0 };

        filter.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < (int) sampleRate; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                double s = 0.0;
                for (auto f : notes)
                    s += std::sin (2.0 * juce::MathConstants<double>::pi * f * (start + i) / sampleRate);

                buffer.setSample (0, i, (float) (0.1 * s));
                buffer.setSample (1, i, (float) (0.1 * s));
            }

            filter.processBlock (buffer, midi);
        }
    }

    std::unique_ptr<VelmoraEditor> openEditor (VelmoraFilter& filter)
    {
        return std::unique_ptr<VelmoraEditor> (static_cast<VelmoraEditor*> (filter.createEditor()));
    }

    void paintWhole (VelmoraEditor& editor, juce::Image& canvas)
    {
        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, false);
    }

    // What the window repaints after one tick: the chord read-out and, when the level moved, the meter.
    void repaintCycle (VelmoraEditor& editor, juce::Image& canvas)
    {
        editor.timerCallback();

        juce::RectangleList<int> dirty (editor.chordLabel.getBounds());
        dirty.add (editor.vuSlider->getBounds());

        juce::Graphics g (canvas);
        g.reduceClipRegion (dirty);
        editor.paintEntireComponent (g, false);
    }

    class LevelWobbler : public juce::Timer
    {
    public:
        explicit LevelWobbler (VelmoraFilter& f) : filter (f) { startTimer (37); }
        void timerCallback() override   { filter.inputLevel = (++ticks % 2 == 0) ? 0.3f : 0.05f; }

    private:
        VelmoraFilter& filter;
        int ticks = 0;
    };

    class StopLoop : public juce::Timer
    {
    public:
        explicit StopLoop (int ms)      { startTimer (ms); }
        void timerCallback() override   { stopTimer(); juce::MessageManager::getInstance()->stopDispatchLoop(); }
    };
}

int main (int argc, char* argv[])
{
    const char* const usage =
        "usage: velmora_editor_benchmark\n"
        "\n"
        "Prints what the editor costs: opening it (with and without decoding its pictures), one\n"
        "repaint cycle of its timer and one chord recognition, and, on an X display (run it under\n"
        "xvfb-run), the share of a core its open window takes over 5 seconds.\n"
        "\n"
        "  -h, --help   print this and stop\n";

    if (const auto status = commandline::check (argc, argv, "velmora_editor_benchmark", usage, 0, 0); status >= 0)
        return status;

    // Without a window manager (bare Xvfb) JUCE's window setup asks for atoms that are missing;
    // the default X error handler would end the process for that.
    XInitThreads();
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    juce::ScopedJuceInitialiser_GUI gui;
    VelmoraFilter filter;
    playChord (filter);

    juce::Image canvas (juce::Image::ARGB, 400, 566, true, juce::SoftwareImageType());

    // First open in this process: the pictures are decoded on the first paint.
    {
        const double start = nowUs();
        auto editor = openEditor (filter);
        paintWhole (*editor, canvas);
        std::printf ("open editor, first time (pictures decoded):  %10.1f ms\n", (nowUs() - start) / 1000.0);
    }

    std::vector<double> reopen;
    for (int i = 0; i < 20; ++i)
    {
        const double start = nowUs();
        auto editor = openEditor (filter);
        paintWhole (*editor, canvas);
        reopen.push_back (nowUs() - start);
    }
    std::printf ("open editor again (pictures cached), median: %10.1f ms\n", median (reopen) / 1000.0);

    juce::ImageCache::releaseUnusedImages();
    {
        const double start = nowUs();
        auto editor = openEditor (filter);
        paintWhole (*editor, canvas);
        std::printf ("open editor after the cache dropped them:    %10.1f ms\n", (nowUs() - start) / 1000.0);
    }

    auto editor = openEditor (filter);
    paintWhole (*editor, canvas);

    std::vector<double> cycles;
    for (int i = 0; i < 300; ++i)
    {
        filter.inputLevel = (i % 2 == 0) ? 0.3f : 0.05f;
        const double start = nowUs();
        repaintCycle (*editor, canvas);
        cycles.push_back (nowUs() - start);
    }

    const double cycleUs = median (cycles);
    std::printf ("one repaint cycle (meter + read-outs, 3 recognitions), median: %8.1f us\n", cycleUs);
    std::printf ("  -> share of one core at 10 repaints a second:   %8.3f %%\n", cycleUs * 10.0 / 1e6 * 100.0);

    std::vector<double> recognitions;
    for (int i = 0; i < 300; ++i)
    {
        const double start = nowUs();
        (void) filter.recogniseChord();
        recognitions.push_back (nowUs() - start);
    }
    std::printf ("  of which one recognition, median:                %8.1f us\n", median (recognitions));

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        std::printf ("open window: no display (run under xvfb-run to measure it)\n");
        return 0;
    }

    // The window on screen, driven by its own timer, with the level moving so the meter redraws.
    constexpr int seconds = 5;
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    LevelWobbler wobbler (filter);
    StopLoop stop (seconds * 1000);

    const double cpuStart = cpuSeconds();
    juce::MessageManager::getInstance()->runDispatchLoop();
    const double cpu = cpuSeconds() - cpuStart;

    std::printf ("open window, %d s on screen: %.3f s of CPU -> %.2f %% of one core (X server not counted)\n",
                 seconds, cpu, cpu / seconds * 100.0);

    editor->removeFromDesktop();
    return 0;
}
