#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loading a built plug-in file the way a host does, and handing it state in the host's own
    container format (so that test blobs reach the plug-in's state code unchanged). */
namespace hosted
{
struct Loaded
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

juce::AudioPluginFormatManager& formats();

/** Loads the first plug-in in the file; throws std::runtime_error with the host's message. */
Loaded load (const juce::String& path, double sampleRate = 48000.0, int blockSize = 512);

bool isVst3 (const juce::PluginDescription& d);

/** Wraps the plug-in's own state blob in the container the hosting format expects. */
juce::MemoryBlock wrapPluginState (juce::AudioPluginInstance& instance, const juce::PluginDescription& d,
                                   const juce::MemoryBlock& pluginBlob);

/** Feeds one block and reports whether every output sample equals its input bit for bit. */
bool passesBlockUnchanged (juce::AudioPluginInstance& instance, int numChannels, int numSamples, juce::Random& random);
}
