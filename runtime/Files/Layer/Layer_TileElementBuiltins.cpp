/*
 * Creates, deletes, changes and reads single tile elements in the target room. Creation resolves a
 * layer, takes an element from the tile pool, fills it and adds it to that layer; the accessors
 * then reach it through Find. The one-value setters go through Set and most getters through Get,
 * each passing a small lambda that names the field. Because the room is looked up again on each
 * call, an id is searched for in whichever room is the target at that moment.
 */
#include "Files/Layer/Layer_TileElementBuiltins.h"

#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Value/Error.h"

namespace {

using Tile = CLayerTileElement;

// Callers must test for null, which stands for an element that was not found.
Tile* Find(RValue* args) { return Layer_ElementArgument<Tile>(args, LAYER_ELEMENT_TILE); }

// The accessors' count texts carry their name in double quotation marks.
template <typename Store>
void Set(RValue& result, int argc, RValue* args, const char* quotedName, Store store)
{
    // Set never replaces this -1, so a successful store and a missing element look the same to the
    // script.
    result = -1.0;
    if (!Layer_CountIs(argc, 2, quotedName))
        return;
    if (Tile* element = Find(args))
        store(*element, args);
}

// -1 after a wrong count; the getter's own value for a missing element.
template <typename Field>
void Get(RValue& result, int argc, RValue* args, const char* quotedName, double missing, Field field)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, quotedName))
        return;
    // The fallback replaces -1 only after the count check, and a found element's field then
    // replaces the fallback. For layer_tile_get_xscale that means -1 after a wrong count, 1 for a
    // missing element, and otherwise the stored scale.
    result = missing;
    if (const Tile* element = Find(args))
        result = static_cast<double>(field(*element));
}

}  // namespace

void F_Layer_Tile_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 8, "layer_tile_create"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    // The layer is settled before anything is taken from the pool, so this early return leaves no
    // unused element behind.
    if (layer == nullptr) {
        DebugConsole->Output("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    // Scale, blend and alpha are not arguments of this call and are not assigned below; they stay
    // as the pool delivers them.
    Tile* element = Layer_Pools().tiles.Take();
    element->sprite = WZGI32(args, 3);
    element->x = WZGF(args, 1);
    element->y = WZGF(args, 2);
    // The last four arguments are a corner and a size, not two corners: 0, 32, 16, 16 cuts a 16 by
    // 16 piece whose top left corner is at 0, 32 in the sprite's image.
    element->sourceLeft = WZGI32(args, 4);
    element->sourceTop = WZGI32(args, 5);
    element->width = WZGI32(args, 6);
    element->height = WZGI32(args, 7);
    element->visible = true;
    result = static_cast<double>(Layer_AddElement(room, layer, element));
    // Marked as built only when the target is the current room; a tile added to another room keeps
    // false here.
    element->built = Layer_IsCurrentRoom(room);
}

void F_Layer_Tile_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // The result is -1 in every case, so use layer_tile_exists to learn whether a tile is there.
    if (Layer_CountIs(argc, 1, "layer_tile_destroy"))
        Layer_DeleteElement(Layer_TargetRoom(), WZGI32(args, 0), true, false);
}

// One argument: any element of that id in the room; two: the layer's first element of that id is a tile.
void F_Layer_Tile_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The default is 0 rather than the -1 used elsewhere here; it remains after a wrong count or
    // when the layer is not found.
    result = 0.0;
    RoomLayers* room = Layer_TargetRoom();
    if (argc == 1) {
        result = Layer_FindElement(room, WZGI32(args, 0), nullptr) != nullptr ? 1.0 : 0.0;
    } else if (argc == 2) {
        if (const CLayer* layer = Layer_FromArgument(room, args, 0))
            result = Layer_FirstWithIdIs(layer, WZGI32(args, 1), LAYER_ELEMENT_TILE) ? 1.0 : 0.0;
    } else {
        Error_Raise("layer_tile_exists() - takes one or two parameters");
    }
}

void F_Layer_Tile_Change(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_change\"", [](Tile& t, RValue* a) { t.sprite = WZGI32(a, 1); });
}

void F_Layer_Tile_Region(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 5, "layer_tile_region"))
        return;
    // Only the cut rectangle changes; position and scale stay. The third and fourth values are
    // again a width and a height.
    if (Tile* element = Find(args)) {
        element->sourceLeft = WZGI32(args, 1);
        element->sourceTop = WZGI32(args, 2);
        element->width = WZGI32(args, 3);
        element->height = WZGI32(args, 4);
    }
}

// Only 0 hides the tile.
void F_Layer_Tile_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Negative and fractional values show the tile: 0.25 makes it visible, while the same value
    // given to tile_set_mirror would clear the bit.
    Set(result, argc, args, "\"layer_tile_visible\"", [](Tile& t, RValue* a) { t.visible = WZGF(a, 1) != 0.0f; });
}

void F_Layer_Tile_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_x\"", [](Tile& t, RValue* a) { t.x = WZGF(a, 1); });
}

void F_Layer_Tile_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_y\"", [](Tile& t, RValue* a) { t.y = WZGF(a, 1); });
}

void F_Layer_Tile_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_xscale\"", [](Tile& t, RValue* a) { t.xscale = WZGF(a, 1); });
}

void F_Layer_Tile_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_yscale\"", [](Tile& t, RValue* a) { t.yscale = WZGF(a, 1); });
}

void F_Layer_Tile_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_blend\"", [](Tile& t, RValue* a) { t.blend = WZGI32(a, 1); });
}

void F_Layer_Tile_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Set(result, argc, args, "\"layer_tile_alpha\"", [](Tile& t, RValue* a) { t.alpha = WZGF(a, 1); });
}

void F_Layer_Tile_Get_Sprite(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Here a missing element and a wrong count both answer -1.
    Get(result, argc, args, "\"layer_tile_get_sprite\"", -1.0, [](const Tile& t) { return t.sprite; });
}

void F_Layer_Tile_Get_Region(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_tile_get_region"))
        return;
    // The script gets an array of left, top, width and height, in the order layer_tile_region
    // takes them, or the number -1 when there is no such tile. It must tell the two apart before
    // indexing.
    if (const Tile* element = Find(args))
        Layer_IdArray(result, {element->sourceLeft, element->sourceTop, element->width, element->height});
}

void F_Layer_Tile_Get_Visible(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A hidden tile and a missing one both answer 0.
    Get(result, argc, args, "\"layer_tile_get_visible\"", 0.0, [](const Tile& t) { return t.visible ? 1 : 0; });
}

void F_Layer_Tile_Get_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "\"layer_tile_get_x\"", 0.0, [](const Tile& t) { return t.x; });
}

void F_Layer_Tile_Get_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "\"layer_tile_get_y\"", 0.0, [](const Tile& t) { return t.y; });
}

void F_Layer_Tile_Get_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A missing tile reports scale 1, the neutral factor, so the answer does not prove that the
    // tile exists.
    Get(result, argc, args, "\"layer_tile_get_xscale\"", 1.0, [](const Tile& t) { return t.xscale; });
}

void F_Layer_Tile_Get_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "\"layer_tile_get_yscale\"", 1.0, [](const Tile& t) { return t.yscale; });
}

void F_Layer_Tile_Get_Blend(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The cast to unsigned keeps a blend with its top bit set from reading as negative: a stored
    // -1 is answered as 4294967295.
    Get(result, argc, args, "\"layer_tile_get_blend\"", 0.0,
        [](const Tile& t) { return static_cast<uint32_t>(t.blend); });
}

void F_Layer_Tile_Get_Alpha(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Get(result, argc, args, "\"layer_tile_get_alpha\"", 0.0, [](const Tile& t) { return t.alpha; });
}
