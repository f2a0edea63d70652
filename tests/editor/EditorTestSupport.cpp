#include "EditorTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace juce
{
    // JUCE's own dispatch step (juce_linux_Messaging.cpp): the only way to run pending messages
    // without a modal loop.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Components need JUCE's message manager. Natively no display is needed while nothing goes on
    // screen; under Wine JUCE's hidden message window is made only where there is a display.
    class JuceGuiEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override       { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
        void TearDown() override    { initialiser.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment());
}

namespace velmora_test
{
    void playTones (VelmoraFilter& filter, const std::vector<double>& frequenciesHz, double seconds, float amplitude)
    {
        constexpr int blockSize = 512;
        filter.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto totalSamples = (juce::int64) (seconds * sampleRate);

        for (juce::int64 start = 0; start < totalSamples; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const double t = (double) (start + i) / sampleRate;
                double s = 0.0;

                for (auto f : frequenciesHz)
                    s += std::sin (2.0 * juce::MathConstants<double>::pi * f * t);

                // Half on each channel: the processor analyses their sum.
                const auto half = (float) (0.5 * amplitude * s);
                buffer.setSample (0, i, half);
                buffer.setSample (1, i, half);
            }

            filter.processBlock (buffer, midi);
        }
    }

    void paintOnce (juce::Component& component)
    {
        (void) component.createComponentSnapshot (component.getLocalBounds());
    }

    void paintFor (VelmoraEditor& editor, int milliseconds)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();

        do
        {
            editor.timerCallback();
            paintOnce (editor);
            juce::Thread::sleep (20);
        }
        while (juce::Time::getMillisecondCounterHiRes() - start < milliseconds);
    }

    void dispatchPendingMessages()
    {
        // An empty system queue does not prove that our messages ran: JUCE on Windows announces
        // its queue to the system only when the queue was empty, so ours can wait behind a
        // message another thread (the timer thread) has queued but not yet announced. JUCE
        // delivers in order, so a marker posted last has run only after everything before it.
        auto markerRan = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([markerRan] { *markerRan = true; });

        const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;

        while (! *markerRan)
        {
            if (juce::dispatchNextMessageOnSystemQueue (true))
                continue;

            if (juce::Time::getMillisecondCounter() > giveUpAt)
            {
                ADD_FAILURE() << "a posted message was not delivered within 10 s";
                return;
            }

            juce::Thread::sleep (1);
        }

        // A component that keeps posting messages to itself would spin the host's message thread.
        for (int i = 0; i < 10000; ++i)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                return;

        ADD_FAILURE() << "messages keep coming: something re-posts itself";
    }

    juce::Label& textBoxOf (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::logic_error ("slider has no text box");
    }
}
