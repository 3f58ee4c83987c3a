#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/String.h"

namespace {

const HTTP_REQ_CONTEXT_FULL& Full(const HTTP_REQ_CONTEXT* context)
{
    return *static_cast<const HTTP_REQ_CONTEXT_FULL*>(context);
}

// A response counts only when bytes came and the transfer did not fail part way.
bool Arrived(const HTTP_REQ_CONTEXT_FULL& context) { return context.received > 0 && context.errorText.empty(); }

double Number(int32_t value) { return static_cast<double>(value); }

// The body as a string. The worker keeps the received bytes followed by a zero; the text ends at the
// first zero. A block not much bigger than its text becomes the string's own text, so a big download
// is not copied once more on the main thread; a short text in a big block is copied, so the string
// holds little more room than it needs.
void TakeBodyText(HTTP_REQ_CONTEXT* context, RValue* text)
{
    if (context->data == nullptr) {
        RValue::SetString(text, "");
        return;
    }
    char* bytes = reinterpret_cast<char*>(context->data);
    const int length = String_LengthBounded(bytes, context->received.load());
    if (int64_t{length} + 1 < context->capacity / 2) {
        RValue::SetString(text, bytes);
        return;
    }
    text->FreeOwned();
    text->pRefString = RefCountedString::Adopt(bytes, length);
    text->flags = 0;
    text->kind = VALUE_STRING;
    context->data = nullptr;
    context->capacity = 0;
}

}  // namespace

int Http_CompleteText(HTTP_REQ_CONTEXT* context, void*, int* map)
{
    const HTTP_REQ_CONTEXT_FULL& full = Full(context);
    RValue text;
    TakeBodyText(context, &text);
    const DsMapPair pairs[] = {
        {"id", Number(full.id), nullptr},
        {"url", 0.0, full.url ? full.url : ""},
        {"result", 0.0, nullptr, &text},
        {"http_status", Number(full.status), nullptr},
        {"response_headers", Number(full.headersMap), nullptr},
        {"status", Arrived(full) ? 0.0 : -1.0, nullptr},
    };
    *map = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    return ASYNC_HTTP_EVENT;
}

int Http_CompleteFile(HTTP_REQ_CONTEXT* context, void* user, int* map)
{
    const HTTP_REQ_CONTEXT_FULL& full = Full(context);
    const auto* target = static_cast<const HttpFileTarget*>(user);
    const bool written = Arrived(full) && LoadSave_WriteSaveFile(target->name.c_str(), full.data, full.received);
    const DsMapPair pairs[] = {
        {"id", Number(full.id), nullptr},
        {"url", 0.0, full.url ? full.url : ""},
        {"result", 0.0, target->path.c_str()},
        {"http_status", Number(full.status), nullptr},
        {"response_headers", Number(full.headersMap), nullptr},
        {"status", written ? 0.0 : -1.0, nullptr},
    };
    *map = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    delete target;
    return ASYNC_HTTP_EVENT;
}

int Http_CompleteBuffer(HTTP_REQ_CONTEXT* context, void* user, int* map)
{
    const HTTP_REQ_CONTEXT_FULL& full = Full(context);
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(user));
    IBuffer* buffer = Buffer_Get(id);
    int position = -1;
    if (buffer) {
        const int end = IBuffer_CopyMemory(
            buffer, full.data, full.received, 0, full.received, buffer->position, true, false, false);
        if (end >= 0)
            buffer->position = end;
        position = buffer->position;
        if (--buffer->useCount < 0)
            DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
    }
    const DsMapPair pairs[] = {
        {"id", Number(full.id), nullptr},
        {"url", 0.0, full.url ? full.url : ""},
        {"result", Number(position), nullptr},
        {"http_status", Number(full.status), nullptr},
        {"response_headers", Number(full.headersMap), nullptr},
        {"contentLength", Number(full.received), nullptr},
        {"sizeDownloaded", Number(full.received), nullptr},
        {"status", Arrived(full) ? 0.0 : -1.0, nullptr},
    };
    *map = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    return ASYNC_HTTP_EVENT;
}
