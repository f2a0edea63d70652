/*
 * Draws a 300 by 300 white picture with a message naming the plug-in, and shows it in a splash
 * window that deletes itself, so callers keep no pointer.
 */
#include "UpdateNotice.h"

#include <juce_gui_extra/juce_gui_extra.h>

juce::Image createUpdateNoticePicture (const juce::String& pluginName)
{
    juce::Image picture (juce::Image::RGB, 300, 300, true);
    juce::Graphics g (picture);

    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.setFont (18.0f);
    // The message wraps onto at most three lines, centred within the whole picture.
    g.drawFittedText ("An update for " + pluginName + " is available! Please log in at the VEXA website to obtain it.",
                      picture.getBounds(), juce::Justification::centred, 3, 0.0f);

    return picture;
}

void showUpdateNotice (const juce::String& pluginName)
{
    auto* notice = new juce::SplashScreen ("Info", createUpdateNoticePicture (pluginName), false);
    notice->deleteAfterDelay (juce::RelativeTime::seconds (8), true);
}
