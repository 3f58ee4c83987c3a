/*
 * Starts HTTP requests for scripts and returns at once with the request's id, or -1 when no
 * request is made. Each requesting built-in sets the result to -1 first, so that an early return
 * leaves it there, and then checks its arguments. What arrives is handled later by the completion
 * passed along with the request, which gets its target through the user pointer.
 */
#include "Files/IO/Http_Builtins.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Http_Request.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr int HTTP_PATH_SIZE = 2048;

bool IsHttpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// A method goes into the request line as it is, so it must be one token: no space, no line break.
bool IsMethodToken(std::string_view method)
{
    // "GET" passes; an empty method or "GET /x", with its space, does not.
    return !method.empty()
        && method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&'*+-.^_`|~")
        == std::string_view::npos;
}

void SetId(RValue& result, const HTTP_REQ_CONTEXT* context) { result = static_cast<double>(context->id); }

}  // namespace

void F_HttpGet(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set ahead of the URL check, so a call that makes no request counts as use too.
    g_HttpBuiltinsUsed = true;
    result = -1.0;
    const char* url = WZGS(args, 0);
    if (IsHttpUrl(url))
        SetId(result, LoadSave_HttpGet(url, Http_CompleteText, nullptr, nullptr));
}

void F_HttpGetFile(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_HttpBuiltinsUsed = true;
    result = -1.0;
    const char* url = WZGS(args, 0);
    const char* name = WZGS(args, 1);
    char path[HTTP_PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    if (!IsHttpUrl(url) || !path[0])
        return;
    // The target is allocated only after both checks, so the early return has nothing to free;
    // from here on Http_CompleteFile frees it.
    SetId(result, LoadSave_HttpGet(url, Http_CompleteFile, nullptr, new HttpFileTarget{name, path}));
}

void F_HttpPostString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_HttpBuiltinsUsed = true;
    result = -1.0;
    const char* url = WZGS(args, 0);
    const char* body = WZGS(args, 1);
    if (IsHttpUrl(url))
        SetId(result, LoadSave_HttpPost(url, body, Http_CompleteText, nullptr, nullptr));
}

void F_HttpRequest(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    g_HttpBuiltinsUsed = true;
    result = -1.0;
    const char* url = WZGS(args, 0);
    const char* method = WZGS(args, 1);
    const int headerMap = WZGI32(args, 2);
    // A string is sent as text and anything else is read as a buffer id, so the number 5 means
    // buffer 5, not the text "5".
    const bool textBody = args[3].Kind() == VALUE_STRING;
    const char* text = textBody ? RValue::GetText(&args[3]) : nullptr;
    const int bufferId = textBody ? -1 : WZGI32(args, 3);
    if (!IsHttpUrl(url))
        return;
    if (!IsMethodToken(method)) {
        DebugConsole->Output("http_request: the method \"%s\" is not a single word; no request made\n", method);
        return;
    }
    IBuffer* buffer = textBody ? nullptr : Buffer_Get(bufferId);
    // The body: the text, or the bytes a buffer holds; an empty buffer receives the response.
    const void* body = text && text[0] ? text : nullptr;
    // An empty text counts as no body: null with length 0.
    int bodyLength = body ? static_cast<int>(std::strlen(text)) : 0;
    if (buffer && buffer->usedSize > 0) {
        body = buffer->data;
        bodyLength = buffer->usedSize;
    }
    bool hasCookie = false;
    // The length goes in by pointer and may come back changed, so this runs after the body is
    // measured and before the request is made. Without a body, 0 is passed whatever the headers
    // left in it.
    std::vector<std::string> headerLines = Http_HeadersFromMap(headerMap, &bodyLength, &hasCookie);
    const bool receiveIntoBuffer = buffer && buffer->usedSize == 0;
    // Holds the buffer for the response and is taken before the request starts;
    // Http_CompleteBuffer gives it back.
    if (receiveIntoBuffer)
        ++buffer->useCount;
    // The user pointer carries the buffer's id as a number, not an address, so the completion
    // looks the buffer up again and has no record to free.
    const HTTP_REQ_CONTEXT_FULL* context = LoadSave_HttpRequest(url, method, std::move(headerLines), body,
        body ? bodyLength : 0, hasCookie, receiveIntoBuffer ? Http_CompleteBuffer : Http_CompleteText, nullptr,
        receiveIntoBuffer ? reinterpret_cast<void*>(static_cast<intptr_t>(bufferId)) : nullptr);
    SetId(result, context);
}

// The answer is the empty string even after a set call, as the setter below stores nothing.
void F_HttpGetRequestCrossOrigin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, "");
}

// Cross-origin settings belong to browsers; a desktop request has none.
void F_HttpSetRequestCrossOrigin(RValue&, CInstance*, CInstance*, int, RValue*) { }
