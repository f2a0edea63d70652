#include "VelmoraEditor.h"
#include "VelmoraFilter.h"
#include "BinaryData.h"

#include <cmath>

namespace
{
    // A NaN handed to a slider never equals its last value, so the slider would notify itself
    // for ever, spinning the message thread; a knob skips it and stays where it is.
    void setKnobFromProcessor (juce::Slider& knob, float value)
    {
        if (! std::isnan (value))
            knob.setValue (value, juce::sendNotificationAsync);
    }

    // For the same reason a level that is not a number lights no lamp.
    double meterValueOf (float level)
    {
        return std::isnan (level) ? 0.0 : (double) level;
    }

    const juce::Colour readoutColour (0xFFFFA500);
    const juce::Colour versionColour (0xFF808080);
    const juce::String belowGateText ("--");
}

VelmoraEditor::VelmoraEditor (VelmoraFilter& owner)
    : juce::AudioProcessorEditor (owner),
      ownerFilter (&owner)
{
    // A third of the background picture, which is drawn scaled onto the whole window.
    setSize (400, 566);

    vuSlider = std::make_unique<juce::Slider> ("VUSlider");
    addAndMakeVisible (*vuSlider);
    vuSlider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    vuSlider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    vuSlider->setRange (0.0, 1.0, 0.001);
    vuSlider->setEnabled (false);
    vuSlider->setBounds (160, 77, 102, 17);
    vuSlider->setValue (meterValueOf (ownerFilter->inputLevel));
    vuSlider->getProperties().set ("VUmeter", true);

    tuningSlider = std::make_unique<TuningSlider> ("tuningSlider");
    tuningSlider->setTooltip ("Tuning");
    addAndMakeVisible (*tuningSlider);
    styleKnob (*tuningSlider);
    tuningSlider->setRange (0.97, 1.03, 0.001);
    tuningSlider->setBounds (75, 230, 50, 60);
    tuningSlider->addListener (this);
    // Asynchronous on purpose: a processor value that differs once snapped to the knob's range
    // and steps is written back shortly after the window opens.
    setKnobFromProcessor (*tuningSlider, ownerFilter->getParameter (1));

    gateSlider = std::make_unique<juce::Slider> ("gateSlider");
    gateSlider->setTooltip ("Gate: the input level above which chords are named");
    addAndMakeVisible (*gateSlider);
    styleKnob (*gateSlider);
    gateSlider->setRange (0.0001, 1.0, 0.0001);
    gateSlider->setBounds (275, 230, 50, 60);
    gateSlider->addListener (this);
    setKnobFromProcessor (*gateSlider, ownerFilter->gateThreshold);

    setUpReadout (secondChordLabel, "Second:", { 270, 135, 80, 20 });
    setUpReadout (thirdChordLabel, "Third:", { 270, 190, 80, 20 });
    const juce::Font chordFont (45.0f, juce::Font::plain);
    setUpReadout (chordLabel, "Chord:", { 155, 125, 100, 80 }, &chordFont);

    // Set once every child above exists, so that all of them draw with it.
    setLookAndFeel (&editorLookAndFeel);

    versionLabel.setColour (juce::Label::textColourId, versionColour);
    versionLabel.setFont (juce::Font (11.0f, juce::Font::plain));
    versionLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (versionLabel);
    versionLabel.setText (juce::String ("v") + versionString, juce::dontSendNotification);
    versionLabel.setBounds (getWidth() - 150, getHeight() - 15, 50, 12);

    startTimer (100);

   #if VELMORA_UPDATE_NOTICE
    updateSplasher = std::make_unique<UpdateSplasher> ("Velmora", versionString);
   #endif
}

VelmoraEditor::~VelmoraEditor()
{
    // No component may still refer to editorLookAndFeel when the members go.
    setLookAndFeel (nullptr);
}

void VelmoraEditor::styleKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 12);
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xFFFFFFFF));
}

void VelmoraEditor::setUpReadout (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                                  const juce::Font* font)
{
    label.setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
    label.setColour (juce::Label::textColourId, readoutColour);

    if (font != nullptr)
        label.setFont (*font);

    label.setJustificationType (juce::Justification::centred);
    // A long name is squeezed rather than cut short: "Bbmaj7" elided to "Bb..." would read as
    // another chord of the table.
    label.setMinimumHorizontalScale (0.3f);
    label.setBounds (bounds);
}

//==============================================================================
void VelmoraEditor::paint (juce::Graphics& g)
{
    const auto background = juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);

    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());

    // Recognition runs here rather than in the timer so that it follows what is actually shown.
    // A NaN level is not above the gate.
    if (ownerFilter->inputLevel.get() > ownerFilter->gateThreshold.get())
    {
        chordLabel.setText (ownerFilter->recogniseChord()[0], juce::dontSendNotification);
        secondChordLabel.setText (ownerFilter->recogniseChord()[1], juce::dontSendNotification);
        thirdChordLabel.setText (ownerFilter->recogniseChord()[2], juce::dontSendNotification);
    }
    else
    {
        chordLabel.setText (belowGateText, juce::dontSendNotification);
        secondChordLabel.setText (belowGateText, juce::dontSendNotification);
        thirdChordLabel.setText (belowGateText, juce::dontSendNotification);
    }
}

void VelmoraEditor::resized()
{
}

void VelmoraEditor::sliderValueChanged (juce::Slider* slider)
{
    // The host is not told of the tuning change: it is the processor's own setParameter.
    if (slider == tuningSlider.get())
        ownerFilter->setParameter (1, (float) tuningSlider->getValue());

    if (slider == gateSlider.get())
        ownerFilter->gateThreshold = (float) gateSlider->getValue();
}

void VelmoraEditor::timerCallback()
{
    vuSlider->setValue (meterValueOf (ownerFilter->inputLevel), juce::dontSendNotification);

    // The label is not opaque, so this repaints the editor behind it, and paint() refreshes all
    // three read-outs.
    chordLabel.repaint();
}
