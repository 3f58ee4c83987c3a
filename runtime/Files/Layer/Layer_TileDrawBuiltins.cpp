/*
 * Draws one tile or a whole tilemap at a position the script gives, and keeps the draw depth that
 * can override the caller's own. The override lives in the shared LayerGlobals:
 * layer_force_draw_depth writes it, DrawDepth reads it at each draw, and the two query built-ins
 * report it. Both draw built-ins answer -1 whether or not anything was drawn, so a script cannot
 * learn of a failure from the result.
 */
#include "Files/Layer/Layer_TileDrawBuiltins.h"

#include <algorithm>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_TilemapDraw.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"
#include "Files/Value/Error.h"

namespace {

constexpr float DEPTH_LIMIT = 16000.0f;

float ClampDepth(float depth) { return std::clamp(depth, -DEPTH_LIMIT, DEPTH_LIMIT); }

// The forced depth while it is set, else the drawing instance's own.
float DrawDepth(const CInstance* self)
{
    const LayerGlobals& globals = Layer_Globals();
    // The forced depth is returned unclamped because F_Layer_Force_Draw_Depth clamps it before
    // storing.
    if (globals.forceDrawDepth)
        return static_cast<float>(globals.forcedDrawDepth);
    // Without an instance the depth is 0; an instance at depth 20000 draws at 16000.
    return ClampDepth(self != nullptr ? self->depth : 0.0f);
}

}  // namespace

void F_Draw_Tile(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 5, "draw_tile"))
        return;
    const CBackground* tileset = Background_Get(WZGI32(args, 0));
    if (tileset == nullptr) {
        DebugConsole->Output("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const auto word = static_cast<uint32_t>(WZGI32(args, 1));
    // The mask keeps mirror, flip and rotate bits out of the comparison. A negative tileCount is
    // raised to 0 first, since as an unsigned number it would be huge and let any index through.
    // With 10 tiles, index 9 passes and 10 is refused.
    if ((word & TILE_INDEX_MASK) >= static_cast<uint32_t>(std::max(tileset->tileCount, 0))) {
        DebugConsole->Output("draw_tile() - tile index outside tile set count\n");
        return;
    }
    const int32_t frame = WZGI32(args, 2);
    // A separate statement makes x read before y; C++ does not fix the order in which the
    // arguments of one call are evaluated.
    const float x = WZGF(args, 3);
    Tileset_DrawTile(*tileset, word, frame, x, WZGF(args, 4), DrawDepth(self));
}

// The map is placed at x, y: its own position and its layer's offsets are not used.
void F_Draw_Tilemap(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 3, "draw_tilemap"))
        return;
    const auto* tilemap
        = Layer_ElementOfKind<CLayerTilemapElement>(Layer_TargetRoom(), WZGI32(args, 0), LAYER_ELEMENT_TILEMAP);
    if (tilemap == nullptr) {
        DebugConsole->Output("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    // An element without cells raises a runtime error, whereas an unknown id only writes a console
    // line.
    if (tilemap->cells == nullptr) {
        Error_Raise("draw_tilemap() - tilemap element corrupted");
        return;
    }
    const float x = WZGF(args, 1);
    Layer_DrawTilemap(Graphics_ViewState().bounds, nullptr, *tilemap, x, WZGF(args, 2), DrawDepth(self));
}

// Both are stored on every call; the depth is truncated to an integer, then clamped.
void F_Layer_Force_Draw_Depth(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 2) {
        Error_Raise("layer_force_draw_depth() - takes two parameters");
        return;
    }
    LayerGlobals& globals = Layer_Globals();
    globals.forceDrawDepth = WZGB(args, 0);
    // An argument of 20000.7 becomes 20000 and is stored as 16000.
    globals.forcedDrawDepth = static_cast<int32_t>(ClampDepth(static_cast<float>(WZGI32(args, 1))));
}

void F_Layer_Is_Draw_Depth_Forced(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Layer_Globals().forceDrawDepth ? 1.0 : 0.0;
}

void F_Layer_Get_Forced_Depth(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The stored depth is answered even while forcing is off, so ask layer_is_draw_depth_forced
    // whether it is in effect.
    result = static_cast<double>(Layer_Globals().forcedDrawDepth);
}
