// Builtins_RegisterAll: every built-in family in family order, each label on the stage console first.
// Families whose built-ins this runtime does not have yet keep their label and register nothing.

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Code/Exception.h"
#include "Files/WorldFunction/StructBuiltins.h"
#include "Files/Debug/Console.h"
#include "Files/Font/Text_Builtins.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Function/Function_DS.h"
#include "Files/GameFunction/Function_DebugRegister.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/WorldFunction/Function_MathRegister.h"
#include "Files/AssetFunction/Function_Resource.h"
#include "Files/Function/Function_Time.h"
#include "Files/GameData/GameData.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Graphics/Graphics_CameraBuiltins.h"
#include "Files/Graphics/Graphics_ColourBuiltins.h"
#include "Files/Graphics/Graphics_DisplayBuiltins.h"
#include "Files/Graphics/Graphics_GpuBuiltins.h"
#include "Files/Graphics/Graphics_PixelBuiltins.h"
#include "Files/Graphics/Graphics_PrimitiveList.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_ShaderBuiltins.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_SurfaceBuiltins.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics/Graphics_TextureGroupBuiltins.h"
#include "Files/Graphics/Graphics_UnsupportedBuiltins.h"
#include "Files/Graphics/Graphics_VertexBuiltins.h"
#include "Files/Graphics/Graphics_WindowBuiltins.h"
#include "Files/IO/Dialog_Builtins.h"
#include "Files/IO/Digest_Builtins.h"
#include "Files/IO/FileDialog_Builtins.h"
#include "Files/IO/File_Builtins.h"
#include "Files/Input/Gamepad_Builtins.h"
#include "Files/Input/Input_Builtins.h"
#include "Files/Input/Input_Gestures.h"
#include "Files/Layer/Layer_Register.h"
#include "Files/Networking/Network_Builtins.h"
#include "Files/ParticleSystem/Particle_Builtins.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Platform/Platform_Stubs.h"
#include "Files/Rollback/Rollback_Builtins.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_ScoreBuiltins.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Shader/Effect_Builtins.h"
#include "Files/Sprite/Sprite_DrawBuiltins.h"
#include "Files/Sprite/Sprite_SkeletonBuiltins.h"
#include "Files/Sprite/Sprite_TextureBuiltins.h"

namespace {

// The miscellaneous family keeps its own order (events, alarms, variables, the collector, dates,
// game speed...); the struct runtime's internal built-ins and the digests register beside it.
// The game family: instances, rooms and the game's course, then saving and loading the game.
void RegisterGame()
{
    Function_Game_Init();
    Function_GameSave_Init();
}

void RegisterMisc()
{
    Struct_RegisterBuiltins();
    Exception_RegisterBuiltins();
    Misc_InitFunctions();
    Digest_InitFunctions();
}

// The graphic family: the window and display built-ins, the drawing-state and colour built-ins, the
// gpu_ family with the matrix and light built-ins, the vertex formats and buffers, the primitives, the
// surface built-ins with the buffer's surface transfers, the camera and view built-ins, then the
// sprite drawing, texture and skeleton built-ins, then the text built-ins, then the names of other
// platforms' facilities that answer 0.
void RegisterGraphic()
{
    Window_InitFunctions();
    Display_InitFunctions();
    Colour_InitFunctions();
    Pixel_InitFunctions();
    Gpu_InitFunctions();
    Vertex_InitFunctions();
    Primitive_InitFunctions();
    Shape_InitFunctions();
    PrimitiveList_InitFunctions();
    Surface_InitFunctions();
    SurfaceDraw_InitFunctions();
    Camera_InitFunctions();
    SpriteDraw_InitFunctions();
    SpriteTexture_InitFunctions();
    TextureResidency_InitFunctions();
    Skeleton_RegisterFunctions();
    Text_InitFunctions();
    Unsupported_InitFunctions();
    Layer_RegisterFunctions();
}

// The resource family, with the effect built-ins of second-generation game data.
void RegisterResource()
{
    Builtins_RegisterResource();
    if (GameData_State().currentGeneration)
        Effect_RegisterBuiltins();
}

// The interaction family: the dialogs, captioned with the game's display name, the high scores, the
// file-name dialogs, then keyboard and mouse.
void RegisterInteraction()
{
    Dialog_InitFunctions(GameData_State().displayName);
    HighScore_InitFunctions();
    FileDialog_InitFunctions();
    Input_InitFunctions();
    if (GameData_State().currentGeneration)
        Gestures_InitFunctions();
}

// The platform family: the device-mouse, virtual-key and recording fronts, the platform built-ins
// with the stubs of other platforms, then the win8_ and uwp_ stubs.
void RegisterPlatform()
{
    Input_InitPlatformFunctions();
    Platform_InitFunctions();
    Platform_InitWin8Functions();
}

struct BuiltinFamily {
    const char* label;
    void (*registerFamily)();
};

constexpr BuiltinFamily FAMILIES[] = {
    {"HighScore..", HighScore_Load},
    {"Game..", RegisterGame},
    {"Math..", Math_InitFunctions},
    {"Graphic..", RegisterGraphic},
    {"Action..", nullptr},
    {"File..", File_InitFunctions},
    {"Resource..", RegisterResource},
    {"Interaction..", RegisterInteraction},
    {"3D..", nullptr},
    {"Particle..", Particle_RegisterBuiltins},
    {"Misc..", RegisterMisc},
    {"Time..", Time_InitFunctions},
    {"DS..", DS_InitFunctions},
    {"Sound..", Audio_RegisterBuiltins},
    {"Physics..", nullptr},
    {"Gamepad..", Gamepad_InitFunctions},
    {"Buffers..", Buffer_InitFunctions},
    {"Networking..", Network_RegisterBuiltins},
    {"Shaders..", Shader_InitFunctions},
    {"Wezo..", RegisterPlatform},
    {"Multiplayer..", Rollback_RegisterFunctions},
};

}  // namespace

void Builtins_RegisterAll()
{
    for (const BuiltinFamily& family : FAMILIES) {
        LoaderConsole->Output("%s", family.label);
        if (family.registerFamily != nullptr)
            family.registerFamily();
    }
    LoaderConsole->Output("Fini\n");
}
