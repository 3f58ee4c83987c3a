#include "Files/Layer/Layer_Register.h"

#include "Files/Background/Background_Builtins.h"
#include "Files/Layer/Layer_BackgroundBuiltins.h"
#include "Files/Layer/Layer_PropertyBuiltins.h"
#include "Files/Layer/Layer_SequenceElementBuiltins.h"
#include "Files/Layer/Layer_SpriteElementBuiltins.h"
#include "Files/Layer/Layer_StructureBuiltins.h"
#include "Files/Layer/Layer_TileData.h"
#include "Files/Layer/Layer_TileDrawBuiltins.h"
#include "Files/Layer/Layer_TileElementBuiltins.h"
#include "Files/Layer/Layer_Tilemap.h"
#include "Files/Sprite/Sprite_TextureBuiltins.h"

void Layer_RegisterFunctions()
{
#define LAYER_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    LAYER_PROPERTY_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_STRUCTURE_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_BACKGROUND_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_SPRITE_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_SEQUENCE_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_TILE_ELEMENT_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_TILE_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_TILE_DRAW_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_TILEMAP_BUILTINS(LAYER_REGISTER_BUILTIN)
    LAYER_TILEMAP_CELL_BUILTINS(LAYER_REGISTER_BUILTIN)
    TILESET_TEXTURE_BUILTINS(LAYER_REGISTER_BUILTIN)
    TILESET_BUILTINS(LAYER_REGISTER_BUILTIN)
#undef LAYER_REGISTER_BUILTIN
}
