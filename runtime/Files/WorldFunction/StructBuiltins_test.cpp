// The internal built-ins that reach scripts and instances: constructors named by script id, statics
// inheritance and instances as objects.

#include <gtest/gtest.h>

#include "Compiled/LinkedProgram_test.h"
#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_Method.h"
#include "Files/WorldFunction/StructBuiltins.h"

namespace {

// Runs the built-in registered under name. The values are taken by copy and the pointers collected
// only once the vector is complete, so each pointer stays valid until the call returns.
RValue CallInternal(const char* name, std::vector<RValue> values, CInstance* self, CInstance* other)
{
    int index = -1;
    EXPECT_TRUE(Function_Find(name, &index)) << name;
    std::vector<RValue*> pointers;
    for (RValue& value : values)
        pointers.push_back(&value);
    RValue result;
    Function_CallBuiltin(self, other, result, static_cast<int>(values.size()), index, pointers.data());
    return result;
}

// Counts the runs of ScriptPoint, whichever script name it is linked under; SetUp puts it back to
// 0 so that each test counts its own.
int s_constructions = 0;

// A constructor script: self.x = argument 0.
RValue& ScriptPoint(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_Point", self, result);
    ScriptArguments args(argc, argv);
    ++s_constructions;
    const RValue x = args.Get(0);
    Variable_SetOnObject(Instance_AsObject(self), Variable_FindOrAddSlot(nullptr, "x"), ARRAY_INDEX_NONE, &x);
    return result;
}

// Links a program of two scripts that share one body, ScriptPoint. The tests reach them as 100000
// for "Point" and 100001 for "Base", the order in which Link gets the names.
class StructScriptsTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        s_constructions = 0;
        // Kept so that TearDown can put it back: the global object is process-wide state that
        // outlives this fixture.
        m_previousGlobal = GC_GetGlobalObject();
        // Old and remembered, as the loader leaves it: collections keep it and what it holds.
        GC_SetLoaderRunning(true);
        m_global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        GC_SetLoaderRunning(false);
        GCGeneration::AddObject(4, m_global);
        GC_SetGlobalObject(m_global);
        Struct_RegisterBuiltins();
        Function_Add("method", F_Method, 2, 0);
        builder.InstanceSlots(4).Script("Point", ScriptPoint).Script("Base", ScriptPoint);
        Link({"Point", "Base"}, CODE_INDEX_FLAG);
    }
    void TearDown() override
    {
        MethodCache_Forget();
        // The fixture's own global goes first, then the earlier one is put back; the base class
        // comes last because SetUp ran it first.
        GC_ReleaseNow(m_global);
        GC_SetGlobalObject(m_previousGlobal);
        LinkedProgram::TearDown();
    }

    // Calls with one object as both self and other; tests that need no self leave it null.
    static RValue Call(const char* name, std::vector<RValue> values, WZObjectBase* self = nullptr)
    {
        return CallInternal(name, std::move(values), Object_AsInstance(self), Object_AsInstance(self));
    }

private:
    WZObjectBase* m_previousGlobal = nullptr;
    WZObjectBase* m_global = nullptr;
};

TEST_F(StructScriptsTest, AScriptIdConstructsThroughTheGlobalNamedLikeTheScript)
{
    // The first value names what to construct and the rest go to the constructor, so 3.0 arrives
    // in ScriptPoint as argument 0 and ends up in x.
    const RValue first = Call("@@NewKRLObject@@", {RValue(100000.0), RValue(3.0)});
    ASSERT_EQ(first.Kind(), VALUE_OBJECT);
    EXPECT_EQ(s_constructions, 1);
    const int x = Variable_FindOrAddSlot(nullptr, "x");
    ASSERT_NE(first.pObj->FindVariable(x), nullptr);
    EXPECT_EQ(first.pObj->FindVariable(x)->val, 3.0);
    // The new object inherits from the statics of its script, which is how it is tied to its
    // constructor.
    EXPECT_EQ(first.pObj->prototype, Script_GetStatics(100000));

    // The constructor now lives in the global "Point" (flags 0); a second construction uses it.
    const RValue* global = GC_GetGlobalObject()->FindVariable(Variable_FindSlot("Point"));
    ASSERT_NE(global, nullptr);
    ASSERT_EQ(global->Kind(), VALUE_OBJECT);
    EXPECT_EQ(global->flags, 0u);
    // Remembered to compare identity: the second construction has to find this same object in the
    // global, not put a new one there.
    WZObjectBase* constructor = global->pObj;
    const RValue second = Call("@@NewKRLObject@@", {RValue(100000.0), RValue(4.0)});
    EXPECT_EQ(second.pObj->FindVariable(x)->val, 4.0);
    EXPECT_EQ(GC_GetGlobalObject()->FindVariable(Variable_FindSlot("Point"))->pObj, constructor);
    EXPECT_EQ(s_constructions, 2);
    EXPECT_TRUE(Reports().empty());

    // Not a script: nothing to construct with.
    Call("@@NewKRLObject@@", {RValue(100009.0)});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "Trying to construct something that isn't a function");
}

TEST_F(StructScriptsTest, CopyStaticChainsTheStaticsOfTheParentConstructor)
{
    RValue holder;
    WZObjectBase* instance = RValue_MakeStruct(&holder);
    WZObjectBase* childStatics = Script_GetStatics(100000);
    // The built-in gets only the parent as argument and finds the child's statics through the
    // prototype of self, so the instance needs that link first.
    WZObjectBase_SetPrototype(instance, childStatics);

    // The parent may be given as the script id 100001 or as the plain index 1; both lead to the
    // same statics. The link is cleared in each round, so the second cannot pass on the result of
    // the first.
    for (const RValue& parent : {RValue(100001.0), RValue(1.0)}) {
        childStatics->prototype = nullptr;
        Call("@@CopyStatic@@", {parent}, instance);
        EXPECT_EQ(childStatics->prototype, Script_GetStatics(100001));
    }
    // An id that names no script, or a self without prototype, changes nothing.
    childStatics->prototype = nullptr;
    Call("@@CopyStatic@@", {RValue(100007.0)}, instance);
    EXPECT_EQ(childStatics->prototype, nullptr);
    // Naming itself, or a constructor that already inherits from it, would make a loop: refused.
    Call("@@CopyStatic@@", {RValue(100000.0)}, instance);
    EXPECT_EQ(childStatics->prototype, nullptr);
    // Base's statics now inherit from Point's. Accepting Base as the parent of Point would give
    // Point, Base, Point and so on, and a walk up the prototypes would never end.
    WZObjectBase_SetPrototype(Script_GetStatics(100001), childStatics);
    Call("@@CopyStatic@@", {RValue(100001.0)}, instance);
    EXPECT_EQ(childStatics->prototype, nullptr);
    // Takes the link out again, so the last case does not run with the statics still chained.
    Script_GetStatics(100001)->prototype = nullptr;
    WZObjectBase* bare = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    Call("@@CopyStatic@@", {RValue(100001.0)}, bare);
    EXPECT_EQ(bare->prototype, nullptr);
    // Every ignored or refused case above is silent: none of them leaves a report.
    EXPECT_TRUE(Reports().empty());
}

// ---- Instances ----

class StructInstancesTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Empties the function table before registering, so the lookups in these tests find only
        // what Struct_RegisterBuiltins adds.
        Function_FreeAll();
        Struct_RegisterBuiltins();
    }
    void TearDown() override
    {
        Function_FreeAll();
        WorldTest::TearDown();
    }
};

TEST_F(StructInstancesTest, GetInstanceGivesTheFirstInstanceOfATarget)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("obj_player"), world_test::Object("obj_wall")}));
    CInstance* player = Create(0);
    CInstance* wall = Create(1);

    struct Case {
        double target;
        CInstance* expected;
    };
    // With player as self and wall as other: 0 and 1 are object indices, wall->id is an instance
    // id, -1 is self, -2 is other, -3 is all and gives the first created, -4 is noone, and 123456
    // matches nothing.
    const Case cases[] = {{0, player}, {1, wall}, {static_cast<double>(wall->id), wall}, {-1, player}, {-2, wall},
        {-3, player}, {-4, nullptr}, {123456, nullptr}};
    for (const Case& test : cases) {
        const RValue result = CallInternal("@@GetInstance@@", {RValue(test.target)}, player, wall);
        // A target without an instance still gives an object value, one that holds what
        // Instance_AsObject makes of null.
        ASSERT_EQ(result.Kind(), VALUE_OBJECT) << test.target;
        EXPECT_EQ(result.pObj, Instance_AsObject(test.expected)) << test.target;
    }
}
}  // namespace
