#include "Files/Sprite/Sprite_PrefetchBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Array.h"

namespace {

enum class Walk { Go, Stop };

// The texture number a frame draws from, -1 for none.
int FrameTexture(const CSprite& sprite, int frame)
{
    const auto at = static_cast<size_t>(frame);
    if (!sprite.entries.empty())
        return at < sprite.entries.size() && sprite.entries[at] != nullptr ? sprite.entries[at]->texture : -1;
    return at < sprite.textureIds.size() ? sprite.textureIds[at] : -1;
}

// Every frame's texture loaded and put on the device; the last group touched has its status refreshed.
void PrefetchFrames(const CSprite& sprite)
{
    int group = -1;
    for (int frame = 0; frame < sprite.frameCount; ++frame) {
        const TextureEntry* entry = GR_Texture_Acquire(FrameTexture(sprite, frame), true, true, false, false);
        if (entry == nullptr || entry->borrowed || entry->object == nullptr)
            continue;
        group = entry->group;
        Graphics::PrefetchTexture(entry->object);
    }
    GR_TextureGroup_Update_Status(group);
}

// Frames whose textures are loaded leave the device; nothing is loaded for it.
void FlushFrames(const CSprite& sprite)
{
    for (int frame = 0; frame < sprite.frameCount; ++frame) {
        const TextureEntry* entry = GR_Texture_Get_Entry(FrameTexture(sprite, frame));
        if (entry != nullptr && !entry->borrowed && entry->object != nullptr)
            Graphics::FlushTexture(entry->object);
    }
}

using FrameAction = void (*)(const CSprite&);

// One sprite of a walk: a missing one is skipped, a vector or skeleton one stops the walk.
Walk Visit(const char* builtin, int index, FrameAction action)
{
    const CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) {
        DebugConsole->Output("%s: Sprite id %d not found\n", builtin, index);
        return Walk::Go;
    }
    if (sprite->type == SPRITE_TYPE_VECTOR) {
        DebugConsole->Output("%s: not supported for vector sprites (sprite id %d)\n", builtin, index);
        return Walk::Stop;
    }
    if (sprite->type == SPRITE_TYPE_SKELETON) {
        DebugConsole->Output("%s: spine sprite does not have skeleton (sprite id %d)\n", builtin, index);
        return Walk::Stop;
    }
    action(*sprite);
    return Walk::Go;
}

// A missing sprite counts as done (0); a sprite that cannot be handled gives -1.
double Single(const char* builtin, RValue* args, FrameAction action, bool flushFirst)
{
    const int index = WZGI32(args, 0);
    if (flushFirst && Sprite_Exists(index))
        Graphics::FlushBatch();
    return Visit(builtin, index, action) == Walk::Go ? 0.0 : -1.0;
}

// 0 only when the walk reaches the end of the array.
double Multi(const char* builtin, RValue* args, FrameAction action, bool flushFirst)
{
    const RValue& list = args[0];
    if (list.Kind() != VALUE_ARRAY) {
        DebugConsole->Output("%s: parameter should be array of sprite indices\n", builtin);
        return -1.0;
    }
    if (list.pRefArray == nullptr || list.pRefArray->items == nullptr) {
        DebugConsole->Output("%s: array parameter invalid\n", builtin);
        return -1.0;
    }
    if (flushFirst)
        Graphics::FlushBatch();
    for (int i = 0; i < list.pRefArray->length; ++i) {
        if (Visit(builtin, WZGI32(list.pRefArray->items, i), action) == Walk::Stop)
            return -1.0;
    }
    return 0.0;
}

}  // namespace

void F_Sprite_Prefetch(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Single("sprite_prefetch", args, PrefetchFrames, false);
}

void F_Sprite_Prefetch_Multi(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Multi("sprite_prefetch_multi", args, PrefetchFrames, false);
}

void F_Sprite_Flush(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Single("sprite_flush", args, FlushFrames, true);
}

void F_Sprite_Flush_Multi(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Multi("sprite_flush_multi", args, FlushFrames, true);
}

void Sprite_RegisterPrefetchFunctions()
{
#define SPRITE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SPRITE_PREFETCH_BUILTINS(SPRITE_REGISTER_BUILTIN)
#undef SPRITE_REGISTER_BUILTIN
}
