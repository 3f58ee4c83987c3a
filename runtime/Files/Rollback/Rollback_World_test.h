#pragma once
// Fixture for the rollback tests: the step's world with managed objects, errors and consoles recorded,
// and every rollback state put back to a run's start afterwards.

#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_Random.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Rollback/Rollback_Input.h"
#include "Files/Rollback/Rollback_Listener.h"
#include "Files/Rollback/Rollback_State.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/ValueTestArrays_test.h"
#include "Files/VariableNames/VariableNames.h"

namespace rollback_test {
using namespace step_test;

constexpr uint32_t CREATE = 0;
constexpr uint32_t STEP = 3;

inline gamedata::ObjectDefinition Managed(const char* name, std::vector<gamedata::ObjectEvent> events = {})
{
    gamedata::ObjectDefinition definition = Object(name, -1, std::move(events));
    definition.managed = true;
    return definition;
}

class RollbackTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Restart();
        consoles.Clear();
    }

    void TearDown() override
    {
        Restart();
        // The player avatars' sprites and textures go with the test, not at exit after the table.
        Sprite_Free();
        GR_Texture_Free_All();
        StepTest::TearDown();
    }

    // The reset a left game gets, and what the run defined besides.
    static void Restart()
    {
        Rollback_LeaveGame();
        Rollback_FrameStepper(nullptr);
        Rollback_SetManagedMode(false);
        RollbackInput_Forget();
        Rollback_State() = RollbackState{};
        Random_SeedLock = false;
        Run_SetStepCallback(nullptr);
    }

    static WZObjectBase* Struct() { return Rollback_NewStruct(); }

    static int32_t Slot(const char* name) { return Variable_FindOrAddSlot(nullptr, name); }

    std::string DebugText() { return ConsoleRecorder::Joined(consoles.Debug()); }

    ConsoleRecorder consoles;
};

}  // namespace rollback_test
