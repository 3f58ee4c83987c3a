// Builtins_RegisterAll: every built-in family in family order, each label on the stage console first.
// Families whose built-ins this runtime does not have yet keep their label and register nothing.

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Code/Exception.h"
#include "Files/Code/Struct.h"
#include "Files/Function/Function_Alarm.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Event.h"
#include "Files/Function/Function_GC.h"
#include "Files/Function/Function_Game.h"
#include "Files/Function/Function_GameSpeed.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Variable.h"
#include "Files/Graphics/Graphics_WindowBuiltins.h"
#include "Files/IO/Digest_Builtins.h"
#include "Files/Run/GameDataLog.h"
#include "Files/Run/Run_Startup.h"

namespace {

// The miscellaneous family: events, alarms, variables and the collector before the dates, the game
// speed after them.
void RegisterMisc()
{
    Struct_RegisterBuiltins();
    Exception_RegisterBuiltins();
    Event_RegisterFunctions();
    Alarm_RegisterFunctions();
    Variable_RegisterFunctions();
    GC_RegisterFunctions();
    Date_RegisterFunctions();
    GameSpeed_RegisterFunctions();
    Digest_InitFunctions();
}

struct BuiltinFamily {
    const char* label;
    void (*registerFamily)();
};

constexpr BuiltinFamily FAMILIES[] = {
    {"HighScore..", nullptr},
    {"Game..", Function_Game_Init},
    {"Math..", Math_InitFunctions},
    {"Graphic..", Window_InitFunctions},
    {"Action..", nullptr},
    {"File..", nullptr},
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
