#include "VelmoraEditor.h"
#include "VelmoraFilter.h"

VelmoraEditor::VelmoraEditor (VelmoraFilter& owner)
    : juce::AudioProcessorEditor (&owner), processor (owner)
{
    setSize (400, 566);
}

VelmoraEditor::~VelmoraEditor() = default;

void VelmoraEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.drawFittedText ("Velmora", getLocalBounds(), juce::Justification::centred, 1);
}
