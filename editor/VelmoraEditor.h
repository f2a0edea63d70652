#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "TuningSlider.h"
#include "VelmoraLookAndFeel.h"

#if VELMORA_UPDATE_NOTICE
 #include "UpdateSplasher.h"
#endif

class VelmoraFilter;

/** The plug-in's fixed-size window: the held chord and its two runners-up over the background
    picture, the tuning and gate knobs, and a six-lamp input meter. A 100 ms timer moves the meter
    and asks for the repaint in which the chords are recognised.

    Message thread only. The processor outlives its editor. */
class VelmoraEditor : public juce::AudioProcessorEditor,
                      public juce::Slider::Listener,
                      public juce::Timer
{
public:
    explicit VelmoraEditor (VelmoraFilter& owner);
    ~VelmoraEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void timerCallback() override;

    /** Shown as "v" + versionString; the update notice compares against the same string. */
    static constexpr const char* versionString = JucePlugin_VersionString;

    //==============================================================================
    // Children are destroyed in reverse order: the look-and-feel first, after the destructor has
    // detached it.
    std::unique_ptr<TuningSlider> tuningSlider;
    std::unique_ptr<juce::Slider> gateSlider;
    std::unique_ptr<juce::Slider> vuSlider;
    juce::Label secondChordLabel;
    juce::Label thirdChordLabel;
    juce::Label chordLabel;
    juce::Label versionLabel;
    VelmoraLookAndFeel editorLookAndFeel;
   #if VELMORA_UPDATE_NOTICE
    // Only the AAX build tells of other versions (one check at most per opening); it goes before
    // the look-and-feel.
    std::unique_ptr<UpdateSplasher> updateSplasher;
   #endif
    VelmoraFilter* ownerFilter;

private:
    void styleKnob (juce::Slider& knob);
    void setUpReadout (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                       const juce::Font* font = nullptr);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraEditor)
};
