/*
 * Provides the two implementations of one redirect-free GET behind HttpsRequest, and create()
 * picks one at compile time. JuceRequest wraps a juce::WebInputStream. On Windows, WinInetRequest
 * drives WinINet's handles itself, so its time-outs sit on the request handle. Callers run send()
 * first, then ask for the status, headers and body. cancel() may come from another thread, so the
 * request handle is reached only under requestLock.
 */
#include "HttpsRequest.h"

#if JUCE_WINDOWS
 #define NOMINMAX
 #include <windows.h>
 #include <wininet.h>
#endif

namespace
{
    class JuceRequest : public HttpsRequest
    {
    public:
        JuceRequest (const juce::URL& url, int connectionTimeoutMs)
            : stream (url, false)
        {
            // Redirects are followed by the caller, where their target can be checked.
            stream.withConnectionTimeout (connectionTimeoutMs)
                  .withNumRedirectsToFollow (0);
        }

        // Passing nullptr means no progress callback. A connect that returns but leaves the stream
        // in error still counts as a failed send.
        bool send() override                    { return stream.connect (nullptr) && ! stream.isError(); }
        int getStatusCode() override            { return stream.getStatusCode(); }
        juce::String getResponseHeader (const juce::String& name) override   { return stream.getResponseHeaders()[name]; }
        bool isError() override                 { return stream.isError(); }
        void cancel() override                  { stream.cancel(); }

        int read (void* buffer, int bytesToRead) override
        {
            // A negative read result is clamped to 0, and an exhausted stream returns 0 without
            // reading, so callers only ever see 0 for end, error or cancel.
            return stream.isExhausted() ? 0 : juce::jmax (0, stream.read (buffer, bytesToRead));
        }

    private:
        juce::WebInputStream stream;
    };

   #if JUCE_WINDOWS
    // JUCE sets WinINet's time-outs on its session handle only. Wine's WinINet ignores them there
    // and does not interrupt a blocked request when another thread closes it, so a silent server
    // held the host's window for as long as the server liked. Time-outs set on the request
    // itself are honoured by both, and reading only what has arrived keeps each read short.
    class WinInetRequest : public HttpsRequest
    {
    public:
        // The time-out is at least 1 ms, so 0 or a negative value becomes 1. timeoutMs starts at
        // the full value, and only limitWaitsTo shortens it.
        WinInetRequest (const juce::URL& u, int connectionTimeoutMs)
            : url (u), fullTimeoutMs ((DWORD) juce::jmax (1, connectionTimeoutMs)), timeoutMs (fullTimeoutMs)
        {
        }

        // cancel() closes the request under the lock first, then the connection and finally the
        // session, so each handle closes before the one it was opened from.
        ~WinInetRequest() override
        {
            cancel();

            if (connection != nullptr)
                InternetCloseHandle (connection);

            if (session != nullptr)
                InternetCloseHandle (session);
        }

        bool send() override
        {
            const auto address = url.toString (true);
            wchar_t host[256] = {}, path[2048] = {};

            URL_COMPONENTSW parts {};
            parts.dwStructSize = sizeof (parts);
            parts.lpszHostName = host;
            parts.dwHostNameLength = (DWORD) juce::numElementsInArray (host);
            parts.lpszUrlPath = path;
            parts.dwUrlPathLength = (DWORD) juce::numElementsInArray (path);

            // Only HTTPS is accepted, so a redirect that leads to plain HTTP fails here before any
            // connection is made.
            if (! InternetCrackUrlW (address.toWideCharPointer(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS)
                return false;

            session = InternetOpenW (L"Velmora", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);

            if (session == nullptr)
                return false;

            setTimeouts (session);
            connection = InternetConnectW (session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);

            if (connection == nullptr)
                return false;

            const wchar_t* anyType[] = { L"*/*", nullptr };
            // NO_AUTO_REDIRECT hands a redirect's status and headers back to the caller. RELOAD
            // and NO_CACHE_WRITE keep the cache out of the answer, and NO_UI keeps WinINet from
            // opening dialogs.
            auto* handle = HttpOpenRequestW (connection, L"GET", path, nullptr, nullptr, anyType,
                                             INTERNET_FLAG_SECURE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE
                                               | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_UI,
                                             0);

            if (handle == nullptr)
                return false;

            setTimeouts (handle);

            {
                // A cancel that arrived during setup is honoured here by closing the new handle
                // unpublished. Once the handle is published, a later cancel finds it and closes
                // it.
                const juce::ScopedLock lock (requestLock);

                if (cancelled)
                {
                    InternetCloseHandle (handle);
                    return false;
                }

                request = handle;
            }

            // isError() also catches a cancel that closed and cleared the handle while the send
            // was waiting.
            return HttpSendRequestW (handle, nullptr, 0, nullptr, 0) != FALSE && ! isError();
        }

        int getStatusCode() override
        {
            DWORD status = 0, size = sizeof (status);

            if (auto* handle = getRequest())
                if (HttpQueryInfoW (handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
                    return (int) status;

            // 0 when there is no request or the status cannot be queried.
            return 0;
        }

        juce::String getResponseHeader (const juce::String& name) override
        {
            auto* handle = getRequest();

            if (handle == nullptr)
                return {};

            // HTTP_QUERY_CUSTOM takes the header's name in the buffer that receives its value.
            juce::HeapBlock<wchar_t> buffer (4096, true);
            // The buffer is zero-filled, and size allows at most 4095 characters, so the last
            // character stays zero and the value read back is always terminated.
            name.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (buffer.get()), 4000 * sizeof (wchar_t));
            DWORD size = 4095 * sizeof (wchar_t);

            if (! HttpQueryInfoW (handle, HTTP_QUERY_CUSTOM, buffer.get(), &size, nullptr))
                return {};

            return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (buffer.get())));
        }

        // Only what has already arrived is read, which keeps each call short. Either call failing
        // sets failed, so isError() reports it even while the handle is still open.
        int read (void* buffer, int bytesToRead) override
        {
            auto* handle = getRequest();
            DWORD available = 0, bytesRead = 0;

            if (handle == nullptr || ! InternetQueryDataAvailable (handle, &available, 0, 0))
            {
                failed = true;
                return 0;
            }

            if (available == 0)
                return 0;

            if (! InternetReadFile (handle, buffer, juce::jmin ((DWORD) bytesToRead, available), &bytesRead))
            {
                failed = true;
                return 0;
            }

            return (int) bytesRead;
        }

        // After a cancel the request is null, so a cancelled request also reads as an error.
        bool isError() override     { return failed || getRequest() == nullptr; }

        void cancel() override
        {
            const juce::ScopedLock lock (requestLock);
            cancelled = true;

            // std::exchange clears the member under the lock, so the handle is closed once and
            // getRequest() returns null from then on.
            if (request != nullptr)
                InternetCloseHandle (std::exchange (request, nullptr));
        }

        // Under Wine a blocked wait ends only by its time-out, so that must not reach past the deadline.
        void limitWaitsTo (int milliseconds) override
        {
            // With a full time-out of 3000: 500 gives 500, 0 gives 1, and 10000 gives 3000. Before
            // send() the value is only stored, and send() applies it through setTimeouts.
            timeoutMs = (DWORD) juce::jlimit (1, (int) fullTimeoutMs, milliseconds);

            if (auto* handle = getRequest())
                setTimeouts (handle);
        }

    private:
        HINTERNET getRequest()
        {
            const juce::ScopedLock lock (requestLock);
            return request;
        }

        void setTimeouts (HINTERNET handle)
        {
            for (const DWORD option : { INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                                        INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT })
                InternetSetOptionW (handle, option, &timeoutMs, sizeof (timeoutMs));
        }

        const juce::URL url;
        const DWORD fullTimeoutMs;
        DWORD timeoutMs;
        HINTERNET session = nullptr, connection = nullptr, request = nullptr;
        juce::CriticalSection requestLock;
        bool cancelled = false;
        // Atomic because read() sets it and isError() reads it without taking requestLock.
        std::atomic<bool> failed { false };
    };
   #endif
}

std::unique_ptr<HttpsRequest> HttpsRequest::create (const juce::URL& url, int connectionTimeoutMs)
{
   #if JUCE_WINDOWS
    return std::make_unique<WinInetRequest> (url, connectionTimeoutMs);
   #else
    return std::make_unique<JuceRequest> (url, connectionTimeoutMs);
   #endif
}
