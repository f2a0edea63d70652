/*
 * Runs the host-side checks on a built plug-in file: identity, bit-exact passthrough across sample
 * rates, channel counts and block sizes, parameter round trips through saved state, hostile state
 * blobs, and a real-time chord progression. Each check loads its own instance through hosted::load
 * and reports every outcome to a Tally, which counts passes and prints failures as they happen.
 * The hostile-state check builds raw blobs with pluginBlob and passes them through
 * hosted::wrapPluginState, so they arrive in the host's container. checkPlugin runs four checks in
 * a fixed order; playProgression is called on its own.
 */
#include "HostChecks.h"
#include "HostedPlugin.h"

#include <limits>
#include <thread>

namespace hostchecks
{
// Passes are only counted; a failure prints its message and flushes stdout at once, so the line is
// out even if the process dies in a later check.
void Tally::expect (bool condition, const juce::String& what)
{
    if (condition)
    {
        ++passed;
        return;
    }

    ++failed;
    std::printf ("FAILED: %s\n", what.toRawUTF8());
    std::fflush (stdout);
}

namespace
{
// Only the first seven parameters are read or set; an eighth, such as the bypass a VST3 wrapper
// adds, is left alone.
const int numParameters = 7;
// Set by setDistinctValues and expected back index by index by the round-trip and hostile-state
// checks.
const float distinctValues[numParameters] = { 0.35f, 0.97f, 1.0f, 0.125f, 0.75f, 0.5f, 1.0f };

std::vector<float> parameterValues (juce::AudioPluginInstance& p)
{
    std::vector<float> values;
    auto& parameters = p.getParameters();
    // Stops at seven even when the instance has more, so a VST3 instance with its added bypass
    // still yields a seven-element vector to compare.
    for (int i = 0; i < parameters.size() && i < numParameters; ++i)
        values.push_back (parameters[i]->getValue());
    return values;
}

void setDistinctValues (juce::AudioPluginInstance& p)
{
    auto& parameters = p.getParameters();
    for (int i = 0; i < parameters.size() && i < numParameters; ++i)
        parameters[i]->setValueNotifyingHost (distinctValues[i]);
}

juce::String describe (const std::vector<float>& values)
{
    juce::StringArray texts;
    for (auto v : values)
        texts.add (juce::String (v));
    return "{" + texts.joinIntoString (", ") + "}";
}

void checkIdentity (const hosted::Loaded& plugin, Tally& tally)
{
    auto& d = plugin.description;
    // Several expectations differ by format, so the format is read once here.
    const bool vst3 = hosted::isVst3 (d);
    tally.expect (plugin.instance->getName() == "Velmora", "name is Velmora, got " + plugin.instance->getName());
    tally.expect (d.manufacturerName == "VEXA", "manufacturer is VEXA, got " + d.manufacturerName);
    // VST2 carries the version as the number 0x10208, which JUCE prints with four parts.
    tally.expect (d.version == (vst3 ? "1.2.8" : "1.2.8.0"), "version is 1.2.8, got " + d.version);
    tally.expect (! d.isInstrument, "is an effect, not an instrument");
    tally.expect (d.numInputChannels == 2 && d.numOutputChannels == 2,
                  "two inputs and two outputs by default, got " + juce::String (d.numInputChannels) + "/" + juce::String (d.numOutputChannels));

    if (vst3)
        tally.expect (d.category.contains ("Fx"), "VST3 sub-category Fx, got " + d.category);
    else
        tally.expect (d.uniqueId == 0x566C6D72, "VST2 unique id is 'Vlmr', got " + juce::String::toHexString (d.uniqueId));

    tally.expect (plugin.instance->hasEditor(), "has an editor");
    tally.expect (! plugin.instance->acceptsMidi() && ! plugin.instance->producesMidi(), "takes and makes no MIDI");
    // JUCE's VST3 wrapper adds a bypass parameter of its own after the plug-in's seven.
    auto& parameters = plugin.instance->getParameters();
    // Eight parameters are accepted only under VST3 and only when the last is named Bypass;
    // getName (64) caps the name at 64 characters.
    const bool addedBypass = vst3 && parameters.size() == numParameters + 1
                              && parameters.getLast()->getName (64) == "Bypass";
    tally.expect (parameters.size() == numParameters || addedBypass,
                  "seven parameters, got " + juce::String (parameters.size()));
}

void checkAudioPassesUnchanged (const juce::String& path, Tally& tally)
{
    // A fixed seed feeds the same noise on every run, so a failure repeats.
    juce::Random random (42);

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int channels : { 2, 1 })
        {
            // A fresh instance per rate and channel count, prepared for at most 1024 samples,
            // which every block size below stays within.
            auto plugin = hosted::load (path, rate, 1024);
            auto& instance = *plugin.instance;
            const auto set = channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            // A refused layout is recorded as a failure, and the audio check still goes ahead with
            // that channel count.
            tally.expect (instance.setBusesLayout (layout), juce::String (channels) + "-channel layout accepted");
            instance.prepareToPlay (rate, 1024);

            bool unchanged = true;
            // Odd, prime and power-of-two sizes in mixed order, four blocks each: 28 blocks for
            // each of the six rate and channel configurations.
            for (int blockSize : { 1, 31, 441, 512, 1023, 64, 7 })
                for (int block = 0; block < 4; ++block)
                    unchanged = unchanged && hosted::passesBlockUnchanged (instance, channels, blockSize, random);

            tally.expect (unchanged, "audio passes bit for bit at " + juce::String (rate) + " Hz, " + juce::String (channels) + " channel(s)");
            instance.releaseResources();
        }
    }
}

void checkParametersRoundTrip (const juce::String& path, Tally& tally)
{
    auto plugin = hosted::load (path);
    auto& instance = *plugin.instance;
    setDistinctValues (instance);

    const auto values = parameterValues (instance);
    const std::vector<float> expected (std::begin (distinctValues), std::end (distinctValues));
    // Exact float equality: each value must come back bit for bit.
    tally.expect (values == expected, "parameters read back what was set: " + describe (values));

    juce::MemoryBlock state;
    instance.getStateInformation (state);

    // A second instance never saw the set values, so only the saved state can give them to it; its
    // defaults are read beforehand only for the failure message.
    auto fresh = hosted::load (path);
    const auto defaults = parameterValues (*fresh.instance);
    fresh.instance->setStateInformation (state.getData(), (int) state.getSize());
    tally.expect (parameterValues (*fresh.instance) == expected,
                  "a new instance restores every value from saved state: " + describe (parameterValues (*fresh.instance))
                      + " (defaults were " + describe (defaults) + ")");
}

// Lays out a 32-bit magic, a 32-bit length, the UTF-8 text and a zero byte, both integers
// little-endian as MemoryOutputStream writes them; "plain words" gives 4 + 4 + 11 + 1 = 20 bytes.
// An explicit length lets a case state a length that does not match the text.
juce::MemoryBlock pluginBlob (const juce::String& text, juce::uint32 magic = 0x21324356, int length = -1)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) magic);
    out.writeInt (length >= 0 ? length : (int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return block;
}

void checkHostileState (const juce::String& path, Tally& tally)
{
    // Ten megabytes of '<' with no magic or length in front, handed over as they are.
    juce::MemoryBlock tenMegabytes (10 * 1024 * 1024);
    tenMegabytes.fillWith ('<');
    std::string deep;
    // 100000 nested openings that are never closed: 300000 characters.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", {} },
        { "8 bytes", juce::MemoryBlock ("VC2!\x05\0\0\0", 8) },
        { "wrong magic", pluginBlob ("<MYPLUGINSETTINGS a=\"9\"/>", 0x11111111) },
        { "length 0", pluginBlob ("<MYPLUGINSETTINGS a=\"9\"/>", 0x21324356, 0) },
        { "length beyond the data", pluginBlob ("<OTHER a=\"9\"/>", 0x21324356, 1 << 30) },
        { "not XML", pluginBlob ("plain words") },
        { "another root tag", pluginBlob ("<OTHER a=\"9\" b=\"9\"/>") },
        { "ten megabytes", tenMegabytes },
        { "deep nesting", pluginBlob ("<MYPLUGINSETTINGS a=\"9\">" + juce::String (deep) + "</MYPLUGINSETTINGS>") },
        { "entities", pluginBlob ("<!DOCTYPE x [<!ENTITY e \"&e;&e;\">]><MYPLUGINSETTINGS a=\"&e;\"/>") },
    };

    auto plugin = hosted::load (path);
    auto& instance = *plugin.instance;
    setDistinctValues (instance);
    // Taken once before the loop, so each case is compared with the set values rather than with
    // the previous case's outcome.
    const auto before = parameterValues (instance);

    for (auto& [what, blob] : cases)
    {
        // Each blob goes inside the host format's container, so the format's own state code
        // accepts it and hands the blob itself on to the plug-in.
        const auto wrapped = hosted::wrapPluginState (instance, plugin.description, blob);
        instance.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
        tally.expect (parameterValues (instance) == before, juce::String ("hostile state changes nothing: ") + what
                                                                + " gave " + describe (parameterValues (instance)));
    }

    // Numbers that are not numbers read as 0, as any missing attribute does.
    const auto wrapped = hosted::wrapPluginState (instance, plugin.description,
                                                  pluginBlob ("<MYPLUGINSETTINGS a=\"x\" b=\"0.5\" c=\"\" d=\"1\"/>"));
    instance.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    // As expected here, the first four attributes land on parameters 0 to 3 in order whatever
    // their names, and the three not given read 0.
    tally.expect (parameterValues (instance) == std::vector<float> { 0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f },
                  "attributes are read by position, text that is no number as 0: " + describe (parameterValues (instance)));

    // Exponents too long for JUCE's own reader read as the infinity or zero they stand for; a VST3
    // host holds parameter values within 0..1.
    const auto hugeExponents = hosted::wrapPluginState (instance, plugin.description, pluginBlob (
        "<MYPLUGINSETTINGS dampgng=\"1666666666E66666666666666666666666666666666666666666666666666669944444N4u4444444N4444444449.0\""
        " b=\"1e-99999999999\" c=\"1E99999999999\" d=\"0.5\"/>"));
    instance.setStateInformation (hugeExponents.getData(), (int) hugeExponents.getSize());
    // The expected first value depends on the format: 1.0 under VST3, infinity under VST2.
    const auto damping = hosted::isVst3 (plugin.description) ? 1.0f : std::numeric_limits<float>::infinity();
    tally.expect (parameterValues (instance) == std::vector<float> { damping, 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f },
                  "a huge exponent reads as infinity, a huge negative one as 0: " + describe (parameterValues (instance)));
}
}

void checkPlugin (const juce::String& path, Tally& tally)
{
    std::printf ("Checking %s\n", path.toRawUTF8());
    // The temporary Loaded lives until the end of this statement, so the instance is released
    // before the next check loads its own.
    checkIdentity (hosted::load (path), tally);
    checkAudioPassesUnchanged (path, tally);
    checkParametersRoundTrip (path, tally);
    checkHostileState (path, tally);
}

void playProgression (const juce::String& path, double secondsPerChord, Tally& tally)
{
    // The same 48 kHz and 480-sample blocks as the editor check: each block is 10 ms.
    const double rate = 48000.0;
    const int blockSize = 480;
    auto plugin = hosted::load (path, rate, blockSize);
    auto& instance = *plugin.instance;
    instance.prepareToPlay (rate, blockSize);

    struct Chord { const char* name; double hz[3]; };
    const Chord progression[] = {
        { "C",  { 261.63, 329.63, 392.00 } },
        { "Am", { 220.00, 261.63, 329.63 } },
        { "F",  { 174.61, 220.00, 261.63 } },
        { "G",  { 196.00, 246.94, 293.66 } },
    };

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::int64 sample = 0;
    bool unchanged = true;

    for (auto& chord : progression)
    {
        std::printf ("Playing %s\n", chord.name);
        std::fflush (stdout);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        // The block count is truncated: 2 seconds per chord gives 2 × 48000 / 480 = 200 blocks,
        // while 0.005 seconds gives 0 and plays nothing.
        const auto blocks = (int) (secondsPerChord * rate / blockSize);

        // sample moves by a whole block after each one, so the wave continues across blocks and
        // chords.
        for (int b = 0; b < blocks; ++b, sample += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const double t = (double) (sample + i) / rate;
                double v = 0.0;
                for (double hz : chord.hz)  // a few harmonics make it sound like an instrument
                    for (int h = 1; h <= 3; ++h)
                        v += std::sin (juce::MathConstants<double>::twoPi * hz * h * t) / (h * h);
                // The peak stays below 0.12 × 3 × (1 + 1/4 + 1/9), about 0.49.
                buffer.setSample (0, i, (float) (0.12 * v));
                buffer.setSample (1, i, (float) (0.12 * v));
            }

            // A copy taken before processing, compared bit for bit afterwards.
            const juce::AudioBuffer<float> original (buffer);
            instance.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                unchanged = unchanged && std::memcmp (buffer.getReadPointer (c), original.getReadPointer (c), sizeof (float) * blockSize) == 0;

            // Real time: the next block is due when the audio so far would have been heard.
            const auto due = start + 1000.0 * (b + 1) * blockSize / rate;
            // Due times count from the chord's own start, so a late block shortens the next wait
            // instead of pushing every later block back; block 9 is due 100 ms after the start.
            const auto wait = due - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0)
                std::this_thread::sleep_for (std::chrono::microseconds ((juce::int64) (wait * 1000.0)));
        }
    }

    tally.expect (unchanged, "the progression passed through the plug-in unchanged");
    instance.releaseResources();
}
}
