// The layer family's registration: the script and tileset-texture built-ins are reached by name with
// their argument counts.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Layer/Layer_Register.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Code/Function_Registry.h"
#include "Files/Layer/Layer_PropertyBuiltins.h"
#include "Files/Layer/Layer_StructureBuiltins.h"
#include "Files/Layer/Layer_TileElementBuiltins.h"
#include "Files/Layer/Layer_Tilemap.h"
#include "Files/Sprite/Sprite_TextureBuiltins.h"

namespace {

TEST(LayerRegister, TheFamilyRegistersItsScriptAndTilesetTextureBuiltins)
{
    Layer_RegisterFunctions();
    const struct {
        const char* name;
        BuiltinFunction function;
        int argumentCount;
    } expected[] = {
        {"layer_script_begin", F_Layer_Script_Begin, 2},
        {"layer_script_end", F_Layer_Script_End, 2},
        {"layer_get_script_begin", F_Layer_Get_Script_Begin, 1},
        {"layer_get_script_end", F_Layer_Get_Script_End, 1},
        {"layer_shader", F_Layer_Shader, 2},
        {"layer_get_shader", F_Layer_Get_Shader, 1},
        {"tileset_get_texture", F_Tileset_Get_Texture, 1},
        {"tileset_get_uvs", F_Tileset_Get_Uvs, 1},
        // The largest count each takes; the built-in checks fewer itself.
        {"layer_create", F_Layer_Create, 2},
        {"layer_tile_exists", F_Layer_Tile_Exists, 2},
        {"tilemap_get_global_mask", F_Tilemap_Get_Global_Mask, 0},
    };
    for (const auto& e : expected) {
        const RegisteredBuiltin registered = Function_Registered(e.name);
        ASSERT_GE(registered.index, 0) << e.name;
        EXPECT_EQ(registered.function, e.function) << e.name;
        EXPECT_EQ(registered.argumentCount, e.argumentCount) << e.name;
    }
    Function_FreeAll();
}

}  // namespace
