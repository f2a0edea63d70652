#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The picture the update notice shows: a short message naming the plug-in, black on white. */
juce::Image createUpdateNoticePicture (const juce::String& pluginName);

/** Opens a notice window that owns itself: it closes after 8 seconds or at the next mouse click. */
void showUpdateNotice (const juce::String& pluginName);
