/*
 * Loads the plug-in, plays audio through it, opens its editor in a desktop window, captures the
 * screen area the editor covers and checks the editor's size. It also checks that the editor drew
 * more than one colour and hides the window's background. playChord drives processBlock with a
 * three-sine signal and advances the caller's sample counter, so the wave continues across calls;
 * checkEditor calls it before and while the editor is open. distinctColours and a background-pixel
 * count judge the captured image, and each result goes to the caller's Tally.
 */
#include "EditorCheck.h"
#include "HostedPlugin.h"
#include "ScreenCapture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace hostchecks
{
namespace
{
// A C major chord, so that the editor has something to name.
void playChord (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer, juce::int64& sample, double rate)
{
    // The chord travels as audio only; this MIDI buffer stays empty.
    juce::MidiBuffer midi;
    // sample advances with i, so after a 480-sample block the caller's counter is 480 further on
    // and the next call continues the sine without a jump.
    for (int i = 0; i < buffer.getNumSamples(); ++i, ++sample)
    {
        const double t = (double) sample / rate;
        double v = 0.0;
        for (double hz : { 261.63, 329.63, 392.00 })
            v += std::sin (juce::MathConstants<double>::twoPi * hz * t);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample (c, i, (float) (0.1 * v));
    }
    instance.processBlock (buffer, midi);
}

int distinctColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    // Every second pixel in each direction, a quarter of them, is enough to tell one colour from
    // many.
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}
}

void checkEditor (const juce::String& path, const juce::File& screenshot, Tally& tally)
{
    std::printf ("Opening the editor of %s\n", path.toRawUTF8());
    const double rate = 48000.0;
    const int blockSize = 480;
    auto plugin = hosted::load (path, rate, blockSize);
    auto& instance = *plugin.instance;
    instance.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::int64 sample = 0;
    // 100 blocks of 480 samples at 48 kHz is one second of audio before the editor exists.
    for (int b = 0; b < 100; ++b)
        playChord (instance, buffer, sample, rate);

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
    tally.expect (editor != nullptr, "the plug-in opens an editor");
    if (editor == nullptr)
        return;

    tally.expect (editor->getWidth() == 400 && editor->getHeight() == 566,
                  "the editor is 400 by 566, got " + juce::String (editor->getWidth()) + " by " + juce::String (editor->getHeight()));

    const auto windowColour = juce::Colour (0xff204060);
    juce::DocumentWindow window ("Velmora", windowColour, 0);
    window.setUsingNativeTitleBar (false);
    // The editor stays owned by the unique_ptr, so the window must let go of it before
    // editor.reset() at the end; true sizes the window to the editor.
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (20, 20);
    window.setVisible (true);

    // Ten times the editor's refresh period, with audio going on as in a host.
    for (int tick = 0; tick < 20; ++tick)
    {
        // Each tick runs the message loop for 100 ms and then plays 10 blocks, 100 ms of audio, so
        // 20 ticks cover two seconds.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        for (int b = 0; b < 10; ++b)
            playChord (instance, buffer, sample, rate);
    }

    const auto area = editor->getScreenBounds();
    const auto image = captureScreenArea (area);
    tally.expect (image.isValid(), "the screen can be read where the editor sits");

    if (image.isValid())
    {
        screenshot.getParentDirectory().createDirectory();
        // Deleted first, since a JUCE FileOutputStream appends to a file that already exists.
        screenshot.deleteFile();
        juce::FileOutputStream out (screenshot);
        tally.expect (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out),
                      "screenshot saved to " + screenshot.getFullPathName());
        std::printf ("Screenshot: %s\n", screenshot.getFullPathName().toRawUTF8());

        // Counts pixels that exactly match the window's colour; a 400 by 566 capture passes with
        // at most 22639 of them, under a tenth of 226400.
        int background = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                background += image.getPixelAt (x, y) == windowColour ? 1 : 0;

        const int colours = distinctColours (image);
        tally.expect (colours > 1, "the editor drew something, got " + juce::String (colours) + " colour(s)");
        tally.expect (background < image.getWidth() * image.getHeight() / 10,
                      "the editor covers its area, " + juce::String (background) + " pixels show the window behind");
    }

    // The window lets go of the editor, is hidden, then the editor is destroyed, and only then are
    // the processor's resources released.
    window.clearContentComponent();
    window.setVisible (false);
    editor.reset();
    instance.releaseResources();
}
}
