// The tilemap element built-ins: making, finding and destroying maps, their tileset, position, size
// and frame. Every one presets -1 (layer_tilemap_exists: 0) and treats an element of another kind as
// missing.

#include <strings.h>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Tilemap.h"
#include "Files/Value/Error.h"

namespace {

// Each script call arrives as an argument list, has its count checked, is resolved to a tilemap
// element of the target room, and then reads or changes that element in place. The result is
// preset before the checks, so a call that stops early leaves the preset behind. Plain getters and
// setters share Begin and Read, the size setters go through Resize, and the tile size getters
// through TileSize. Cell memory may lie outside the element's own vector, so code that changes
// cells must take its pointer from Tilemap_WritableCells.
CLayerTilemapElement* FindTilemap(RValue* args)
{
    return Layer_ElementOfKind<CLayerTilemapElement>(Layer_TargetRoom(), WZGI32(args, 0), LAYER_ELEMENT_TILEMAP);
}

// Preset -1, the count, then the map; null when any of them fails.
CLayerTilemapElement* Begin(RValue& result, int argc, RValue* args, int expected, const char* name)
{
    // The setters built on this do not write the result again, so they give -1 on success as well
    // as on failure.
    result = -1.0;
    // The count is tested first because FindTilemap reads argument 0, which a call without
    // arguments does not have.
    return Layer_CountIs(argc, expected, name) ? FindTilemap(args) : nullptr;
}

// Takes the getter as a callable, so one body serves integer and float fields. A field that itself
// holds -1, such as an x of -1, gives the same number as a missing map.
template <typename Field>
void Read(RValue& result, int argc, RValue* args, const char* name, Field field)
{
    if (const CLayerTilemapElement* tilemap = Begin(result, argc, args, 1, name))
        result = static_cast<double>(field(*tilemap));
}

// Both sizes are clamped to 1 by the resize; only the limit can refuse them.
void Resize(CLayerTilemapElement& tilemap, int32_t width, int32_t height, const char* name)
{
    // The sizes are tested as they will be after clamping: width 0 on a map 3 high is tested as 1
    // x 3 and passes. A refusal returns before the resize, so the map keeps its cells, and the
    // error shows the numbers as they were passed in.
    if (!Tilemap_SizeFits(width < 1 ? 1 : width, height < 1 ? 1 : height)) {
        Error_Raise("%s() - tilemap size %d x %d is too large", name, width, height);
        return;
    }
    tilemap.Resize(width, height);
}

void TileSize(RValue& result, int argc, RValue* args, const char* name, bool wide)
{
    const CLayerTilemapElement* tilemap = Begin(result, argc, args, 1, name);
    if (tilemap == nullptr)
        return;
    const CBackground* tileset = Background_Get(tilemap->tileset);
    // Neither creation nor tilemap_tileset checks the tileset index, so a map can carry one that
    // finds nothing. That surfaces here as an error, with the result still at -1.
    if (tileset == nullptr) {
        Error_Raise("%s() - could not find tileset for this map", name);
        return;
    }
    result = static_cast<double>(wide ? tileset->tileWidth : tileset->tileHeight);
}

}  // namespace

// Divides the limit instead of multiplying the sizes, so no pair can overflow the test. A width of
// 0 must be let through before the division, and then fits with any height from 0 up.
bool Tilemap_SizeFits(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && (width == 0 || height <= TILEMAP_CELL_LIMIT / width);
}

uint32_t* Tilemap_WritableCells(CLayerTilemapElement& tilemap)
{
    if (!Tilemap_HasCells(tilemap))
        return nullptr;
    // Cells held elsewhere are copied into the element's own vector on the first write; later
    // calls find the pointers equal and skip the copy. Without this a write would land in memory
    // the element does not own.
    if (tilemap.cells != tilemap.ownedCells.data())
        tilemap.ownedCells.assign(tilemap.cells, tilemap.cells + size_t(tilemap.width) * size_t(tilemap.height));
    // The assign may have moved the vector's storage, so the pointer is taken afresh. Readers that
    // go through cells then see the same words as the writer.
    tilemap.cells = tilemap.ownedCells.data();
    return tilemap.ownedCells.data();
}

void F_Layer_Tilemap_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 6, "layer_tilemap_create"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = room != nullptr ? Layer_FromArgument(room, args, 0) : nullptr;
    if (layer == nullptr) {
        Error_Raise("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    const int32_t width = WZGI32(args, 4);
    const int32_t height = WZGI32(args, 5);
    // Must come before Take, so that a refused size uses up no pool element. It also stops
    // negative sizes, which the size_t casts below would turn into huge counts. Zero passes here,
    // while a resize raises it to 1.
    if (!Tilemap_SizeFits(width, height)) {
        Error_Raise("layer_tilemap_create() - tilemap size %d x %d is out of range", width, height);
        return;
    }
    CLayerTilemapElement* tilemap = Layer_Pools().tilemaps.Take();
    tilemap->tileset = WZGI32(args, 3);
    tilemap->x = WZGF(args, 1);
    tilemap->y = WZGF(args, 2);
    tilemap->width = width;
    tilemap->height = height;
    tilemap->ownedCells.assign(size_t(width) * size_t(height), 0u);
    // The data() of an empty vector need not be null, so a map with no cells gets an explicit
    // null.
    tilemap->cells = tilemap->ownedCells.empty() ? nullptr : tilemap->ownedCells.data();
    const int32_t id = Layer_AddElement(room, layer, tilemap);
    tilemap->built = Layer_IsCurrentRoom(room);
    result = static_cast<double>(id);
}

void F_Layer_Tilemap_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Stays -1 whether or not something was deleted.
    result = -1.0;
    if (Layer_CountIs(argc, 1, "layer_tilemap_destroy"))
        Layer_DeleteElement(Layer_TargetRoom(), WZGI32(args, 0), true, false);
}

void F_Layer_Tilemap_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 2, "layer_tilemap_exists"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole->Output("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    const int32_t id = WZGI32(args, 1);
    // Walks this one layer, so a map that sits on another layer of the room gives 0.
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->id == id) {
            result = element->kind == LAYER_ELEMENT_TILEMAP ? 1.0 : 0.0;
            return;
        }
}

// Only a map that carries its layer's name is found: the one a tilemap layer of the game data holds.
void F_Layer_Tilemap_Get_Id(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_tilemap_get_id"))
        return;
    const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr) {
        DebugConsole->Output("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // A layer without a name cannot match any element, and the comparison below would have no
    // string to read.
    if (!layer->name)
        return;
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->name != nullptr && strcasecmp(element->name, layer->name->c_str()) == 0) {
            // The first element with the layer's name ends the search whatever its kind. If it is
            // not a tilemap, the result stays -1 even when a later element would match.
            if (element->kind == LAYER_ELEMENT_TILEMAP)
                result = static_cast<double>(element->id);
            return;
        }
}

void F_Tilemap_Tileset(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CLayerTilemapElement* tilemap = Begin(result, argc, args, 2, "tilemap_tileset"))
        tilemap->tileset = WZGI32(args, 1);
}

void F_Tilemap_Get_Tileset(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, "tilemap_get_tileset", [](const CLayerTilemapElement& map) { return map.tileset; });
}

void F_Tilemap_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CLayerTilemapElement* tilemap = Begin(result, argc, args, 2, "tilemap_x"))
        tilemap->x = WZGF(args, 1);
}

void F_Tilemap_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CLayerTilemapElement* tilemap = Begin(result, argc, args, 2, "tilemap_y"))
        tilemap->y = WZGF(args, 1);
}

void F_Tilemap_Get_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, "tilemap_get_x", [](const CLayerTilemapElement& map) { return map.x; });
}

void F_Tilemap_Get_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, "tilemap_get_y", [](const CLayerTilemapElement& map) { return map.y; });
}

void F_Tilemap_Get_Width(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, "tilemap_get_width", [](const CLayerTilemapElement& map) { return map.width; });
}

void F_Tilemap_Get_Height(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Read(result, argc, args, "tilemap_get_height", [](const CLayerTilemapElement& map) { return map.height; });
}

void F_Tilemap_Set_Width(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The height passed along is the current one, so only the width changes, unless the map has
    // height 0: the resize then raises that to 1 too.
    if (CLayerTilemapElement* tilemap = Begin(result, argc, args, 2, "tilemap_set_width"))
        Resize(*tilemap, WZGI32(args, 1), tilemap->height, "tilemap_set_width");
}

void F_Tilemap_Set_Height(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CLayerTilemapElement* tilemap = Begin(result, argc, args, 2, "tilemap_set_height"))
        Resize(*tilemap, tilemap->width, WZGI32(args, 1), "tilemap_set_height");
}

void F_Tilemap_Get_Tile_Width(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TileSize(result, argc, args, "tilemap_get_tile_width", true);
}

void F_Tilemap_Get_Tile_Height(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TileSize(result, argc, args, "tilemap_get_tile_height", false);
}

void F_Tilemap_Get_Frame(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "tilemap_get_frame"))
        return;
    const CLayerTilemapElement* tilemap = FindTilemap(args);
    if (tilemap == nullptr) {
        DebugConsole->Output("tilemap_get_frame() - couldn't find specified tilemap\n");
        return;
    }
    // May be fractional: the layer update adds a step per game frame and keeps the remainder.
    result = static_cast<double>(tilemap->frame);
}
