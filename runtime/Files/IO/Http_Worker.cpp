// The transfer of one request on its worker thread: one libcurl easy handle, the response's last
// header block into the headers map, the body into the context's data block. libcurl is opened at
// the first request (it and the libraries it links would otherwise lengthen every start).

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Files/IO/Http_Request.h"
#include "Files/Networking/Network_Tls.h"
#include "Host/SystemLibrary.h"

namespace {

#define HTTP_CURL_FUNCTIONS(X)                                                                                       \
    X(global_init) X(share_init) X(share_setopt) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo)         \
        X(easy_strerror) X(easy_cleanup) X(slist_append) X(slist_free_all)

struct Curl {
#define HTTP_CURL_POINTER(name) HOST_LIBRARY_POINTER(curl_, name)
    HTTP_CURL_FUNCTIONS(HTTP_CURL_POINTER)
#undef HTTP_CURL_POINTER
};

Curl s_curl;
SystemLibraryOnce s_curlLibrary;

bool LoadCurl(std::string* error)
{
#define HTTP_CURL_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_curl, curl_, name)
    return SystemLibrary_Open(VORNALT_CURL_SONAME, {HTTP_CURL_FUNCTIONS(HTTP_CURL_SYMBOL)}, error);
#undef HTTP_CURL_SYMBOL
}

constexpr const char* HTTP_AGENT = "Kestrune HTTP";
constexpr const char* HTTP_PROTOCOLS = "http,https";
constexpr long HTTP_MAX_REDIRECTS = 10;
// Larger reads than libcurl's 16 KB default: a big download takes a third fewer passes.
constexpr long HTTP_RECEIVE_BUFFER = 100 * 1024;

HttpTimeouts s_timeouts = HTTP_TIMEOUTS;

// The shared cookie store and the lock its users take in turn.
CURLSH* s_share = nullptr;
std::mutex s_shareLock;

void LockShare(CURL*, curl_lock_data, curl_lock_access, void*) { s_shareLock.lock(); }
void UnlockShare(CURL*, curl_lock_data, void*) { s_shareLock.unlock(); }

struct Transfer {
    HTTP_REQ_CONTEXT_FULL* context;
    CURL* easy;
    std::string headerBlock;  // the latest response's header lines as received
    bool headersStored = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void SetError(const char* step, const char* message) { Http_SetError(context, step, message); }

    // Once the final response's headers are complete: its status, its headers, the announced length.
    void StoreHeaders()
    {
        headersStored = true;
        long code = 0;
        s_curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        context->status = static_cast<int32_t>(code);
        Http_ParseResponseHeaders(headerBlock.data(), headerBlock.size(), context->headersMap);
        context->state = ASYNC_STATE_RECEIVING;
        curl_off_t length = -1;
        if (s_curl.easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
            return;
        context->contentLength = static_cast<int32_t>(std::min<curl_off_t>(length, INT32_MAX));
        // The announcement is the server's word only: room for more arrives with the bytes.
        const int64_t wanted = std::min<int64_t>(length + 1, HTTP_MAX_PREALLOCATION);
        if (wanted > context->capacity)
            Http_GrowData(context, static_cast<int>(wanted));
    }
};

size_t OnHeader(char* line, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // A status line starts a new response (a redirect's or an interim one came before).
    if (length >= 5 && std::memcmp(line, "HTTP/", 5) == 0)
        transfer->headerBlock.clear();
    transfer->headerBlock.append(line, length);
    return length;
}

size_t OnBody(char* bytes, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer->headersStored)
        transfer->StoreHeaders();
    return Http_AppendBody(transfer->context, bytes, size * count) ? size * count : 0;
}

// Sets the method, the body and the state its opening gives.
void SetMethod(Transfer& transfer)
{
    HTTP_REQ_CONTEXT_FULL* context = transfer.context;
    CURL* easy = transfer.easy;
    const bool post = context->method == "POST";
    const bool get = context->method == "GET";
    const bool sendsBody = context->kind != HttpKind::Get && (post || !context->body.empty());
    if (sendsBody) {
        s_curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(context->body.size()));
        s_curl.easy_setopt(
            easy, CURLOPT_POSTFIELDS, context->body.empty() ? static_cast<const void*>("") : context->body.data());
    } else {
        s_curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (context->method == "HEAD")
        s_curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (!post && !get)
        s_curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, context->method.c_str());
    if (post)
        context->state = context->kind == HttpKind::Request ? ASYNC_STATE_OPENED_POST : ASYNC_STATE_OPENED_GET;
    else if (get)
        context->state = ASYNC_STATE_OPENED_GET;
}

void Run(Transfer& transfer)
{
    HTTP_REQ_CONTEXT_FULL* context = transfer.context;
    CURL* easy = transfer.easy;
    s_curl.easy_setopt(easy, CURLOPT_URL, context->url ? context->url : "");
    s_curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, HTTP_PROTOCOLS);
    s_curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, HTTP_PROTOCOLS);
    s_curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    s_curl.easy_setopt(easy, CURLOPT_MAXREDIRS, HTTP_MAX_REDIRECTS);
    s_curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    s_curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl reads no variable for the file or the folder, so the certificates that wss trusts are
    // named to it here.
    if (const char* file = Tls_TrustedCertificateFile())
        s_curl.easy_setopt(easy, CURLOPT_CAINFO, file);
    if (const char* folder = Tls_TrustedCertificateFolder())
        s_curl.easy_setopt(easy, CURLOPT_CAPATH, folder);
    s_curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    s_curl.easy_setopt(easy, CURLOPT_BUFFERSIZE, HTTP_RECEIVE_BUFFER);
    s_curl.easy_setopt(easy, CURLOPT_USERAGENT, HTTP_AGENT);
    s_curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, s_timeouts.connectSeconds);
    s_curl.easy_setopt(easy, CURLOPT_TIMEOUT, s_timeouts.totalSeconds);
    s_curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, s_timeouts.leastBytesPerSecond);
    s_curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s_timeouts.slowSeconds);
    s_curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    s_curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    s_curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    s_curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    s_curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (!context->noCookies) {
        s_curl.easy_setopt(easy, CURLOPT_SHARE, s_share);
        s_curl.easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }
    // No "Expect: 100-continue" round trip: the body goes at once.
    curl_slist* headers = s_curl.slist_append(nullptr, "Expect:");
    for (const std::string& line : context->headerLines)
        headers = s_curl.slist_append(headers, line.c_str());
    s_curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    SetMethod(transfer);

    const CURLcode result = s_curl.easy_perform(easy);
    if (result != CURLE_OK)
        transfer.SetError(
            "curl_easy_perform", transfer.errorBuffer[0] ? transfer.errorBuffer : s_curl.easy_strerror(result));
    else if (!transfer.headersStored)
        transfer.StoreHeaders();  // a response without a body
    s_curl.slist_free_all(headers);
}

}  // namespace

HttpTimeouts Http_SetTimeouts(HttpTimeouts timeouts)
{
    const HttpTimeouts previous = s_timeouts;
    s_timeouts = timeouts;
    return previous;
}

bool Http_OpenCurlSession(std::string* error)
{
    const auto start = [](std::string* reason) {
        if (!LoadCurl(reason))
            return false;
        const CURLcode started = s_curl.global_init(CURL_GLOBAL_DEFAULT);
        if (started != CURLE_OK)
            *reason = s_curl.easy_strerror(started);
        return started == CURLE_OK;
    };
    if (!s_curlLibrary.Get(start, error))
        return false;
    if (s_share)
        return true;
    s_share = s_curl.share_init();
    if (!s_share) {
        *error = "no cookie store";
        return false;
    }
    s_curl.share_setopt(s_share, CURLSHOPT_LOCKFUNC, LockShare);
    s_curl.share_setopt(s_share, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    s_curl.share_setopt(s_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    return true;
}

void Http_Worker(HTTP_REQ_CONTEXT_FULL* context)
{
    Transfer transfer{context, s_curl.easy_init()};
    if (transfer.easy) {
        Run(transfer);
        s_curl.easy_cleanup(transfer.easy);
    } else {
        transfer.SetError("curl_easy_init", "no transfer handle");
    }
    context->finished.store(true, std::memory_order_release);
}
