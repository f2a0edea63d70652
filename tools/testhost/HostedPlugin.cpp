/*
 * Hosts a built plug-in file through JUCE's format manager and builds the state containers a host
 * would hand back to it. load asks each registered format whether the file is its kind and
 * instantiates the first description found. wrapPluginState puts a raw blob inside the VST3 XML
 * container or, for VST2, behind the bank header the instance writes itself. passesBlockUnchanged
 * feeds one block of noise and compares the result bit for bit.
 */
#include "HostedPlugin.h"

#include <stdexcept>

namespace hosted
{
juce::AudioPluginFormatManager& formats()
{
    // One manager for the whole process, filled on first use; VST3 is added before VST2, so load
    // tries VST3 first.
    static juce::AudioPluginFormatManager manager;

    if (manager.getNumFormats() == 0)
    {
        manager.addFormat (new juce::VST3PluginFormat());
        manager.addFormat (new juce::VSTPluginFormat());
    }

    return manager;
}

bool isVst3 (const juce::PluginDescription& d)
{
    return d.pluginFormatName == "VST3";
}

Loaded load (const juce::String& path, double sampleRate, int blockSize)
{
    // Relative paths resolve against the working directory; absolute ones stand as given.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);

    for (auto* format : formats().getFormats())
    {
        if (! format->fileMightContainThisPluginType (file.getFullPathName()))
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, file.getFullPathName());

        if (found.isEmpty())
            continue;

        juce::String error;
        auto instance = formats().createPluginInstance (*found[0], sampleRate, blockSize, error);

        // A format that recognised the file but could not instantiate it ends the search with an
        // error rather than passing to the next format.
        if (instance == nullptr)
            throw std::runtime_error (("could not instantiate " + path + ": " + error).toStdString());

        return { *found[0], std::move (instance) };
    }

    throw std::runtime_error (("no plug-in found in " + path).toStdString());
}

namespace
{
void writeBigEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    // Most significant byte first: 0x0000009C is written as 00 00 00 9C.
    const juce::uint8 bytes[4] = { (juce::uint8) (value >> 24), (juce::uint8) (value >> 16), (juce::uint8) (value >> 8), (juce::uint8) value };
    block.copyFrom (bytes, (int) offset, 4);
}
}

juce::MemoryBlock wrapPluginState (juce::AudioPluginInstance& instance, const juce::PluginDescription& d,
                                   const juce::MemoryBlock& pluginBlob)
{
    if (isVst3 (d))
    {
        // The component's state stream is the plug-in's blob as it stands.
        juce::XmlElement state ("VST3PluginState");
        // The blob becomes the base64 text of IComponent, and copyXmlToBinary adds JUCE's own
        // binary header around the XML.
        state.createNewChildElement ("IComponent")->addTextElement (pluginBlob.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (state, wrapped);
        return wrapped;
    }

    // A VST2 bank file with an opaque chunk: reuse the header the plug-in writes itself
    // (magic, ids, version), then put the test blob in as the chunk.
    juce::MemoryBlock bank;
    instance.getStateInformation (bank);
    // The header ends with the chunk's size field, its last four bytes, so the test blob starts
    // right after it.
    constexpr size_t chunkHeaderSize = 160;

    // Bytes 8 to 11 must read FBCh; a bank shorter than the header or without that marker cannot
    // be reused, and an exception is thrown.
    if (bank.getSize() < chunkHeaderSize || std::memcmp (static_cast<char*> (bank.getData()) + 8, "FBCh", 4) != 0)
        throw std::runtime_error ("the VST2 plug-in does not save its state as a chunk");

    juce::MemoryBlock wrapped (bank.getData(), chunkHeaderSize);
    // The byte count after the first 8 bytes: for a 20-byte blob, 160 − 8 + 20 = 172.
    writeBigEndian (wrapped, 4, (juce::uint32) (chunkHeaderSize - 8 + pluginBlob.getSize()));
    // The chunk size in the header's last four bytes: 20 for the same blob.
    writeBigEndian (wrapped, chunkHeaderSize - 4, (juce::uint32) pluginBlob.getSize());
    wrapped.append (pluginBlob.getData(), pluginBlob.getSize());
    return wrapped;
}

bool passesBlockUnchanged (juce::AudioPluginInstance& instance, int numChannels, int numSamples, juce::Random& random)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    const juce::AudioBuffer<float> original (buffer);
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);

    for (int c = 0; c < numChannels; ++c)
        if (std::memcmp (buffer.getReadPointer (c), original.getReadPointer (c), sizeof (float) * (size_t) numSamples) != 0)
            return false;

    return true;
}
}
