#pragma once
// The HTTP built-ins and the completions that turn a finished request into the map of event 62:
// "id", "url", "result", "http_status", "response_headers" (the request's headers map, destroyed
// with it after the event) and "status": 0 when the response arrived whole, else -1 (nothing
// received, or the transfer failed part way). Only "http://" and "https://" URLs (in exactly that
// case) make a request; any other gives -1.

#include <string>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/IO/Async_Request.h"

#define HTTP_BUILTINS(X)                                                                                               \
    X("http_get", 1, F_HttpGet)                                                                                        \
    X("http_get_file", 2, F_HttpGetFile)                                                                               \
    X("http_post_string", 2, F_HttpPostString)                                                                         \
    X("http_request", 4, F_HttpRequest)                                                                                \
    X("http_get_request_crossorigin", 0, F_HttpGetRequestCrossOrigin)                                                  \
    X("http_set_request_crossorigin", 1, F_HttpSetRequestCrossOrigin)

HTTP_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The user record of an http_get_file request.
struct HttpFileTarget {
    std::string name;  // as the script gave it; the save maps it again
    std::string path;  // its save-area path, the event's "result"
};

// "result" the received bytes as a text, cut at the first NUL.
int Http_CompleteText(HTTP_REQ_CONTEXT* context, void* user, int* map);
// Writes the received bytes to the save-area file (user: an HttpFileTarget, freed here) through a
// temporary renamed over it; "result" the file's path, "status" -1 unless it was written.
int Http_CompleteFile(HTTP_REQ_CONTEXT* context, void* user, int* map);
// Copies the received bytes into the buffer whose id is the user pointer, at its position (growing
// it), moves the position past them and gives back the use count the request held; "result" the new
// position, "contentLength" and "sizeDownloaded" the received count.
int Http_CompleteBuffer(HTTP_REQ_CONTEXT* context, void* user, int* map);
