// Variable built-ins on numeric targets: instance ids, object indexes, self and other; missing
// targets, instances that are not live, and the built-ins of instances.

#include "Files/WorldFunction/Function_Variable.h"

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// The fixed answer differs from the values the tests store, so reading 7 proves that the getter
// was used.
bool ReadSeven(CInstance*, int, RValue* out)
{
    *out = 7.0;
    return true;
}

// Fixture with one instance built-in and two objects. The load order gives "ship" object index 0
// and "rock" index 1, and the tests use these numbers as targets.
class InstanceVariableTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Variable_BuiltIn_ClearTable();
        Variable_BuiltIn_Add("speed", ReadSeven, nullptr);
        // The count must be recorded after "speed" is added, because ids below it are treated as
        // instance built-ins.
        Variable_BuiltIn_RecordInstanceCount();
        ASSERT_TRUE(LoadObjects({Object("ship"), Object("rock")}));
    }
    void TearDown() override
    {
        // The table outlives a single test, so it is emptied here as well as in SetUp; otherwise
        // "speed" would still be registered for whatever runs next.
        Variable_BuiltIn_ClearTable();
        WorldTest::TearDown();
    }

    // The id as a number makes the target go through the instance iterator, while ObjectValue
    // hands over the object itself.
    static RValue Id(const CInstance* instance) { return RValue(static_cast<double>(instance->id)); }
};

TEST_F(InstanceVariableTest, MissingTargetsAndEmptyInstances)
{
    // Object 0 gets an instance and object 1 gets none, which separates "no target" from "target
    // without variables".
    CInstance* ship = Create(0);
    struct Case {
        const char* what;
        RValue target;
        double count;
    };
    // A count of -1 means that no target was found, and 0 means that the target exists but owns no
    // variables.
    const Case cases[] = {
        {"unused instance id", RValue(123456.0), -1.0},
        {"object without instances", RValue(1.0), -1.0},
        {"unknown object", RValue(77.0), -1.0},
        {"noone", RValue(-4.0), -1.0},
        {"instance without own variables", Id(ship), 0.0},
        {"object index of that instance", RValue(0.0), 0.0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {test.target}).val, test.count) << test.what;
        EXPECT_TRUE(TextsOf(Call(F_Variable_InstanceGetNames, {test.target})).empty()) << test.what;
        EXPECT_TRUE(IsUndefined(Call(F_Variable_InstanceGet, {test.target, Text("cargo")}))) << test.what;
        EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {test.target, Text("cargo")}), false)) << test.what;
    }
    // Writing to no target writes nowhere, and is not an error.
    Call(F_Variable_InstanceSet, {RValue(123456.0), Text("cargo"), RValue(1.0)});
    // The map is still null, so the write to the unused id did not fall back to the one instance
    // that exists.
    EXPECT_EQ(ship->variables, nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstanceVariableTest, TargetsNameTheSameInstanceById_ObjectSelfAndOther)
{
    CInstance* ship = Create(0);
    CInstance* rock = Create(1);
    // Target -1 is self and -2 is other. With ship as self and rock as other, "cargo" lands on
    // ship and "mass" on rock.
    Call(F_Variable_InstanceSet, {RValue(-1.0), Text("cargo"), RValue(4.0)}, ship, rock);
    Call(F_Variable_InstanceSet, {RValue(-2.0), Text("mass"), RValue(9.0)}, ship, rock);

    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {Id(ship), Text("cargo")})), 4.0);
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {RValue(0.0), Text("cargo")})), 4.0);
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {ObjectValue(ship), Text("cargo")})), 4.0);
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {RValue(1.0), Text("mass")})), 9.0);
    // Rock owns just "mass", so this shows that the write through self did not reach other.
    EXPECT_TRUE(IsUndefined(Call(F_Variable_InstanceGet, {Id(rock), Text("cargo")})));
    // Built-in instance variables read through their getter, and are not listed as own variables.
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {Id(ship), Text("speed")})), 7.0);
    EXPECT_EQ(TextsOf(Call(F_Variable_InstanceGetNames, {Id(ship)})), std::vector<std::string>{"cargo"});
}

TEST_F(InstanceVariableTest, ExistsAsksEachLiveInstanceOfTheObject)
{
    CInstance* deactivated = Create(0);
    CInstance* dying = Create(0);
    CInstance* live = Create(0);
    // The writes use object values, because object index 0 would not pick out these two instances
    // one by one.
    for (CInstance* instance : {deactivated, dying})
        Call(F_Variable_InstanceSet, {ObjectValue(instance), Text("shield"), RValue(1.0)});
    deactivated->flags |= INSTANCE_FLAG_DEACTIVATED;
    dying->flags |= INSTANCE_FLAG_DESTROY_PENDING;

    // Two instances hold "shield" but neither is live, and the live one lacks it, so the object as
    // a whole answers false.
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {RValue(0.0), Text("shield")}), false));
    // Asked by id, a non-live instance is still its own target.
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {ObjectValue(dying), Text("shield")}), true));

    Call(F_Variable_InstanceSet, {Id(live), Text("shield"), RValue(1.0)});
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {RValue(0.0), Text("shield")}), true));
    // A variable holding unset is not there.
    Call(F_Variable_InstanceSet, {Id(live), Text("unset_slot"), RValue()});
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {Id(live), Text("unset_slot")}), false));
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {Id(live), Text("speed")}), true));
}

TEST_F(InstanceVariableTest, NamesSkipPlainVariablesOfBuiltInIds)
{
    CInstance* ship = Create(0);
    const int builtIn = Variable_BuiltIn_Find("speed");
    // The id is used as a map key below, so a failed lookup (-1) has to end the test here.
    ASSERT_GE(builtIn, 0);
    // Written as a plain variable of a built-in id, as target writes by id do.
    *ship->GetOwnVarRef(builtIn) = RValue(1.0);
    Call(F_Variable_InstanceSet, {Id(ship), Text("hull"), RValue(2.0)});
    // The map now holds two entries, "speed" and "hull". The list leaves out the built-in id,
    // while the count is the map's size, so one name stands against a count of 2.
    EXPECT_EQ(TextsOf(Call(F_Variable_InstanceGetNames, {Id(ship)})), std::vector<std::string>{"hull"});
    EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {Id(ship)}).val, 2.0);
}

}  // namespace
