#include "BoundedDownload.h"
#include "UntrustedXml.h"
#include "HttpsRequest.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
    // A connect or read that is stuck inside JUCE (a server that trickles its headers or body)
    // only ends when the request is cancelled from another thread. One deadline covers every
    // request of a download, redirects included.
    class Deadline
    {
    public:
        explicit Deadline (int timeoutMs)
            : end (juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs),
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

        int getRemainingMs() const noexcept
        {
            return juce::jmax (0, (int) (end - juce::Time::getMillisecondCounter()));
        }

        /** Cancels the request when the deadline passes while it is in use; false when the
            deadline has already passed. */
        bool guard (HttpsRequest* request)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            guarded = request;
            return ! passed;
        }

    private:
        void watch (int timeoutMs)
        {
            std::unique_lock<std::mutex> lock (mutex);

            if (! wake.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this] { return finished; }))
            {
                passed = true;

                if (guarded != nullptr)
                    guarded->cancel();
            }
        }

        const juce::uint32 end;
        std::mutex mutex;
        std::condition_variable wake;
        bool finished = false;
        HttpsRequest* guarded = nullptr;
        std::atomic<bool> passed { false };
        std::thread watcher;
    };

    // Keeps the request under the deadline for as long as it exists.
    class GuardedRequest
    {
    public:
        GuardedRequest (Deadline& d, const juce::URL& url, int connectionTimeoutMs)
            : deadline (d), request (HttpsRequest::create (url, connectionTimeoutMs))
        {
            isInTime = deadline.guard (request.get());
        }

        ~GuardedRequest()    { deadline.guard (nullptr); }

        Deadline& deadline;
        std::unique_ptr<HttpsRequest> request;
        bool isInTime = false;
    };

    constexpr int maxRedirects = 5;

    bool isSuccess (int statusCode) noexcept
    {
        return statusCode >= 200 && statusCode < 300;
    }

    bool isRedirect (int statusCode) noexcept
    {
        return statusCode == 301 || statusCode == 302 || statusCode == 303 || statusCode == 307 || statusCode == 308;
    }

    // Where a redirect leads, when that is somewhere HTTPS: the document must not come over plain
    // HTTP (or any other scheme) just because a server, or someone in between, says so.
    std::optional<juce::URL> secureRedirectTarget (const juce::URL& from, const juce::String& location)
    {
        if (location.startsWithIgnoreCase ("https://"))
            return juce::URL (location);

        if (location.startsWithChar ('/') && ! location.startsWith ("//"))
            return juce::URL ("https://" + from.getDomain() + (from.getPort() > 0 ? ":" + juce::String (from.getPort()) : juce::String())
                              + location);

        return std::nullopt;
    }

    // The length the server announces, read as the header says it (a platform's HTTP stack may
    // hand over only 32 bits of it); -1 when none is given, below -1 when it is not a length.
    juce::int64 getAnnouncedLength (HttpsRequest& request)
    {
        const auto header = request.getResponseHeader ("Content-Length").trim();

        if (header.isEmpty())
            return -1;

        if (! header.containsOnly ("0123456789") || header.length() > 15)
            return -2;

        return header.getLargeIntValue();
    }

    juce::String readBody (HttpsRequest& request, const Deadline& deadline, const DownloadLimits& limits)
    {
        const auto announcedLength = getAnnouncedLength (request);

        if (announcedLength < -1 || announcedLength > limits.maxBytes)
            return {};

        juce::MemoryOutputStream data;
        char buffer[4096];

        for (;;)
        {
            request.limitWaitsTo (deadline.getRemainingMs());
            const auto bytesRead = request.read (buffer, (int) sizeof (buffer));

            if (bytesRead <= 0)
                break;

            if (data.getDataSize() + (size_t) bytesRead > (size_t) limits.maxBytes)
                return {};

            data.write (buffer, (size_t) bytesRead);
        }

        // A transfer cut short (time-out, reset, cancelled) must not pass for the whole document.
        if (deadline.hasPassed() || request.isError()
             || (announcedLength >= 0 && (juce::int64) data.getDataSize() != announcedLength))
            return {};

        return UntrustedXml::textFromBytes (data.getData(), data.getDataSize());
    }
}

juce::String downloadBoundedText (const juce::URL& url, const DownloadLimits& limits)
{
    Deadline deadline (limits.totalTimeMs);
    auto address = url;

    for (int redirects = 0; redirects <= maxRedirects; ++redirects)
    {
        GuardedRequest guarded (deadline, address, limits.connectionTimeoutMs);
        auto& request = *guarded.request;

        request.limitWaitsTo (deadline.getRemainingMs());

        if (! guarded.isInTime || ! request.send() || deadline.hasPassed())
            return {};

        const auto status = request.getStatusCode();

        if (isSuccess (status))
            return readBody (request, deadline, limits);

        if (! isRedirect (status))
            return {};

        const auto target = secureRedirectTarget (address, request.getResponseHeader ("Location").trim());

        if (! target.has_value())
            return {};

        address = *target;
    }

    return {};
}
