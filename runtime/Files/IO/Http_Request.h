#pragma once
// HTTP and HTTPS requests over libcurl. Each request is a context of the shared request list and runs
// to completion on a worker thread of its own, at most HTTP_MAX_THREADS at a time (the threads stay
// and take later requests); the rest wait in the list
// (states 8, 9 and 10) and start, oldest first, as running ones end. The step's asynchronous pass
// reaps ended threads first (Http_ReapThreads), which moves their contexts to the done state, so the
// same pass completes them as asynchronous event 62.
//
// Transfers take their proxy from the environment (http_proxy, https_proxy, no_proxy), verify the
// peer's certificate (against the system's store and the file that wss trusts too) and host name,
// speak only http and https (redirects included), and share one cookie store; a request whose
// header map holds a "Cookie" key neither sends nor stores cookies from it.
//
// Any request that fails - no session, no thread, no connection, a transfer cut short - still
// completes, with its error text, so no id is left without an event.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/IO/Async_Request.h"

constexpr int HTTP_MAX_THREADS = 8;
// Every request's data block starts at this size; responses that fit need no growth.
constexpr int HTTP_DATA_BLOCK = 0x20000;
// The most an announced content length makes room for before any of it arrived.
constexpr int HTTP_MAX_PREALLOCATION = 16 * 1024 * 1024;
// Received bytes are counted in an int32, and the text completion adds a NUL.
constexpr int64_t HTTP_MAX_RESPONSE = INT32_MAX - 1;
// A large body's block grows by at most this much at a time, so it never holds much more room than
// the bytes received.
constexpr int64_t HTTP_GROWTH_STEP = int64_t{64} << 20;

enum class HttpKind { Post, Get, Request };

struct HTTP_REQ_CONTEXT_FULL : HTTP_REQ_CONTEXT {
    // Linked at the head of the list with a data block of HTTP_DATA_BLOCK bytes; the body bytes, the
    // method and the header lines are copied.
    HTTP_REQ_CONTEXT_FULL(HttpKind kind, const char* url, const char* method, std::vector<std::string> headerLines,
        const void* body, int bodyLength, bool noCookies, AsyncCompletion completion, AsyncCleanup cleanup, void* user);
    ~HTTP_REQ_CONTEXT_FULL() override = default;

    const HttpKind kind;
    const std::string method;
    const std::vector<std::string> headerLines;  // "Key: Value", each free of CR and LF
    const std::vector<uint8_t> body;             // sent only by POST and general requests
    const bool noCookies;
    // The first error of the request, "<step>: <message>\n"; empty when none. Written by the worker,
    // read on the main thread once the worker has ended.
    std::string errorText;
    // Set by the worker as its last act; the reaper then owns the context again.
    std::atomic<bool> finished{false};
};

// Set by the http built-ins; makes the reaper print the errors of requests on the debug console.
extern bool g_HttpBuiltinsUsed;

// The three ways in, each answering the new context (already started or waiting). The body of a POST
// is a text; the general request's body is bodyLength bytes (a NUL-terminated text when below 0, none
// when null).
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpGet(const char* url, AsyncCompletion completion, AsyncCleanup cleanup, void* user);
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpPost(
    const char* url, const char* body, AsyncCompletion completion, AsyncCleanup cleanup, void* user);
HTTP_REQ_CONTEXT_FULL* LoadSave_HttpRequest(const char* url, const char* method, std::vector<std::string> headerLines,
    const void* body, int bodyLength, bool noCookies, AsyncCompletion completion, AsyncCleanup cleanup, void* user);

// First in each step's asynchronous pass, main thread, under "HttpMutex": every ended worker's
// context goes to the done state (its error printed when the built-ins were used), then waiting
// contexts start while threads are free.
void Http_ReapThreads();
// Contexts whose worker is running now.
int Http_RunningCount();

// What starts a request's work; replaceable so tests can make either step fail.
struct HttpLaunch {
    bool (*openSession)(std::string* error);  // once, until it succeeds
    bool (*startThread)(void (*worker)(HTTP_REQ_CONTEXT_FULL*), HTTP_REQ_CONTEXT_FULL*, std::string* error);
};
// The previous launch; a null entry restores the real one.
HttpLaunch Http_SetLaunch(HttpLaunch launch);

// How long a transfer may take before it fails (with its error, as any failed transfer): to connect,
// in all, and below a least speed for a while, so a peer that trickles its bytes frees its thread.
struct HttpTimeouts {
    long connectSeconds;
    long totalSeconds;
    long leastBytesPerSecond;
    long slowSeconds;
};
constexpr HttpTimeouts HTTP_TIMEOUTS = {30, 900, 64, 30};
// The previous timeouts; for tests, set while no request runs. Requests started later take them.
HttpTimeouts Http_SetTimeouts(HttpTimeouts timeouts);

// ---- The received body (Http_Body.cpp) ----

// Keeps the first error of the request ("<step>: <message>\n").
void Http_SetError(HTTP_REQ_CONTEXT_FULL* context, const char* step, const char* message);
// Makes the data block capacity bytes, the zero after the received bytes kept.
void Http_GrowData(HTTP_REQ_CONTEXT_FULL* context, int capacity);
// Appends bytes of the body, a zero always after them; false, with the request's error, when the
// response would pass HTTP_MAX_RESPONSE.
bool Http_AppendBody(HTTP_REQ_CONTEXT_FULL* context, const char* bytes, size_t count);

// ---- The worker and its header texts (Http_Worker.cpp, Http_Headers.cpp) ----

// Runs the whole transfer on the calling thread and sets finished last.
void Http_Worker(HTTP_REQ_CONTEXT_FULL* context);
// libcurl's process-wide start and the shared cookie store; false with the error when either fails.
bool Http_OpenCurlSession(std::string* error);

// Adds each line of a raw header block that holds ": " to the map, the text before it as the key and
// the text after it as the value (the first of equal keys wins); lines end at CR or LF. Takes
// "DsMutex". A map that does not exist is left alone.
void Http_ParseResponseHeaders(const char* raw, size_t length, int map);
// The request's header lines from a script's map: each entry as "key: value". The "Content-Length"
// values (any letter case) limit *bodyLength (never below 0); the key in exactly that case is written
// with the body length. A "Cookie" key (any case) sets *hasCookie. An entry whose key or value holds
// CR or LF is dropped with a debug-console line. A missing map gives no lines. Takes "DsMutex".
std::vector<std::string> Http_HeadersFromMap(int map, int* bodyLength, bool* hasCookie);
