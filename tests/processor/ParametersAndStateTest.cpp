/*
 * Tests the seven parameters of VelmoraFilter and its saved state. Parameters are set and read by
 * index, and setting damping, tuning, attack or release also updates the resonators or the
 * envelope coefficients. getStateInformation writes a little-endian magic number, a little-endian
 * text length, the XML text and a zero byte. setStateInformation reads the attributes back by
 * position and refuses any blob that fails its checks, changing no parameter and sending no change
 * message. The helpers forge such blobs with chosen magic numbers, length fields and raw bytes.
 */
#include <gtest/gtest.h>
#include "VelmoraFilter.h"
#include <optional>

namespace
{
// Reads the parameters in index order, the same order the saved attributes map to.
std::vector<float> parameters (VelmoraFilter& f)
{
    std::vector<float> values;
    for (int i = 0; i < 7; ++i)
        values.push_back (f.getParameter (i));
    return values;
}

// Mirrors the saved layout. magic can be any value, and length overrides the length field so a
// test can make it disagree with the text.
juce::MemoryBlock blobWithText (const juce::String& text, juce::uint32 magic = 0x21324356, std::optional<int> length = {})
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) magic);
    out.writeInt (length.value_or ((int) text.getNumBytesAsUTF8()));
    out << text;
    // The trailing zero byte ends the layout as getStateInformation writes it.
    out.writeByte (0);
    return block;
}

// One value per parameter, each different from its default, so a restore or a refusal shows in
// every slot.
const std::vector<float> changed { 5.0f, 1.02f, 1.0f, 0.25f, 0.75f, 0.5f, 1.0f };

void setAll (VelmoraFilter& f, const std::vector<float>& values)
{
    for (int i = 0; i < 7; ++i)
        f.setParameter (i, values[(size_t) i]);
}
}

TEST (Parameters, StartAtTheirDefaults)
{
    VelmoraFilter f;
    // Defaults by index; every name and text answer is an empty string.
    const std::vector<float> defaults { 3.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f };
    EXPECT_EQ (parameters (f), defaults);
    EXPECT_EQ (f.getNumParameters(), 7);

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (f.getParameterDefaultValue (i), defaults[(size_t) i]);
        EXPECT_EQ (f.getParameterName (i), "");
        EXPECT_EQ (f.getParameterText (i), "");
    }
}

TEST (Parameters, StoreValuesUnchangedAndActOnTheirTargets)
{
    struct Case { int index; float value; float readBack; };
    // Parameters 2 and 6 read back as switches: 0 stays 0, and any other value, whether NaN,
    // negative or tiny, reads as 1. The others keep the value as given with no clamping, such as
    // damping -1 or tuning 250.
    const Case cases[] = {
        { 0, 12.5f, 12.5f }, { 0, -1.0f, -1.0f }, { 1, 1.03f, 1.03f }, { 1, 250.0f, 250.0f },
        { 2, 0.5f, 1.0f }, { 2, 0.0f, 0.0f }, { 2, std::numeric_limits<float>::quiet_NaN(), 1.0f }, { 2, -3.0f, 1.0f },
        { 3, 1.0f, 1.0f }, { 4, 1.0f, 1.0f }, { 4, 7.0f, 7.0f }, { 5, 42.0f, 42.0f },
        { 6, 1e-30f, 1.0f }, { 6, 0.0f, 0.0f },
    };

    for (auto& c : cases)
    {
        VelmoraFilter f;
        f.setParameter (c.index, c.value);
        EXPECT_EQ (f.getParameter (c.index), c.readBack) << c.index << " <- " << c.value;
    }
}

TEST (Parameters, DampingAndTuningReachEveryResonator)
{
    VelmoraFilter f;
    f.setParameter (0, 4.5f);
    f.setParameter (1, 0.98f);

    for (auto* r : *f.noteFilters)
    {
        EXPECT_EQ ((float) r->damping, 4.5f);
        EXPECT_EQ ((float) r->frequencyFactor, 0.98f);
        // Stiffness is omega times the tuning factor squared times omega, in single precision and
        // in that order, so the expected value repeats the order to match bit for bit.
        EXPECT_EQ ((float) r->stiffness, (r->omega * (0.98f * 0.98f)) * r->omega);
    }
}

TEST (Parameters, AttackAndReleaseSetTheirCoefficients)
{
    struct Case { int index; float value; float expected; };
    const Case cases[] = {
        // Single precision throughout: -0.002f - 3.9f is not the float nearest -3.902.
        { 3, 1.0f, std::pow (10.0f, -0.002f - 3.9f) }, { 3, 0.0f, std::pow (10.0f, -0.002f) },
        { 4, 1.0f, std::pow (10.0f, -2.0f - 2.9f) },   { 4, 0.0f, 0.01f },
    };

    // Attack at 0 and 1 gives 10 to the -0.002 and to -0.002 - 3.9. Release at 0 and 1 gives 10 to
    // the -2 and to -2 - 2.9.
    for (auto& c : cases)
    {
        VelmoraFilter f;
        f.setParameter (c.index, c.value);
        EXPECT_EQ ((float) (c.index == 3 ? f.attackCoefficient : f.releaseCoefficient), c.expected) << c.index << " " << c.value;
    }
}

TEST (Parameters, IndicesOutsideTheRangeAreIgnored)
{
    VelmoraFilter f;
    const auto before = parameters (f);

    // Negative, just past the end and extreme indices: setParameter ignores them and both getters
    // answer 0.
    for (int index : { -1, 7, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        f.setParameter (index, 1.0f);
        EXPECT_EQ (f.getParameter (index), 0.0f);
        EXPECT_EQ (f.getParameterDefaultValue (index), 0.0f);
    }

    // None of the seven stored values moved.
    EXPECT_EQ (parameters (f), before);
}

TEST (ProcessorAnswers, ReportsItsFixedProperties)
{
    VelmoraFilter f;
    EXPECT_EQ (f.getName(), "Velmora");
    EXPECT_EQ (f.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (f.acceptsMidi());
    EXPECT_FALSE (f.producesMidi());
    EXPECT_TRUE (f.hasEditor());
    EXPECT_EQ (f.getNumPrograms(), 0);
    EXPECT_EQ (f.getCurrentProgram(), 0);
    EXPECT_EQ (f.getProgramName (0), "");
    // Channel names count from 1, so index 0 is "1" and index 1 is "2".
    EXPECT_EQ (f.getInputChannelName (0), "1");
    EXPECT_EQ (f.getOutputChannelName (1), "2");
    EXPECT_TRUE (f.isInputChannelStereoPair (0));
    EXPECT_TRUE (f.isOutputChannelStereoPair (1));
    EXPECT_TRUE (f.silenceInProducesSilenceOut());
    EXPECT_EQ (f.getBusCount (true), 1);
    EXPECT_EQ (f.getBusCount (false), 1);
    EXPECT_EQ (f.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (f.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

//==============================================================================
TEST (SavedState, WritesTheDocumentedLayout)
{
    VelmoraFilter f;
    juce::MemoryBlock blob;
    f.getStateInformation (blob);

    // The magic and length take 8 bytes and the zero byte takes 1, so any real text makes the blob
    // larger than 9.
    ASSERT_GT (blob.getSize(), 9u);
    auto* bytes = static_cast<const juce::uint8*> (blob.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // The length counts only the text, 9 bytes less than the blob.
    EXPECT_EQ (length, blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // Reads exactly length bytes from offset 8, leaving out the zero byte.
    const juce::String text ((const char*) bytes + 8, length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS ")) << text;
    EXPECT_FALSE (text.containsChar ('\n'));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // There is one attribute per parameter, and attributes 1 and 4 carry the defaults 1 and 0.5 as
    // text.
    ASSERT_EQ (xml->getNumAttributes(), 7);
    EXPECT_EQ (xml->getAttributeValue (1), "1.0");
    EXPECT_EQ (xml->getAttributeValue (4), "0.5");
}

TEST (SavedState, RestoresEveryParameterInANewInstance)
{
    VelmoraFilter source;
    setAll (source, changed);
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    // A new instance shows that the state carries every value, none of them left over from the
    // source.
    VelmoraFilter restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (parameters (restored), changed);

    // Restoring also reaches every resonator, whose damping and stiffness follow the restored 5
    // and 1.02.
    for (auto* r : *restored.noteFilters)
    {
        EXPECT_EQ ((float) r->damping, 5.0f);
        EXPECT_EQ ((float) r->stiffness, (r->omega * (1.02f * 1.02f)) * r->omega);
    }

    EXPECT_EQ ((float) restored.attackCoefficient, (float) source.attackCoefficient);
    EXPECT_EQ ((float) restored.releaseCoefficient, (float) source.releaseCoefficient);
}

TEST (SavedState, ReadsAttributesByPositionWhateverTheirNames)
{
    struct Case { const char* text; std::vector<float> expected; };
    // The root name matches in any case, and attribute names are never checked. A missing
    // attribute reads as 0 rather than keeping the old value, and text that is no number reads as
    // 0. 1e300 overflows float to infinity, and any nonzero value for the switch at index 2, even
    // minus infinity, reads as 1.
    const Case cases[] = {
        { "<myPluginSettings a=\"2\" b=\"1.01\" c=\"1\" d=\"0.1\" e=\"0.2\" f=\"9\" g=\"1\"/>", { 2.0f, 1.01f, 1.0f, 0.1f, 0.2f, 9.0f, 1.0f } },
        { "<MYPLUGINSETTINGS x=\"4\" y=\"0.99\"/>", { 4.0f, 0.99f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { "<MYPLUGINSETTINGS a=\"abc\" b=\"\" c=\"yes\" d=\"0.3\" e=\"-\" f=\"1e3\" g=\"0\"/>", { 0.0f, 0.0f, 0.0f, 0.3f, 0.0f, 1000.0f, 0.0f } },
        { "<MYPLUGINSETTINGS a=\"1e300\" b=\"1\"/>", { std::numeric_limits<float>::infinity(), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        // Exponents too long for JUCE's own reader read as the infinity or zero they stand for.
        { "<MYPLUGINSETTINGS dampgng=\"1666666666E66666666666666666666666666666666666666666666666666669944444N4u4444444N4444444449.0\"/>",
          { std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { "<MYPLUGINSETTINGS a=\"1E99999999999\" b=\"1e-99999999999\" c=\"-1E99999999999\" d=\"-1e-99999999999\" e=\"0E99999999999\"/>",
          { std::numeric_limits<float>::infinity(), 0.0f, 1.0f, -0.0f, 0.0f, 0.0f, 0.0f } },
    };

    for (auto& c : cases)
    {
        VelmoraFilter f;
        setAll (f, changed);
        // Every case starts from changed, so a slot reading 0 got that value from the blob.
        const auto blob = blobWithText (c.text);
        f.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (parameters (f), c.expected) << c.text;
    }

    VelmoraFilter f;
    const auto blob = blobWithText ("<MYPLUGINSETTINGS x=\"4\" y=\"0.99\"/>");
    f.setStateInformation (blob.getData(), (int) blob.getSize());
    // Parameters 3 and 4, restored as 0, recompute their coefficients to 10 to the -0.002 and
    // 0.01, as setting 0 directly does.
    EXPECT_EQ ((float) f.attackCoefficient, std::pow (10.0f, -0.002f));
    EXPECT_EQ ((float) f.releaseCoefficient, 0.01f);
}

namespace
{
// Counts change messages, which reach it only when pending messages are dispatched.
struct Listener : juce::ChangeListener
{
    int messages = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
};

// Appends the first byte in memory of each int, so a test can give bytes one by one.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (int v : values)
        block.append (&v, 1);
    return block;
}

// Bytes as they are, valid UTF-8 or not.
juce::MemoryBlock blobWithBytes (const std::string& text)
{
    // Writes the bytes with no UTF-8 conversion, and the length field is their count.
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return block;
}

juce::String deepNesting (int depth)
{
    // Nests depth empty elements inside a valid root.
    std::string text = "<MYPLUGINSETTINGS x=\"5\">";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</MYPLUGINSETTINGS>";
}
}

// A state that is not ours changes nothing, sends nothing and never crashes.
TEST (SavedState, RefusesHostileBlobs)
{
    // Change messages need a message manager to be posted and dispatched.
    juce::ScopedJuceInitialiser_GUI messageManager;
    const auto valid = juce::String ("<MYPLUGINSETTINGS a=\"7\" b=\"1\"/>");
    juce::MemoryBlock tenMegabytes (10 * 1024 * 1024);
    tenMegabytes.fillWith ('z');
    // The first 8 bytes become a valid header with the right magic and length 0, followed by 10 MB
    // of 'z'.
    tenMegabytes.copyFrom (blobWithText ("").getData(), 0, 8);

    struct Case { const char* what; juce::MemoryBlock blob; };
    const Case cases[] = {
        { "empty", {} },
        { "8 bytes", bytes ({ 0x56, 0x43, 0x32, 0x21, 5, 0, 0, 0 }) },
        { "wrong magic", blobWithText (valid, 0x12345678) },
        { "length 0", blobWithText (valid, 0x21324356, 0) },
        { "negative length", blobWithText (valid, 0x21324356, -5) },
        { "not XML", blobWithText ("this is not xml at all") },
        { "another root", blobWithText ("<OTHER a=\"7\" b=\"1\"/>") },
        { "ten megabytes of garbage", tenMegabytes },
        { "deep nesting", blobWithText (deepNesting (200000)) },
        { "recursive entity", blobWithText ("<!DOCTYPE x [<!ENTITY e \"&e;&e;\">]><MYPLUGINSETTINGS a=\"&e;\"/>") },
        { "entity expansion", blobWithText ("<!DOCTYPE x [<!ENTITY a \"1234567890\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                                            "<MYPLUGINSETTINGS a=\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"/>") },
        { "system entity", blobWithText ("<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><MYPLUGINSETTINGS a=\"&e;\"/>") },
        { "UTF-8 sequence cut short", blobWithBytes ("<MYPLUGINSETTINGS a=\"7\">\xca") },
        { "not UTF-8 at all", blobWithBytes ("<MYPLUGINSETTINGS a=\"7\">\xba\xba\xfa\xba</MYPLUGINSETTINGS>") },
        { "hexadecimal reference cut off by the end", blobWithBytes ("<MYPLUGINSETTINGS a=\"7\">&#x4") },
        // An unknown entity is read as its name, and one that starts a tag is parsed as markup
        // that ends with the name: here a reference cut off there.
        { "entity whose name is markup", blobWithText ("<MYPLUGINSETTINGS a=\"7\">&<a>&#x2;</MYPLUGINSETTINGS>") },
        // JUCE's parser skips an instruction to find what follows, and goes back to before it
        // when that is text: it never gets past.
        { "instruction followed by text", blobWithText ("<MYPLUGINSETTINGS a=\"7\"><?x?>t</MYPLUGINSETTINGS>") },
    };

    for (auto& c : cases)
    {
        VelmoraFilter f;
        setAll (f, changed);
        Listener listener;
        f.addChangeListener (&listener);

        // Each blob is given twice, once as it is and once as a null pointer with the same size,
        // and both must be refused.
        f.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        f.setStateInformation (nullptr, (int) c.blob.getSize());
        // Sends any pending change message now, so it would reach the listener before the count is
        // checked.
        f.dispatchPendingMessages();

        EXPECT_EQ (parameters (f), changed) << c.what;
        EXPECT_EQ (listener.messages, 0) << c.what;
        f.removeChangeListener (&listener);
    }
}

TEST (SavedState, TrustsTheLengthFieldOnlyAsFarAsTheData)
{
    VelmoraFilter f;
    // The length field of 100000 far exceeds the text, yet the restore still reads the whole text
    // from the bytes present.
    const auto blob = blobWithText ("<MYPLUGINSETTINGS a=\"6\" b=\"1.01\"/>", 0x21324356, 100000);
    f.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (f.getParameter (0), 6.0f);
    EXPECT_EQ (f.getParameter (1), 1.01f);
}

TEST (SavedState, AnnouncesARestore)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    VelmoraFilter f;
    Listener listener;
    f.addChangeListener (&listener);
    const auto blob = blobWithText ("<MYPLUGINSETTINGS a=\"6\"/>");
    f.setStateInformation (blob.getData(), (int) blob.getSize());
    f.dispatchPendingMessages();
    // A successful restore sends exactly one message.
    EXPECT_EQ (listener.messages, 1);
    f.removeChangeListener (&listener);
}
