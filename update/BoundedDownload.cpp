#include "BoundedDownload.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
    // A connect or read that is stuck inside JUCE (a server that trickles its headers or body)
    // only ends when the stream is cancelled from another thread.
    class Deadline
    {
    public:
        Deadline (juce::WebInputStream& streamToCancel, int timeoutMs)
            : stream (streamToCancel),
              watcher ([this, timeoutMs] { watch (timeoutMs); })
        {
        }

        ~Deadline()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                finished = true;
            }

            wake.notify_one();
            watcher.join();
        }

        bool hasPassed() const noexcept     { return passed.load(); }

    private:
        void watch (int timeoutMs)
        {
            std::unique_lock<std::mutex> lock (mutex);

            if (! wake.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this] { return finished; }))
            {
                passed = true;
                stream.cancel();
            }
        }

        juce::WebInputStream& stream;
        std::mutex mutex;
        std::condition_variable wake;
        bool finished = false;
        std::atomic<bool> passed { false };
        std::thread watcher;
    };

    bool isSuccess (int statusCode) noexcept
    {
        return statusCode >= 200 && statusCode < 300;
    }
}

juce::String downloadBoundedText (const juce::URL& url, const DownloadLimits& limits)
{
    juce::WebInputStream stream (url, false);
    stream.withConnectionTimeout (limits.connectionTimeoutMs);

    juce::MemoryOutputStream data;

    {
        const Deadline deadline (stream, limits.totalTimeMs);

        if (! stream.connect (nullptr) || stream.isError() || ! isSuccess (stream.getStatusCode()))
            return {};

        const auto announcedLength = stream.getTotalLength();

        if (announcedLength > limits.maxBytes)
            return {};

        char buffer[4096];

        while (! stream.isExhausted())
        {
            const auto bytesRead = stream.read (buffer, (int) sizeof (buffer));

            if (bytesRead <= 0)
                break;

            if (data.getDataSize() + (size_t) bytesRead > (size_t) limits.maxBytes)
                return {};

            data.write (buffer, (size_t) bytesRead);
        }

        // A transfer cut short (time-out, reset, cancelled) must not pass for the whole document.
        if (deadline.hasPassed() || stream.isError()
             || (announcedLength >= 0 && (juce::int64) data.getDataSize() != announcedLength))
            return {};
    }

    return juce::String::createStringFromData (data.getData(), (int) data.getDataSize());
}
