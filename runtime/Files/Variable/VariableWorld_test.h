#pragma once
// Fixture for variable access on instances: a room with the objects
//   0 obj_base, 1 obj_child (child of obj_base), 2 obj_empty (never has instances), 3 obj_other
// and user variables named through the variable-name map. Instances are made by the room.

#include "Files/Instance/Instance_World_test.h"
#include "Files/Value/Array.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/Variable/VariableTarget.h"
#include "Files/VariableNames/VariableNames.h"

namespace variable_test {

constexpr int32_t OBJ_BASE = 0;
constexpr int32_t OBJ_CHILD = 1;
constexpr int32_t OBJ_EMPTY = 2;
constexpr int32_t OBJ_OTHER = 3;

class VariableWorldTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({world_test::Object("obj_base"), world_test::Object("obj_child", OBJ_BASE),
            world_test::Object("obj_empty"), world_test::Object("obj_other")}));
        hp = Variable_FindOrAddSlot(nullptr, "hp");
        g_InstanceNotFound = false;
        ArrayIndexError_Clear();
    }

    void TearDown() override
    {
        g_VariableInterpreter = {};
        g_ManagedObjectChecks = {};
        g_InstanceNotFound = false;
        WorldTest::TearDown();
    }

    CInstance* WithHp(int32_t objectIndex, double value)
    {
        CInstance* instance = Create(objectIndex);
        const RValue stored(value);
        Variable_SetOnObject(Instance_AsObject(instance), hp, ARRAY_INDEX_NONE, &stored);
        return instance;
    }

    double Hp(CInstance* instance)
    {
        const RValue* value = Instance_AsObject(instance)->FindVariable(hp);
        return value != nullptr && value->Kind() == VALUE_REAL ? value->val : -1.0;
    }

    int hp = -1;
};

}  // namespace variable_test
