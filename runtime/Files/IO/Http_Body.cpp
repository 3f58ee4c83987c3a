// A response's body as it arrives: appended to the request's data block, which keeps a zero after it.

#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Http_Request.h"

void Http_SetError(HTTP_REQ_CONTEXT_FULL* context, const char* step, const char* message)
{
    if (context->errorText.empty())
        context->errorText = std::string(step) + ": " + message + "\n";
}

void Http_GrowData(HTTP_REQ_CONTEXT_FULL* context, int capacity)
{
    context->data = static_cast<uint8_t*>(MEM_REALLOC(context->data, static_cast<size_t>(capacity)));
    context->capacity = capacity;
    context->data[context->received] = 0;
}

bool Http_AppendBody(HTTP_REQ_CONTEXT_FULL* context, const char* bytes, size_t count)
{
    const int64_t end = static_cast<int64_t>(context->received) + static_cast<int64_t>(count);
    if (end > HTTP_MAX_RESPONSE) {
        Http_SetError(context, "Http response", "larger than 2 GB");
        return false;
    }
    // One byte more than received always: the text completion reads the block in place.
    if (end + 1 > context->capacity)
        Http_GrowData(context,
            static_cast<int>(std::clamp<int64_t>(
                std::min(int64_t{context->capacity} * 3 / 2, int64_t{context->capacity} + HTTP_GROWTH_STEP), end + 1,
                HTTP_MAX_RESPONSE + 1)));
    std::memcpy(context->data + context->received, bytes, count);
    context->data[end] = 0;
    context->received = static_cast<int32_t>(end);
    return true;
}
