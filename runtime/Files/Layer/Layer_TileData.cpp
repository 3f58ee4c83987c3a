/*
 * Answers questions about a single tile word and builds changed words, by bit arithmetic alone: no
 * room, layer or tilemap is touched. A setter hands back a new word, so a script must store it in
 * a cell itself for the change to show. Each built-in first sets its result to -1 and leaves it
 * there when the argument count is wrong. The flag and emptiness getters share Get, and the
 * mirror, flip and rotate setters share SetBit.
 */
#include "Files/Layer/Layer_TileData.h"

#include "Files/Code/Arguments.h"
#include "Files/Layer/Layer_Arguments.h"

namespace {

// The count texts of the getters carry the older "tilemap_" prefix.
void Get(RValue& result, int argc, RValue* args, const char* name, bool (*test)(uint32_t))
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, name))
        return;
    result = 0.0;
    result = test(static_cast<uint32_t>(WZGI32(args, 0))) ? 1.0 : 0.0;
}

// The flag argument is read before the word.
void SetBit(RValue& result, int argc, RValue* args, const char* name, uint32_t bit)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, name))
        return;
    // The test is strict, so 0.5 still clears the bit and 1 sets it.
    const bool on = WZGF(args, 1) > 0.5f;
    const auto word = static_cast<uint32_t>(WZGI32(args, 0));
    // Word 5 with TILE_MIRROR switched on becomes 0x10000005, which is 268435461; switching it off
    // gives 5 again. A word with bit 31 set comes out negative: 0x80000001 is answered as
    // -2147483647.
    result = static_cast<double>(static_cast<int32_t>(on ? word | bit : word & ~bit));
}

}  // namespace

void F_Tile_Get_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "tilemap_tile_get_index"))
        return;
    result = static_cast<double>(static_cast<uint32_t>(WZGI32(args, 0)) & TILE_INDEX_MASK);
}

void F_Tile_Get_Mirror(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A lambda that captures nothing converts to the plain function pointer Get expects, so the
    // test cannot carry state of its own.
    Get(result, argc, args, "tilemap_tile_get_mirror", [](uint32_t word) { return (word & TILE_MIRROR) != 0; });
}

void F_Tile_Get_Flip(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "tilemap_tile_get_flip", [](uint32_t word) { return (word & TILE_FLIP) != 0; });
}

void F_Tile_Get_Rotate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "tilemap_tile_get_rotate", [](uint32_t word) { return (word & TILE_ROTATE) != 0; });
}

void F_Tile_Get_Empty(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Only the index decides: 0x10000000 counts as empty although its mirror bit is set.
    Get(result, argc, args, "tilemap_tile_get_empty", [](uint32_t word) { return (word & TILE_INDEX_MASK) == 0; });
}

// The index is not masked: its bits above bit 18 reach the word too.
void F_Tile_Set_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "tile_set_index"))
        return;
    const auto word = static_cast<uint32_t>(WZGI32(args, 0));
    const auto index = static_cast<uint32_t>(WZGI32(args, 1));
    // The old index is cleared before the new one is merged; a bare OR would mix them. Word
    // 0x10000005 with index 7 gives 0x10000007.
    result = static_cast<double>(static_cast<int32_t>((word & ~TILE_INDEX_MASK) | index));
}

void F_Tile_Set_Mirror(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBit(result, argc, args, "tile_set_mirror", TILE_MIRROR);
}

void F_Tile_Set_Flip(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBit(result, argc, args, "tile_set_flip", TILE_FLIP);
}

void F_Tile_Set_Rotate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBit(result, argc, args, "tile_set_rotate", TILE_ROTATE);
}

void F_Tile_Set_Empty(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "tile_set_empty"))
        return;
    // The flags survive emptying: 0x30000005 becomes 0x30000000, still mirrored and flipped.
    result = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(WZGI32(args, 0)) & ~TILE_INDEX_MASK));
}
