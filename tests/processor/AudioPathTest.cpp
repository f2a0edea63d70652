/*
 * Checks that the filter hands audio back bit for bit while its analysis follows fixed rules: a
 * low pass that settles, a level follower with given attack and release coefficients, and
 * resonators stepped on every fourth sample, counted across block boundaries. The three helpers
 * below make buffers that are the same on every run and compare them by their bits. The tests read
 * the analysis fields of a VelmoraFilter directly. Each test builds its own instance and calls
 * prepareToPlay first.
 */
#include <gtest/gtest.h>
#include "TestSignals.h"
#include <set>

using namespace testsignals;

namespace
{
// The same seed gives the same samples, spread over [-1, 1), so two runs can be fed identical
// audio.
juce::AudioBuffer<float> noise (int channels, int samples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}

juce::AudioBuffer<float> constant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
    return buffer;
}

// memcmp compares the stored bits, so a NaN matches itself here, where == between floats would
// fail.
bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
}

TEST (AudioPath, PassesAudioThroughBitForBit)
{
    for (int channels : { 1, 2 })
    {
        for (int blockSize : { 1, 3, 64, 441, 512 })
        {
            VelmoraFilter f;
            f.prepareToPlay (44100.0, blockSize);

            for (int block = 0; block < 5; ++block)
            {
                auto buffer = noise (channels, blockSize, block);
                // A NaN in the first sample makes the check show that even a NaN comes back with
                // the same bits.
                buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
                const auto original = buffer;
                process (f, buffer);
                ASSERT_TRUE (sameBits (buffer, original)) << channels << " channels, block " << blockSize;
            }
        }
    }
}

TEST (AudioPath, LowPassSettlesOnConstantInput)
{
    // Single-precision rounding leaves the filter in a small limit cycle around 1.0.
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 1);
    std::set<float> settled;

    // The first 3000 samples are left to settle. After that, every value the seventh low-pass
    // output takes is collected, so the set shows the whole limit cycle.
    for (int i = 0; i < 6000; ++i)
    {
        auto buffer = constant (1, 1, 1.0f);
        process (f, buffer);
        if (i >= 3000)
            settled.insert (f.lowPassY[6]);
    }

    const std::set<float> expected { 0.99999928f, 0.99999940f, 0.99999958f, 0.99999970f, 0.99999976f, 1.0f, 1.0000001f };
    EXPECT_EQ (settled, expected);
}

TEST (AudioPath, LevelFollowerStartsWithTheGivenCoefficients)
{
    VelmoraFilter f;
    EXPECT_EQ ((float) f.attackCoefficient, 0.99540544f);
    EXPECT_EQ ((float) f.releaseCoefficient, 0.00035481335f);
}

TEST (AudioPath, LevelFollowerAttacksAndReleases)
{
    struct Case { const char* what; int channels; float startLevel; float input; float expected; };
    // r is the factor kept on each release step: 1 - 0.00035481335 rounds to 0.99964517, the value
    // the silence case expects.
    const float a = 0.99540544f, r = 1.0f - 0.00035481335f;
    // Each case starts from a set level and feeds one sample, so the expected value is exactly one
    // attack step (input sum times a) or one release step (start level times r).
    const Case cases[] = {
        { "silence releases by 0.99964517", 1, 1.0f, 0.0f, 0.99964517f },
        { "mono step to 0.5", 1, 0.0f, 0.5f, 0.5f * a },
        { "stereo sums without dividing", 2, 0.0f, 0.25f, 0.5f * a },
        { "below the level releases", 2, 0.9f, 0.1f, 0.9f * r },
        { "NaN takes the release branch", 1, 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f * r },
    };

    for (auto& c : cases)
    {
        VelmoraFilter f;
        f.prepareToPlay (48000.0, 1);
        f.inputLevel = c.startLevel;
        auto buffer = constant (c.channels, 1, c.input);
        process (f, buffer);
        EXPECT_EQ ((float) f.inputLevel, c.expected) << c.what;
    }

    // Checks the worked number itself: 0.5 × 0.99540544 = 0.49770272.
    EXPECT_NEAR (0.5f * a, 0.4977f, 1e-4f);
}

TEST (AudioPath, MoreThanTwoChannelsAnalyseChannelZeroAlone)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 1);
    juce::AudioBuffer<float> buffer (3, 1);
    buffer.setSample (0, 0, 0.25f);
    buffer.setSample (1, 0, 0.5f);
    buffer.setSample (2, 0, 0.5f);
    process (f, buffer);
    // If all three channels counted, the level would come from 1.25. The expected value uses
    // channel 0's 0.25 alone.
    EXPECT_EQ ((float) f.inputLevel, 0.25f * 0.99540544f);
}

TEST (AudioPath, SilenceSettlesBelowTheGate)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 512);
    f.inputLevel = 1.0f;

    // 200 blocks of 512 give 102400 silent samples from a start level of 1.0.
    for (int i = 0; i < 200; ++i)
    {
        auto buffer = constant (2, 512, 0.0f);
        process (f, buffer);
    }

    // The lower bound shows the level is still above zero. The upper bounds show it has fallen
    // below both 1e-9 and the gate.
    EXPECT_GT ((float) f.inputLevel, 1e-11f);
    EXPECT_LT ((float) f.inputLevel, 1e-9f);
    EXPECT_LT ((float) f.inputLevel, (float) f.gateThreshold);
}

TEST (AudioPath, ResonatorsStepOnEveryFourthSampleFromTheFirst)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 1);
    auto& a4 = *f.noteFilters->getUnchecked (45);

    // Only the first sample is an impulse, so a change in velocity between calls can only come
    // from a resonator step. It must change at samples 0, 4, 8 and 12 and stay the same at every
    // other sample.
    for (int k = 0; k < 16; ++k)
    {
        const float before = a4.velocity;
        auto buffer = constant (1, 1, k == 0 ? 1.0f : 0.0f);
        process (f, buffer);
        EXPECT_EQ (before != (float) a4.velocity, k % 4 == 0) << "sample " << k;
    }
}

TEST (AudioPath, DecimationContinuesAcrossBlocks)
{
    // Even block lengths keep the offset on the same samples, so any split must give the same state.
    const auto signal = noise (2, 4800, 7);

    auto run = [&] (std::initializer_list<int> pattern)
    {
        auto f = std::make_unique<VelmoraFilter>();
        f->prepareToPlay (48000.0, 4800);
        int start = 0;

        // The pattern repeats until the signal runs out, and the last block is cut short. For { 2,
        // 30, 14 }: 104 rounds cover 4784 samples, then 2, then a 30 cut to 14 reach 4800.
        for (auto it = pattern.begin(); start < signal.getNumSamples(); ++it)
        {
            if (it == pattern.end())
                it = pattern.begin();

            const int n = std::min (*it, signal.getNumSamples() - start);
            juce::AudioBuffer<float> block (2, n);
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, signal, c, start, n);
            process (*f, block);
            start += n;
        }

        return f;
    };

    const auto whole = run ({ 4800 });

    for (auto pattern : { std::initializer_list<int> { 2 }, { 6, 10 }, { 2, 30, 14 } })
    {
        const auto split = run (pattern);

        // All 72 resonators and the level must match the single-block run exactly, not just
        // approximately.
        for (int i = 0; i < 72; ++i)
        {
            ASSERT_EQ ((float) split->noteFilters->getUnchecked (i)->position, (float) whole->noteFilters->getUnchecked (i)->position) << i;
            ASSERT_EQ ((float) split->noteFilters->getUnchecked (i)->velocity, (float) whole->noteFilters->getUnchecked (i)->velocity) << i;
        }

        EXPECT_EQ ((float) split->inputLevel, (float) whole->inputLevel);
    }
}

TEST (AudioPath, SecondPrepareRestartsTheFilterButLeavesResonatorsRinging)
{
    VelmoraFilter f;
    f.prepareToPlay (44100.0, 512);
    playChord (f, { 0, 4, 7 }, 0.1, 44100.0, 2, 0.1f, 301);

    std::vector<float> positions;
    for (auto* r : *f.noteFilters)
        positions.push_back (r->position);
    const float level = f.inputLevel;

    // A second prepare at another rate must set the new inverse rate, reset the decimation counter
    // and clear all seven low-pass taps. The resonator positions and the input level must stay as
    // they were.
    f.prepareToPlay (96000.0, 512);

    EXPECT_EQ ((float) f.inverseSampleRate, (float) (1.0 / 96000.0));
    EXPECT_EQ (f.decimationCounter, 0);
    for (int k = 0; k < 7; ++k)
    {
        EXPECT_EQ (f.lowPassX[k], 0.0f);
        EXPECT_EQ (f.lowPassY[k], 0.0f);
    }

    for (int i = 0; i < 72; ++i)
        EXPECT_EQ ((float) f.noteFilters->getUnchecked (i)->position, positions[(size_t) i]);

    EXPECT_EQ ((float) f.inputLevel, level);
}

TEST (AudioPath, EmptyBlockChangesNothing)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 512);
    playChord (f, { 9, 0, 4 }, 0.05);
    const float level = f.inputLevel;
    const int counter = f.decimationCounter;

    // A block with zero samples must leave the level and the decimation counter as they were.
    juce::AudioBuffer<float> empty (2, 0);
    process (f, empty);

    EXPECT_EQ ((float) f.inputLevel, level);
    EXPECT_EQ (f.decimationCounter, counter);
}

//==============================================================================
// Whatever reaches the analysis, it must come back to life once normal audio returns.
TEST (AudioPath, RecoversFromHostileInputAndSettings)
{
    struct Case
    {
        const char* what;
        std::function<void (VelmoraFilter&)> disturb;
        bool leavesResonatorsAtRest;  // else they may ring on, finite, for a while
    };

    // Each feed case processes one 64-sample block filled with the given value, on two channels
    // unless told otherwise.
    auto feed = [] (float value, int channels = 2)
    {
        return [=] (VelmoraFilter& f)
        {
            auto buffer = constant (channels, 64, value);
            process (f, buffer);
        };
    };

    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "NaN samples", feed (std::numeric_limits<float>::quiet_NaN()), true },
        { "infinite samples", feed (inf), true },
        { "negative infinity in mono", feed (-inf, 1), true },
        { "largest finite samples", feed (std::numeric_limits<float>::max()), true },
        { "unstable sample rate", [] (VelmoraFilter& f) { f.prepareToPlay (22050.0, 512); playChord (f, { 0, 4, 7 }, 2.0, 22050.0); f.prepareToPlay (48000.0, 512); }, false },
        { "very low sample rate", [] (VelmoraFilter& f) { f.prepareToPlay (8000.0, 512); playChord (f, { 0, 4, 7 }, 1.0, 8000.0); f.prepareToPlay (48000.0, 512); }, false },
        { "tuning 1e10", [] (VelmoraFilter& f) { f.setParameter (1, 1e10f); playChord (f, { 0, 4, 7 }, 0.2); f.setParameter (1, 1.0f); }, false },
        { "tuning 0", [] (VelmoraFilter& f) { f.setParameter (1, 0.0f); playChord (f, { 0, 4, 7 }, 0.2); f.setParameter (1, 1.0f); }, false },
        { "negative damping", [] (VelmoraFilter& f) { f.setParameter (0, -50.0f); playChord (f, { 0, 4, 7 }, 1.0); f.setParameter (0, 3.0f); }, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelmoraFilter f;
        f.prepareToPlay (48000.0, 512);
        c.disturb (f);
        // After the disturbance the analysis must already be finite again, before any normal audio
        // is played.
        EXPECT_TRUE (analysisIsFinite (f));

        playChord (f, { 9, 0, 4 }, 1.0);
        EXPECT_TRUE (analysisIsFinite (f));
        // The recovery chord must bring the level back above the gate, so recognition works on
        // live input again.
        EXPECT_GT ((float) f.inputLevel, f.gateThreshold);

        for (int p = 0; p < 12; ++p)
            EXPECT_TRUE (std::isfinite (f.getNoteFilterEnergy (p)));

        const auto names = f.recogniseChord();
        EXPECT_EQ (names.size(), 3);

        // Only the cases that feed bad sample values promise quiet resonators. For those, the
        // first template must be named Am after the recovery chord.
        if (c.leavesResonatorsAtRest)
        {
            EXPECT_EQ (f.chordTemplates->getUnchecked (0)->chordName, "Am");
        }
    }
}
