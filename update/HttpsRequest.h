#pragma once

#include <juce_core/juce_core.h>

/** One GET request that follows no redirect, as the bounded download drives it: send() waits for
    the response's headers, read() for the body. cancel() may be called from another thread. */
class HttpsRequest
{
public:
    virtual ~HttpsRequest() = default;

    /** Through JUCE's web streams; on Windows through WinINet directly (see HttpsRequest.cpp). */
    static std::unique_ptr<HttpsRequest> create (const juce::URL& url, int connectionTimeoutMs);

    /** Sends the request and reads the response's headers; false when there is no response. */
    virtual bool send() = 0;
    virtual int getStatusCode() = 0;
    /** The header's value, or an empty string when the response has none. */
    virtual juce::String getResponseHeader (const juce::String& name) = 0;
    /** Bytes of the body read into buffer; 0 at its end, and after an error or a cancel. */
    virtual int read (void* buffer, int bytesToRead) = 0;
    virtual bool isError() = 0;
    virtual void cancel() = 0;

    /** Shortens the waits of the next send() or read() to this many milliseconds where a
        cancel cannot end them. */
    virtual void limitWaitsTo (int /*milliseconds*/) {}
};
