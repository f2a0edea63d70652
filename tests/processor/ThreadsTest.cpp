// The processor as a host uses it from several threads at once: audio on one, the editor's
// recognition and gate on the message thread, parameter changes on a third. Run under
// ThreadSanitizer, which reports any access to shared state that is not ordered.
#include <gtest/gtest.h>
#include "TestSignals.h"

#include <atomic>
#include <thread>

TEST (Threads, AudioEditorAndHostThreadsShareTheProcessor)
{
    VelmoraFilter f;
    f.prepareToPlay (48000.0, 256);

    std::atomic<bool> done { false };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (3);
        for (int block = 0; block < 400; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, 0.3f * (random.nextFloat() - 0.5f));
            f.processBlock (buffer, midi);
        }
        done = true;
    });

    std::thread host ([&] {
        for (int i = 0; ! done; ++i)
        {
            f.setParameter (i % 7, f.getParameterDefaultValue (i % 7));
            f.setParameter (1, i % 2 == 0 ? 1.01f : 0.99f);
            for (int p = 0; p < 7; ++p)
                (void) f.getParameter (p);
            std::this_thread::yield();
        }
    });

    int recognitions = 0;
    while (! done)
    {
        if (f.getInputLevel() > f.getGateThreshold())
        {
            ++recognitions;
            (void) f.recogniseChord();
        }
        f.setGateThreshold (0.0001f);
        std::this_thread::yield();
    }

    audio.join();
    host.join();
    EXPECT_TRUE (testsignals::analysisIsFinite (f));
    EXPECT_GT (recognitions, 0);
}
