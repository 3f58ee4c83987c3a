// Sprites from URLs: the download runs on an HTTP worker; its completion, on the main thread under
// "HttpMutex", reports event 60 and fills the sprite from the image when the response carries one.

#include <iterator>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Request.h"
#include "Files/Sprite/Sprite_BoxBuiltins.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr int IMAGE_LOADED_EVENT = 60;
}  // namespace

void Sprite_StartDownload(const char* url, const SpriteAsyncContext& context)
{
    g_HttpBuiltinsUsed = true;
    LoadSave_HttpGet(url, Sprite_AsyncLoadComplete, Sprite_AsyncFreeContext, new SpriteAsyncContext(context));
}

int Sprite_AsyncLoadComplete(HTTP_REQ_CONTEXT* request, void* user, int* outMap)
{
    const auto& context = *static_cast<const SpriteAsyncContext*>(user);
    const int32_t received = request->received;
    const DsMapPair pairs[] = {
        {"filename", 0.0, request->url != nullptr ? request->url : ""},
        {"id", static_cast<double>(context.index), nullptr},
        {"http_status", static_cast<double>(request->status), nullptr},
        {"status", received > 0 ? 0.0 : -1.0, nullptr},
    };
    *outMap = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    CSprite* sprite = Sprite_Get(context.index);
    if (request->status != 200 || received <= 0 || request->data == nullptr || sprite == nullptr)
        return IMAGE_LOADED_EVENT;
    const bool removeback = (context.flags & 2) != 0;
    const SpriteImageOptions options{context.frames, (context.flags & 1) != 0, removeback, (context.flags & 4) != 0,
        context.xorigin, context.yorigin, !removeback};
    if (!sprite->LoadImageData(request->data, received, options))
        DebugConsole->Output("Failed to decode data in Sprite_Add %s\n", request->url != nullptr ? request->url : "");
    Sprite_RecordSlot(context.index);
    // The new frames change the box of every instance drawn with this sprite.
    Sprite_RefreshInstanceBoxes(context.index);
    return IMAGE_LOADED_EVENT;
}

void Sprite_AsyncFreeContext(HTTP_REQ_CONTEXT*, void* user) { delete static_cast<SpriteAsyncContext*>(user); }
