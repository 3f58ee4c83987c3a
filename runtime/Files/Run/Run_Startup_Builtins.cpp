// Builtins_RegisterAll: every built-in family in family order, each label on the stage console first.
// Families whose built-ins this runtime does not have yet keep their label and register nothing.

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Code/Exception.h"
#include "Files/Code/StructBuiltins.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_DebugRegister.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_MathRegister.h"
#include "Files/GameData/GameDataLog.h"
#include "Files/Graphics/Graphics_MatrixBuiltins.h"
#include "Files/Graphics/Graphics_WindowBuiltins.h"
#include "Files/IO/Digest_Builtins.h"
#include "Files/IO/File_Builtins.h"
#include "Files/Run/Run_Startup.h"

namespace {

// The miscellaneous family keeps its own order (events, alarms, variables, the collector, dates,
// game speed...); the struct runtime's internal built-ins and the digests register beside it.
void RegisterMisc()
{
    Struct_RegisterBuiltins();
    Exception_RegisterBuiltins();
    Misc_InitFunctions();
    Digest_InitFunctions();
}

// The graphic family: the window built-ins, then the matrix built-ins.
void RegisterGraphic()
{
    Window_InitFunctions();
    Matrix_InitFunctions();
}

struct BuiltinFamily {
    const char* label;
    void (*registerFamily)();
};

constexpr BuiltinFamily FAMILIES[] = {
    {"HighScore..", nullptr},
    {"Game..", Function_Game_Init},
    {"Math..", Math_InitFunctions},
    {"Graphic..", RegisterGraphic},
    {"Action..", nullptr},
    {"File..", File_InitFunctions},
    {"Resource..", nullptr},
    {"Interaction..", nullptr},
    {"3D..", nullptr},
    {"Particle..", nullptr},
    {"Misc..", RegisterMisc},
    {"Time..", nullptr},
    {"DS..", DS_InitFunctions},
    {"Sound..", nullptr},
    {"Physics..", nullptr},
    {"Gamepad..", nullptr},
    {"Buffers..", Buffer_InitFunctions},
    {"Networking..", nullptr},
    {"Shaders..", nullptr},
    {"Wezo..", nullptr},
    {"Multiplayer..", nullptr},
};

}  // namespace

void Builtins_RegisterAll()
{
    for (const BuiltinFamily& family : FAMILIES) {
        GameData_Log(Console::Stage, "%s", family.label);
        if (family.registerFamily != nullptr)
            family.registerFamily();
    }
    GameData_Log(Console::Stage, "Fini\n");
}
