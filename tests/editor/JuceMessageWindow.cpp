// Kept apart from JUCE's headers: <windows.h> and JUCE's names do not mix in one file.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

namespace juce
{
    // JUCE's hidden message window (juce_win32_Threads.cpp).
    extern HWND juce_messageWindowHandle;
}

namespace velmora_test
{
    void runJuceMessageQueue()
    {
        // JUCE's hidden window runs JUCE's queue when it receives JUCE's own message (WM_USER + 123),
        // which is what JUCE posts to announce the queue. Sent from the message thread, it runs now.
        if (juce::juce_messageWindowHandle != nullptr)
            SendMessageW (juce::juce_messageWindowHandle, WM_USER + 123, 0, 0);
    }
}
#endif
