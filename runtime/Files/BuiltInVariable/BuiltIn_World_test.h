#pragma once
// Fixture for the built-in variables: the registry as start-up builds it over the world of
// Instance_World_test.h (a current room, objects loaded by each test), read and written by name.

#include <string>

#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace builtin_test {

class BuiltInTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Variable_BuiltIn_Init();
        BuiltInGlobals_Reset();
    }

    void TearDown() override
    {
        BuiltInGlobals_Reset();
        Variable_BuiltIn_ClearTable();
        WorldTest::TearDown();
    }

    static int Id(const char* name)
    {
        const int id = Variable_BuiltIn_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }

    // Through the registry's get and set, as the interpreter reaches a built-in.
    static RValue Read(const char* name, CInstance* self = nullptr, int index = ARRAY_INDEX_NONE)
    {
        RValue out;
        Variable_BuiltIn_Get(self, Id(name), index, &out);
        return out;
    }
    static bool Write(const char* name, RValue value, CInstance* self = nullptr, int index = ARRAY_INDEX_NONE)
    {
        return Variable_BuiltIn_Set(self, Id(name), index, &value);
    }
    static double Number(const char* name, CInstance* self = nullptr, int index = ARRAY_INDEX_NONE)
    {
        const RValue value = Read(name, self, index);
        EXPECT_EQ(value.Kind(), VALUE_REAL) << name;
        return value.val;
    }
    static std::string Text(const char* name)
    {
        const RValue value = Read(name);
        EXPECT_EQ(value.Kind(), VALUE_STRING) << name;
        const char* text = RValue::GetText(&value);
        return text != nullptr ? text : "";
    }
};

}  // namespace builtin_test
