#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "ChordTemplate.h"
#include "NoteFilter.h"
#include "RelaxedAtomic.h"

/** The plug-in's audio processor: passes audio through unchanged while it follows the input level
    and drives a bank of 72 resonators, and names the chord that the resonators hear.

    Threads: processBlock runs on the audio thread; recogniseChord and the editor's accesses on the
    message thread; setParameter/getParameter on any host thread. The resonator array's critical
    section is taken for each element fetch and nothing else; every other field shared between
    threads is a relaxed atomic. */
class VelmoraFilter : public juce::AudioProcessor,
                      public juce::ChangeBroadcaster
{
public:
    VelmoraFilter();
    ~VelmoraFilter() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The host sees seven index-based parameters with plain float values (no 0..1 range).
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    //==============================================================================
    /** Ranks the chord table against the resonators and returns the held chord's name followed
        by the names ranked second and third. Message thread only. */
    juce::StringArray recogniseChord();

    void setFilterDamping (float d);
    void setFilterFrequencyFactor (float f);
    float getNoteFilterEnergy (int index);

    float getInputLevel() const noexcept            { return inputLevel; }
    float getGateThreshold() const noexcept         { return gateThreshold; }
    void setGateThreshold (float newThreshold)      { gateThreshold = newThreshold; }

    /** The hold step of recogniseChord, with the clock reading (low 32 bits of milliseconds)
        passed in: promotes best to currentChord once it has stayed best for more than 250 ms. */
    void updateHeldChord (const ChordTemplate& best, juce::uint32 nowMs);

    static constexpr int numParameters = 7;

    //==============================================================================
    std::unique_ptr<juce::OwnedArray<NoteFilter, juce::CriticalSection>> noteFilters;
    RelaxedAtomic<float> inverseSampleRate { 0.0f };
    RelaxedAtomic<float> damping { 3.0f };
    RelaxedAtomic<float> tuning { 1.0f };
    RelaxedAtomic<float> inputLevel { 0.0f };
    RelaxedAtomic<float> gateThreshold { 0.0001f };
    RelaxedAtomic<bool> toggleA { false };
    std::unique_ptr<juce::OwnedArray<ChordTemplate>> chordTemplates;
    RelaxedAtomic<float> attack { 0.0f };
    RelaxedAtomic<float> release { 0.5f };
    RelaxedAtomic<float> attackCoefficient { 0.0f };
    RelaxedAtomic<float> releaseCoefficient { 0.0f };
    int holdTimeMs = 0;
    int lastRecognitionTimeMs = 0;
    ChordTemplate currentChord;
    ChordTemplate candidateChord;
    RelaxedAtomic<float> displayedValue { 0.0f };
    RelaxedAtomic<bool> toggleB { false };
    float lowPassX[7] = {};
    float lowPassY[7] = {};
    int decimationCounter = 0;
    float defaultParameterValues[numParameters] = {};

private:
    float lowPassSample (float s) noexcept;
    void stepResonators (float s) noexcept;
    void buildNoteFilters();
    void buildChordTemplates();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraFilter)
};
