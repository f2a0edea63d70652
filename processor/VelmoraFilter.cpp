#include "VelmoraFilter.h"
#include "VelmoraEditor.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace
{
    const char* const pitchClassNames[12] = { "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "B", "H" };

    // Equal temperament for A4 = 440 Hz, rounded to 0.01 Hz; the other octaves are powers of two of these.
    const double octave3Hz[12] = { 130.81, 138.59, 146.83, 155.56, 164.81, 174.61, 185.00, 196.00, 207.65, 220.00, 233.08, 246.94 };
    const double octave4Hz[12] = { 261.63, 277.18, 293.66, 311.13, 329.63, 349.23, 369.99, 392.00, 415.30, 440.00, 466.16, 493.88 };

    const char* const rootNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };

    struct ChordType
    {
        const char* suffix;
        int numNotes;
        int intervals[4];
    };

    const ChordType chordTypes[] = {
        { "",     3, { 0, 4, 7 } },
        { "7",    4, { 0, 4, 7, 10 } },
        { "maj7", 4, { 0, 4, 7, 11 } },
        { "m",    3, { 0, 3, 7 } },
        { "m7",   4, { 0, 3, 7, 10 } },
    };

    const char* const stateTag = "MYPLUGINSETTINGS";
    const char* const stateAttributeNames[VelmoraFilter::numParameters] = {
        "damping", "tuning", "toggleA", "attack", "release", "displayedValue", "toggleB"
    };

    // A saved state is one element with no children and no document type. JUCE's parser recurses
    // per nesting level and expands DTD entities without bound, so text that is not shaped like
    // ours is refused before parsing: it could exhaust the stack or memory of the loading thread.
    constexpr int maximumStateTags = 16;

    bool isHexDigit (char c) noexcept
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // JUCE's parser steps one character past a hexadecimal character reference that the text
    // ends inside of, and so reads beyond the end of the text.
    bool endsInsideHexReference (const char* text, size_t length) noexcept
    {
        auto end = length;

        while (end > 0 && isHexDigit (text[end - 1]))
            --end;

        return end >= 3 && text[end - 3] == '&' && text[end - 2] == '#' && (text[end - 1] == 'x' || text[end - 1] == 'X');
    }

    bool isShapedLikeState (const char* text, size_t length) noexcept
    {
        // JUCE takes the bytes for UTF-8 unchecked, and its parser walks past the end of a
        // sequence cut short.
        if (! juce::CharPointer_UTF8::isValidString (text, (int) length))
            return false;

        // The text ends where the first zero byte is.
        length = (size_t) (std::find (text, text + length, '\0') - text);

        int tags = 0;
        bool inElement = false;

        for (size_t i = 0; i < length; ++i)
        {
            if (text[i] != '<')
                continue;

            // An unknown entity stands for its own name, and JUCE parses a name that starts with
            // '<' as markup that ends where the name does: the faults at the end of the text
            // above then happen inside that name, beyond what any check of the whole text sees.
            if (i > 0 && text[i - 1] == '&')
                return false;

            const char next = i + 1 < length ? text[i + 1] : '\0';

            // Declarations (a DTD expands without bound) are in no state the plug-in writes, nor
            // is a processing instruction after the XML header: inside an element, JUCE's parser
            // loops for ever on one followed by text.
            if (++tags > maximumStateTags || next == '!' || (next == '?' && inElement))
                return false;

            inElement = inElement || next != '?';
        }

        return ! endsInsideHexReference (text, length);
    }

    constexpr float maximumSwing = 1.0e6f;

    juce::uint32 clockNowMs() noexcept
    {
        return (juce::uint32) juce::Time::currentTimeMillis();
    }

    float levelCoefficient (float base, float perUnit, float value) noexcept
    {
        return std::pow (10.0f, base - value * perUnit);
    }
}

//==============================================================================
VelmoraFilter::VelmoraFilter()
{
    buildNoteFilters();

    damping = 3.0f;
    setFilterDamping (3.0f);

    tuning = 1.0f;
    setFilterFrequencyFactor (1.0f);

    toggleA = false;
    attack = 0.0f;
    attackCoefficient = std::pow (10.0f, -0.002f);
    release = 0.5f;
    releaseCoefficient = std::pow (10.0f, -3.45f);
    inputLevel = 0.0f;
    gateThreshold = 0.0001f;
    toggleB = false;

    buildChordTemplates();

    holdTimeMs = 0;
    lastRecognitionTimeMs = (int) clockNowMs();

    displayedValue = 0.0f;
    decimationCounter = 0;

    for (int i = 0; i < numParameters; ++i)
        defaultParameterValues[i] = getParameter (i);
}

VelmoraFilter::~VelmoraFilter()
{
    noteFilters.reset();
    chordTemplates.reset();
}

void VelmoraFilter::buildNoteFilters()
{
    noteFilters = std::make_unique<juce::OwnedArray<NoteFilter, juce::CriticalSection>>();

    for (int octave = 1; octave <= 6; ++octave)
    {
        for (int p = 0; p < 12; ++p)
        {
            double hz = 0.0;

            switch (octave)
            {
                case 1:  hz = octave3Hz[p] / 4.0; break;
                case 2:  hz = octave3Hz[p] / 2.0; break;
                case 3:  hz = octave3Hz[p]; break;
                case 4:  hz = octave4Hz[p]; break;
                case 5:  hz = octave4Hz[p] * 2.0; break;
                default: hz = octave4Hz[p] * 4.0; break;
            }

            auto* filter = new NoteFilter();
            filter->omega = (float) (2.0 * juce::MathConstants<double>::pi * hz);
            const float factor = filter->frequencyFactor;
            filter->stiffness = (factor * factor) * filter->omega * filter->omega;
            filter->setName (pitchClassNames[p]);
            noteFilters->add (filter);
        }
    }
}

void VelmoraFilter::buildChordTemplates()
{
    chordTemplates = std::make_unique<juce::OwnedArray<ChordTemplate>>();

    for (int root = 0; root < 12; ++root)
    {
        for (auto& type : chordTypes)
        {
            auto* chord = new ChordTemplate();
            chord->setName (juce::String (rootNames[root]) + type.suffix);

            for (int n = 0; n < type.numNotes; ++n)
                chord->addNote (pitchClassNames[(root + type.intervals[n]) % 12]);

            chordTemplates->add (chord);
        }
    }
}

//==============================================================================
const juce::String VelmoraFilter::getName() const               { return "Velmora"; }
void VelmoraFilter::releaseResources()                           {}
double VelmoraFilter::getTailLengthSeconds() const               { return 0.0; }
bool VelmoraFilter::acceptsMidi() const                          { return false; }
bool VelmoraFilter::producesMidi() const                         { return false; }
juce::AudioProcessorEditor* VelmoraFilter::createEditor()        { return new VelmoraEditor (*this); }
bool VelmoraFilter::hasEditor() const                            { return true; }
int VelmoraFilter::getNumPrograms()                              { return 0; }
int VelmoraFilter::getCurrentProgram()                           { return 0; }
void VelmoraFilter::setCurrentProgram (int)                      {}
const juce::String VelmoraFilter::getProgramName (int)           { return {}; }
void VelmoraFilter::changeProgramName (int, const juce::String&) {}

const juce::String VelmoraFilter::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String VelmoraFilter::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool VelmoraFilter::isInputChannelStereoPair (int) const         { return true; }
bool VelmoraFilter::isOutputChannelStereoPair (int) const        { return true; }
bool VelmoraFilter::silenceInProducesSilenceOut() const          { return true; }

//==============================================================================
void VelmoraFilter::prepareToPlay (double sampleRate, int)
{
    inverseSampleRate = (float) (1.0 / sampleRate);

    std::fill (std::begin (lowPassX), std::end (lowPassX), 0.0f);
    std::fill (std::begin (lowPassY), std::end (lowPassY), 0.0f);
    decimationCounter = 0;
}

void VelmoraFilter::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();
    const float a = attackCoefficient;
    const float r = 1.0f - releaseCoefficient;

    const float* left = buffer.getReadPointer (0);
    const float* right = buffer.getNumChannels() == 2 ? buffer.getReadPointer (1) : nullptr;

    float level = inputLevel;

    for (int i = 0; i < numSamples; ++i)
    {
        float s = right != nullptr ? left[i] + right[i] : left[i];

        // A tiny offset on every other sample keeps the filters out of denormals in silence.
        if ((numSamples - 1 - i) % 2 == 0)
            s = (float) ((double) s + 1e-10);

        const float magnitude = std::abs (s);

        if (magnitude > level)
            level += (magnitude - level) * a;
        else
            level = level * r;

        // An infinite sample would pin the level forever.
        if (! std::isfinite (level))
            level = 0.0f;

        s = lowPassSample (s);

        if (decimationCounter == 0)
            stepResonators (s);

        decimationCounter = (decimationCounter + 1) % 4;
    }

    inputLevel = level;
    sendChangeMessage();
}

float VelmoraFilter::lowPassSample (float s) noexcept
{
    auto* x = lowPassX;
    auto* y = lowPassY;

    for (int k = 0; k < 6; ++k)
    {
        x[k] = x[k + 1];
        y[k] = y[k + 1];
    }

    x[6] = s / 951.31976f;

    const float f = ((6.0f * (x[5] + x[1]) + (x[6] + x[0])) + 15.0f * (x[4] + x[2])) + 20.0f * x[3];

    double sum = f;
    sum -= 0.0433701868 * (double) y[0];
    sum += 0.3912245253 * (double) y[1];
    sum -= 1.5176423538 * (double) y[2];
    sum += 3.2604143488 * (double) y[3];
    sum -= 4.1367032592 * (double) y[4];
    sum += 2.9788019659 * (double) y[5];

    y[6] = (float) sum;

    // A non-finite sample would otherwise stay in the recursion until the next prepareToPlay.
    if (! std::isfinite (y[6]))
    {
        std::fill (x, x + 7, 0.0f);
        std::fill (y, y + 7, 0.0f);
    }

    return y[6];
}

void VelmoraFilter::stepResonators (float s) noexcept
{
    const float dt = inverseSampleRate * 4.0f;
    const float drive = 40.0f * s;
    const int numFilters = noteFilters->size();

    for (int i = 0; i < numFilters; ++i)
    {
        NoteFilter& filter = *noteFilters->getUnchecked (i);

        const float d = filter.damping;
        const float k = filter.stiffness;
        const float v = filter.velocity;
        const float position = filter.position + v * dt;
        const float velocity = v + ((drive - (d + d) * v) - k * position) * dt;

        // A resonator that has run away (an unstable step at a low sample rate, an extreme tuning
        // or damping from a project, a non-finite drive) restarts from rest; real audio keeps
        // its swing orders of magnitude below the bound, and the bound keeps energies finite.
        if (std::abs (position) < maximumSwing && std::abs (velocity) < maximumSwing)
        {
            filter.position = position;
            filter.velocity = velocity;
        }
        else
        {
            filter.position = 0.0f;
            filter.velocity = 0.0f;
        }
    }
}

//==============================================================================
void VelmoraFilter::setFilterDamping (float d)
{
    for (int i = 0; i < noteFilters->size(); ++i)
        noteFilters->getUnchecked (i)->damping = d;
}

void VelmoraFilter::setFilterFrequencyFactor (float f)
{
    for (int i = 0; i < noteFilters->size(); ++i)
    {
        NoteFilter& filter = *noteFilters->getUnchecked (i);
        const float omega = filter.omega;
        filter.frequencyFactor = f;
        filter.stiffness = (omega * (f * f)) * omega;
    }
}

float VelmoraFilter::getNoteFilterEnergy (int index)
{
    if (! juce::isPositiveAndBelow (index, noteFilters->size()))
        return 0.0f;

    const NoteFilter& filter = *noteFilters->getUnchecked (index);
    const double omega = filter.omega;
    const double x = filter.position;
    const double v = filter.velocity;

    return (float) (((0.5 * omega) * omega) * x * x + (0.5 * v) * v);
}

//==============================================================================
juce::StringArray VelmoraFilter::recogniseChord()
{
    float energies[12];

    for (int p = 0; p < 12; ++p)
    {
        float e = getNoteFilterEnergy (p);

        for (int index = p + 12; index < noteFilters->size(); index += 12)
            e += getNoteFilterEnergy (index);

        energies[p] = e;
    }

    for (auto* chord : *chordTemplates)
    {
        float sum = 0.0f;

        for (int p = 0; p < 12; ++p)
            if (chord->notes.contains (pitchClassNames[p]))
                sum += energies[p];

        chord->score = (float) ((double) sum / ((chord->notes.size() - 1) * 0.75 + 1.0));
    }

    std::stable_sort (chordTemplates->begin(), chordTemplates->end(),
                      [] (const ChordTemplate* a, const ChordTemplate* b) { return a->score > b->score; });

    const ChordTemplate best = *chordTemplates->getUnchecked (0);
    updateHeldChord (best, clockNowMs());
    lastRecognitionTimeMs = (int) clockNowMs();

    return { currentChord.chordName,
             chordTemplates->getUnchecked (1)->chordName,
             chordTemplates->getUnchecked (2)->chordName };
}

void VelmoraFilter::updateHeldChord (const ChordTemplate& best, juce::uint32 nowMs)
{
    if (best.matches (currentChord))
        return;

    if (best.matches (candidateChord))
    {
        // Wrap-around arithmetic: the low 32 bits of the clock roll over every 49.7 days.
        const auto elapsed = nowMs - (juce::uint32) lastRecognitionTimeMs;
        holdTimeMs = (int) ((juce::uint32) holdTimeMs + elapsed);

        if (holdTimeMs > 250)
            currentChord = best;
    }
    else
    {
        candidateChord = best;
        holdTimeMs = 0;
    }
}

//==============================================================================
int VelmoraFilter::getNumParameters()                          { return numParameters; }
const juce::String VelmoraFilter::getParameterName (int)       { return {}; }
const juce::String VelmoraFilter::getParameterText (int)       { return {}; }

float VelmoraFilter::getParameter (int index)
{
    switch (index)
    {
        case 0:  return damping;
        case 1:  return tuning;
        case 2:  return toggleA ? 1.0f : 0.0f;
        case 3:  return attack;
        case 4:  return release;
        case 5:  return displayedValue;
        case 6:  return toggleB ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

float VelmoraFilter::getParameterDefaultValue (int index)
{
    return juce::isPositiveAndBelow (index, numParameters) ? defaultParameterValues[index] : 0.0f;
}

void VelmoraFilter::setParameter (int index, float newValue)
{
    switch (index)
    {
        case 0:  damping = newValue; setFilterDamping (newValue); break;
        case 1:  tuning = newValue; setFilterFrequencyFactor (newValue); break;
        case 2:  toggleA = newValue != 0.0f; break;
        case 3:  attack = newValue; attackCoefficient = levelCoefficient (-0.002f, 3.9f, newValue); break;
        case 4:  release = newValue; releaseCoefficient = levelCoefficient (-2.0f, 2.9f, newValue); break;
        case 5:  displayedValue = newValue; break;
        case 6:  toggleB = newValue != 0.0f; break;
        default: break;
    }
}

//==============================================================================
void VelmoraFilter::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    for (int i = 0; i < getNumParameters(); ++i)
        xml.setAttribute (stateAttributeNames[i], (double) getParameter (i));

    copyXmlToBinary (xml, destData);
}

void VelmoraFilter::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    // JUCE parses only the declared length of text; check the same bytes.
    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto textLength = juce::jmin (sizeInBytes - 8, declaredLength);

    if (textLength > 0 && ! isShapedLikeState (static_cast<const char*> (data) + 8, (size_t) textLength))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateTag))
        return;

    for (int i = 0; i < getNumParameters(); ++i)
        setParameter (i, (float) readNumber (xml->getAttributeValue (i)));

    sendChangeMessage();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraFilter();
}
