// Compiled code reaches the built-in variables by id: an instance's through the access on its id
// (the built-in property comes first on an instance), a global one through the registry. Each case
// runs once through the registry directly and once as a compiled script would; both must agree.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Variable/VariableOnId.h"

namespace builtin_test {
namespace {

// Assigns argument 2 to the built-in of id argument 0 at index argument 1 (none for a negative
// index), then reads the built-in of id argument 3 at index argument 4 into the result.
RValue& ScriptAssignsThenReads(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_AssignsThenReads", self, result);
    ScriptArguments args(argc, argv);
    const auto index = [&](int position) {
        const int value = args.Get(position).ToInt32();
        return value < 0 ? ARRAY_INDEX_NONE : value;
    };
    const auto onInstance = [](int id) { return id < Variable_BuiltIn_InstanceCount(); };
    frame.Line(1);
    const int written = args.Get(0).ToInt32();
    if (written >= 0) {
        RValue value = args.Get(2);
        if (onInstance(written))
            Variable_SetOnIdChecked(self->id, written, index(1), &value);
        else
            Variable_BuiltIn_Set(self, written, index(1), &value);
    }
    frame.Line(2);
    const int read = args.Get(3).ToInt32();
    if (onInstance(read))
        Variable_GetOnIdChecked(self->id, read, index(4), &result);
    else
        Variable_BuiltIn_Get(self, read, index(4), &result);
    return result;
}

struct Case {
    const char* written;  // null: nothing written
    int writeIndex;       // -1: no index
    double value;
    const char* read;
    int readIndex;
    double expected;
};

class BuiltInCompiledTest : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        ASSERT_TRUE(LoadObjects({world_test::Object("o")}));
    }

    static int IdOrNone(const char* name) { return name != nullptr ? Id(name) : -1; }
    static int IndexOf(int index) { return index < 0 ? ARRAY_INDEX_NONE : index; }

    // The registry directly, on a fresh instance and fresh global values.
    RValue Direct(const Case& test)
    {
        CInstance* self = Fresh();
        if (test.written != nullptr)
            Write(test.written, RValue(test.value), self, IndexOf(test.writeIndex));
        return Read(test.read, self, IndexOf(test.readIndex));
    }

    // The compiled script, on a fresh instance and fresh global values.
    RValue Compiled(const Case& test)
    {
        CInstance* self = Fresh();
        RValue arguments[] = {RValue(IdOrNone(test.written)), RValue(test.writeIndex), RValue(test.value),
            RValue(IdOrNone(test.read)), RValue(test.readIndex)};
        RValue* pointers[] = {&arguments[0], &arguments[1], &arguments[2], &arguments[3], &arguments[4]};
        RValue result;
        ScriptAssignsThenReads(self, self, result, 5, pointers);
        return result;
    }

    CInstance* Fresh()
    {
        BuiltInGlobals_Reset();
        g_Instances.depthChanges.Clear();
        CInstance* self = Create(0);
        self->image_speed = 0.5f;
        return self;
    }
};

TEST_F(BuiltInCompiledTest, CompiledAccessByIdGivesTheRegistrysResults)
{
    const Case cases[] = {
        {"visible", -1, 2.5, "visible", -1, 1.0},
        {"visible", -1, 0.4, "visible", -1, 0.0},
        {"timeline_running", -1, 0.5, "timeline_running", -1, 0.0},
        {"alarm", 3, 2.9, "alarm", 3, 2.0},
        {"alarm", 0, 6.0, "alarm", 12, 6.0},
        {"alarm", 0, 6.0, "alarm", -1, 6.0},
        {nullptr, -1, 0.0, "image_single", -1, -1.0},
        {"image_single", -1, -3.0, "image_speed", -1, 1.0},
        {"vspeed", -1, -4.0, "direction", -1, 90.0},
        {nullptr, -1, 0.0, "sprite_width", -1, 0.0},
        {nullptr, -1, 0.0, "path_speed", -1, 0.0},
        {nullptr, -1, 0.0, "timeline_speed", -1, -1.0},
        {"path_speed", -1, 3.0, "timeline_speed", -1, 1.0},
        {"lives", -1, 0.4, "lives", -1, 0.0},
        {"health", -1, -5.0, "health", -1, -5.0},
        {"transition_kind", -1, 5.0, "transition_kind", -1, 0.0},
        {"view_wview", 2, 320.0, "view_wview", 2, 320.0},
        {"background_alpha", 0, 0.5, "background_alpha", 9, 0.5},
        {"error_occurred", -1, 0.49, "error_occurred", -1, 0.0},
        {"score", -1, 2.5, "score", -1, 2.0},
    };
    for (const Case& test : cases) {
        const RValue direct = Direct(test);
        const RValue compiled = Compiled(test);
        ASSERT_EQ(direct.Kind(), VALUE_REAL) << test.read;
        ASSERT_EQ(compiled.Kind(), VALUE_REAL) << test.read;
        EXPECT_NEAR(direct.val, test.expected, 1e-4) << test.read;
        EXPECT_EQ(std::bit_cast<uint64_t>(compiled.val), std::bit_cast<uint64_t>(direct.val)) << test.read;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BuiltInCompiledTest, KindsAndRefusalsAgreeToo)
{
    const Case id{nullptr, -1, 0.0, "id", -1, 0.0};
    EXPECT_EQ(Compiled(id).Kind(), VALUE_REF);
    EXPECT_EQ(Direct(id).Kind(), VALUE_REF);
    const Case mass{nullptr, -1, 0.0, "phy_mass", -1, 0.0};
    EXPECT_EQ(Compiled(mass).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Direct(mass).Kind(), VALUE_UNDEFINED);
    const Case box{"bbox_left", -1, 40.0, "bbox_left", -1, 0.0};
    EXPECT_EQ(Compiled(box).val, 0.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"unable to set built in variable bbox_left\n"});
}

}  // namespace
}  // namespace builtin_test
