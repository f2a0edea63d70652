#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VelmoraFilter;

/** The plug-in's window. */
class VelmoraEditor : public juce::AudioProcessorEditor
{
public:
    explicit VelmoraEditor (VelmoraFilter& owner);
    ~VelmoraEditor() override;

    void paint (juce::Graphics& g) override;

private:
    VelmoraFilter& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraEditor)
};
