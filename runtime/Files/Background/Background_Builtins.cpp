/*
 * Answers script calls about a tileset from the background table: its name as a string, and its
 * measurements as a struct. The info call copies plain fields out of the CBackground, then
 * AddFrames attaches a nested struct keyed by tile number in decimal, whose arrays AnimationOf
 * extracts one row at a time. An index without a background gives the placeholder name from one
 * call and an untouched result from the other.
 */
#include "Files/Background/Background_Builtins.h"

#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Arguments.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Value/Array.h"
#include "Files/Value/Struct.h"

namespace {

constexpr uint32_t MEMBER_FLAGS = 7;

// A tile's frames up to the first 0 of its row; empty when the tile does not animate (its row starts
// with 0, or every frame before the first 0 is the tile itself).
std::vector<uint32_t> AnimationOf(const CBackground& tileset, uint32_t tile)
{
    std::vector<uint32_t> frames;
    // Rows lie end to end, frameCount ids each: with 3 frames, tile 5 starts at id 15.
    const size_t row = size_t(tile) * size_t(tileset.frameCount);
    bool changes = false;
    for (int32_t frame = 0; frame < tileset.frameCount && tileset.TileId(row + frame) != 0; ++frame) {
        frames.push_back(tileset.TileId(row + frame));
        // One differing frame is enough. For tile 2 the row 2, 4, 0 gives {2, 4}; for tile 4 the
        // row 4, 4, 4 gives nothing.
        changes = changes || frames.back() != tile;
    }
    if (!changes)
        frames.clear();
    return frames;
}

void AddFrames(WZObjectBase* info, const CBackground& tileset)
{
    RValue frames;
    Struct_Create(&frames);
    // Tile 0 is skipped, as its id means "nothing". A plain background has null tileIds, which
    // ends the loop before TileId would read through it and leaves "frames" an empty struct.
    for (int32_t tile = 1; tileset.tileIds != nullptr && tile < tileset.tileCount; ++tile) {
        const std::vector<uint32_t> animation = AnimationOf(tileset, static_cast<uint32_t>(tile));
        if (animation.empty())
            continue;
        RValue array;
        array.pRefArray = Array_Create();
        array.flags = 0;
        array.kind = VALUE_ARRAY;
        Array_Grow(array.pRefArray, static_cast<int>(animation.size()));
        for (size_t index = 0; index < animation.size(); ++index)
            *Array_ElementPtr(array.pRefArray, static_cast<int>(index)) = static_cast<double>(animation[index]);
        frames.pObj->AddValue(std::to_string(tile).c_str(), &array, MEMBER_FLAGS);
    }
    info->AddValue("frames", &frames, MEMBER_FLAGS);
}

}  // namespace

void F_Tileset_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue::SetString(&result, Background_GetName(WZGI32(args, 0)));
}

// No tileset gives no result at all.
void F_Tileset_Get_Info(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CBackground* tileset = Background_Get(WZGI32(args, 0));
    if (tileset == nullptr)
        return;
    Struct_Create(&result);
    WZObjectBase* info = result.pObj;
    info->AddInt("width", tileset->width, MEMBER_FLAGS);
    info->AddInt("height", tileset->height, MEMBER_FLAGS);
    // The page entry is optional, so -1 reports that there is no texture.
    info->AddInt("texture", tileset->pageEntry != nullptr ? tileset->pageEntry->texture : -1, MEMBER_FLAGS);
    info->AddInt("tile_width", tileset->tileWidth, MEMBER_FLAGS);
    info->AddInt("tile_height", tileset->tileHeight, MEMBER_FLAGS);
    info->AddInt("tile_horizontal_separator", tileset->tileSeparatorX, MEMBER_FLAGS);
    info->AddInt("tile_vertical_separator", tileset->tileSeparatorY, MEMBER_FLAGS);
    info->AddInt("tile_columns", tileset->tileColumns, MEMBER_FLAGS);
    info->AddInt("tile_count", tileset->tileCount, MEMBER_FLAGS);
    info->AddInt("frame_count", tileset->frameCount, MEMBER_FLAGS);
    // The division is done in floating point to keep fractions: 250000 gives 250 and 16667 gives
    // 16.667.
    info->AddReal("frame_length_ms", static_cast<double>(tileset->frameLengthMicroseconds) / 1000.0, MEMBER_FLAGS);
    AddFrames(info, *tileset);
}
