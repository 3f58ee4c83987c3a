// Variable built-ins on structs and on the global object: lookups through prototypes, the reserved
// "@@" names, the results of set_pre and set_post, names, counts and removal, statics.

#include "Files/WorldFunction/Function_Variable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
using namespace builtin_calls;

// Must match the text raised by VariableName_MayWrite character for character, because the tests
// compare whole reports.
constexpr const char* INTERNAL_NAME_ERROR = "illegal to use internal names (names that start with @@)";

// A getter with a fixed answer: a read that gives 7 came from the built-in table, and a read that
// gives another number came from storage.
bool ReadSeven(CInstance*, int, RValue* out)
{
    *out = 7.0;
    return true;
}

// Deriving from ErrorRecorder puts raised messages into Reports(), so a test can check for an
// exact error or for none at all.
class VariableBuiltinTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Variable_BuiltIn_ClearTable();
        // "x" is an instance built-in, "score" a global one.
        Variable_BuiltIn_Add("x", ReadSeven, nullptr);
        // Recording between the two additions draws the line: with a count of 1, "x" at index 0
        // belongs to instances and "score" at index 1 is global.
        Variable_BuiltIn_RecordInstanceCount();
        Variable_BuiltIn_Add("score", ReadSeven, nullptr);
    }
    void TearDown() override
    {
        Variable_BuiltIn_ClearTable();
        ErrorRecorder::TearDown();
    }

    static RValue NewStruct()
    {
        RValue value;
        Struct_Create(&value);
        return value;
    }

    // Writes through the built-in under test, so the check for reserved names applies to these
    // writes too.
    static void Set(const RValue& target, const char* name, const RValue& value)
    {
        Call(F_Variable_InstanceSet, {target, Text(name), value});
    }
};

// A member counts as existing when it sits on the struct itself or on a prototype, and a failed
// read must not create it.
TEST_F(VariableBuiltinTest, StructMembersAreFoundOnTheStructOrUpItsPrototypes)
{
    RValue parent = NewStruct();
    RValue child = NewStruct();
    // The link is set directly, so the test exercises the lookup without depending on
    // F_Static_Set.
    child.pObj->prototype = parent.pObj;
    Set(parent, "inherited_member", RValue(3.0));
    Set(child, "own_member", RValue(4.0));

    struct Case {
        const char* name;
        bool exists;
        double value;  // -1: undefined
    };
    // No member here holds a negative number, which leaves -1 free to mark undefined. The empty
    // name is expected to behave like any name that was never used.
    const Case cases[] = {
        {"own_member", true, 4.0},
        {"inherited_member", true, 3.0},
        {"never_had_member", false, -1.0},
        {"", false, -1.0},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {child, Text(test.name)}), test.exists)) << test.name;
        const RValue value = Call(F_Variable_InstanceGet, {child, Text(test.name)});
        if (test.value < 0)
            EXPECT_TRUE(IsUndefined(value)) << test.name;
        else
            EXPECT_EQ(RealOf(value), test.value) << test.name;
    }
    // Reading created nothing.
    EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {child}).val, 1.0);
    EXPECT_TRUE(Reports().empty());
}

// Runs three setters against three names. Each of the nine pairs must raise one error, answer
// undefined and leave the struct empty.
TEST_F(VariableBuiltinTest, InternalNamesAreReportedAndNotWritten)
{
    const BuiltinFunction setters[] = {F_Variable_InstanceSet, F_Variable_StructSetPre, F_Variable_StructSetPost};
    // The bare prefix "@@" is included because the check compares just the first two characters.
    const char* names[] = {"@@x", "@@", "@@NewKRLObject@@"};
    for (BuiltinFunction setter : setters) {
        for (const char* name : names) {
            // Cleared for each pair, since the assertion below expects exactly one report and
            // would otherwise see those of earlier rounds.
            Reports().clear();
            RValue object = NewStruct();
            const RValue result = Call(setter, {object, Text(name), RValue(1.0)});
            ASSERT_EQ(Reports(), std::vector<std::string>{INTERNAL_NAME_ERROR}) << name;
            EXPECT_TRUE(IsUndefined(result)) << name;
            EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {object}).val, 0.0) << name;
        }
    }
    // One "@" is an ordinary name.
    Reports().clear();
    RValue object = NewStruct();
    Set(object, "@x", RValue(1.0));
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {object, Text("@x")})), 1.0);
}

// The two setters store the same value and differ in their answer: for a member going from 1 to 2,
// pre gives 2 and post gives 1.
TEST_F(VariableBuiltinTest, SetPreAnswersTheNewValueAndSetPostThePreviousOne)
{
    struct Case {
        const char* what;
        BuiltinFunction setter;
        const char* name;
        bool memberBefore;
        double expected;  // -1: undefined
    };
    // The "x" rows show that a name from the built-in table is plain storage on a struct: the
    // answers are 1 and 2, not the getter's 7.
    const Case cases[] = {
        {"post on 1", F_Variable_StructSetPost, "counter", true, 1.0},
        {"pre on 1", F_Variable_StructSetPre, "counter", true, 2.0},
        {"post on a new member", F_Variable_StructSetPost, "fresh_counter", false, -1.0},
        {"pre on a new member", F_Variable_StructSetPre, "fresh_counter", false, 2.0},
        {"post on a built-in name", F_Variable_StructSetPost, "x", true, 1.0},
        {"pre on a built-in name", F_Variable_StructSetPre, "x", true, 2.0},
    };
    for (const Case& test : cases) {
        // A new struct per case, so that the "counter" of one row is not already present in the
        // next.
        RValue object = NewStruct();
        if (test.memberBefore)
            Set(object, test.name, RValue(1.0));
        const RValue result = Call(test.setter, {object, Text(test.name), RValue(2.0)});
        if (test.expected < 0)
            EXPECT_TRUE(IsUndefined(result)) << test.what;
        else
            EXPECT_EQ(RealOf(result), test.expected) << test.what;
        // Whatever the setter answered, the member must hold the new value afterwards.
        EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {object, Text(test.name)})), 2.0) << test.what;
    }
    EXPECT_TRUE(Reports().empty());
}

// The replaced string may be released when the new one is stored, so the answer has to hold the
// old text independently of the member.
TEST_F(VariableBuiltinTest, SetPostKeepsItsOwnCopyOfAStringItReplaces)
{
    RValue object = NewStruct();
    Set(object, "title", Text("before"));
    const RValue previous = Call(F_Variable_StructSetPost, {object, Text("title"), Text("after")});
    // The kind is asserted first because the next line reads the value as text.
    ASSERT_EQ(previous.Kind(), VALUE_STRING);
    EXPECT_STREQ(RValue::GetText(&previous), "before");
    const RValue now = Call(F_Variable_InstanceGet, {object, Text("title")});
    EXPECT_STREQ(RValue::GetText(&now), "after");
}

// Fills the map with enough members to bring about collisions, removes half of them and checks
// that each survivor can still be reached.
TEST_F(VariableBuiltinTest, NamesFollowTheMapAndRemovalKeepsTheOtherMembersReachable)
{
    RValue object = NewStruct();
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        names.push_back("member_" + std::to_string(i));
        Set(object, names.back().c_str(), RValue(static_cast<double>(i)));
    }
    // The built-in table's "x" is an ordinary member of a struct, and is listed.
    Set(object, "x", RValue(-1.0));
    names.push_back("x");

    // The list comes in the map's slot order, not in the order of insertion, so both sides are
    // sorted before they are compared.
    std::vector<std::string> listed = TextsOf(Call(F_Variable_InstanceGetNames, {object}));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    // 24 numbered members and "x" make 25.
    EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {object}).val, 25.0);

    // Removing every other member shifts the probe runs back; the rest must still be found.
    for (int i = 0; i < 24; i += 2)
        Call(F_Variable_StructRemove, {object, Text(names[static_cast<size_t>(i)].c_str())});
    // Removing a name the struct does not have must change neither the count nor the other
    // members.
    Call(F_Variable_StructRemove, {object, Text("never_a_member")});
    // The loop removed the 12 even members, so 25 - 12 = 13 remain.
    EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {object}).val, 13.0);
    // Member i was stored with the value i, so a survivor that answers with another number would
    // show a slot mixed up by the removals.
    for (int i = 0; i < 24; ++i) {
        const RValue value = Call(F_Variable_InstanceGet, {object, Text(names[static_cast<size_t>(i)].c_str())});
        if (i % 2 == 0)
            EXPECT_TRUE(IsUndefined(value)) << names[static_cast<size_t>(i)];
        else
            EXPECT_EQ(RealOf(value), i) << names[static_cast<size_t>(i)];
    }
    // The list must shrink with the count: the 12 odd members and "x".
    EXPECT_EQ(TextsOf(Call(F_Variable_InstanceGetNames, {object})).size(), 13u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableBuiltinTest, StructWithoutMembersHasNoNames)
{
    RValue object = NewStruct();
    const RValue names = Call(F_Variable_InstanceGetNames, {object});
    // A target without variables still gives an array, so a script can loop over the result
    // without testing it first.
    EXPECT_EQ(names.Kind(), VALUE_ARRAY);
    EXPECT_TRUE(TextsOf(names).empty());
    EXPECT_EQ(Call(F_Variable_InstanceNamesCount, {object}).val, 0.0);
    Call(F_Variable_StructRemove, {object, Text("anything")});
    EXPECT_TRUE(Reports().empty());
}

// The statics of a struct are its prototype, so setting them changes both what F_Static_Get
// answers and what member lookups find.
TEST_F(VariableBuiltinTest, StaticSetChangesWhatStaticGetAnswers)
{
    RValue object = NewStruct();
    RValue statics = NewStruct();
    Set(statics, "shared", RValue(5.0));
    Call(F_Static_Set, {object, statics});
    const RValue answered = Call(F_Static_Get, {object});
    ASSERT_EQ(answered.Kind(), VALUE_OBJECT);
    // Compares addresses: the answer is the same struct, not a copy of it.
    EXPECT_EQ(answered.pObj, statics.pObj);
    // The object has no "shared" of its own, so the 5 is found by walking to the new prototype.
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {object, Text("shared")})), 5.0);
    // A script id without a script, and a struct without prototype, have no statics.
    EXPECT_TRUE(IsUndefined(Call(F_Static_Get, {RValue(100000.0 + 999.0)})));
    // Cleared by hand, so that the next check does not depend on the prototype a new struct starts
    // with.
    statics.pObj->prototype = nullptr;
    EXPECT_TRUE(IsUndefined(Call(F_Static_Get, {statics})));
    EXPECT_TRUE(Reports().empty());
}

// A refused call must leave the prototype as it was. An argument that is not a struct is reported,
// while a link that would form a loop is ignored.
TEST_F(VariableBuiltinTest, StaticSetRefusesNonStructsAndLoops)
{
    RValue object = NewStruct();
    RValue statics = NewStruct();
    // Kept for comparison, because a refusal means "unchanged" and not "null".
    WZObjectBase* originalPrototype = object.pObj->prototype;
    Call(F_Static_Set, {object, RValue(3.0)});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("needs to be a struct"), std::string::npos);
    EXPECT_EQ(object.pObj->prototype, originalPrototype);

    // Delegating to itself, or to a struct that delegates to it, would make every lookup loop.
    Call(F_Static_Set, {statics, object});
    // The call before this one succeeds and makes statics delegate to object. This one and the
    // next would each close a ring, so neither may take effect.
    Call(F_Static_Set, {object, object});
    Call(F_Static_Set, {object, statics});
    EXPECT_EQ(object.pObj->prototype, originalPrototype);
    EXPECT_EQ(statics.pObj->prototype, object.pObj);
    // A name found nowhere forces a walk along the whole chain, so this read would not return if a
    // loop had been made.
    EXPECT_TRUE(IsUndefined(Call(F_Variable_InstanceGet, {object, Text("nowhere")})));
}

// ---- The global object ----

class GlobalVariableTest : public VariableBuiltinTest {
protected:
    void SetUp() override
    {
        VariableBuiltinTest::SetUp();
        m_previous = GC_GetGlobalObject();
        // Each test gets its own empty global object, so globals set by one test are not seen by
        // another. It is of struct kind, not an instance.
        GC_SetGlobalObject(WZObjectBase_Alloc(GLOBAL_SLOTS, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    }
    void TearDown() override
    {
        // The earlier global object goes back before the base fixture takes down the rest, as it
        // was installed after the base was set up.
        GC_SetGlobalObject(m_previous);
        VariableBuiltinTest::TearDown();
    }

    static constexpr uint32_t GLOBAL_SLOTS = 4;

private:
    WZObjectBase* m_previous = nullptr;
};

// Follows the three kinds of name through the global built-ins: a user name, a global built-in and
// an instance built-in.
TEST_F(GlobalVariableTest, UserNamesBecomeGlobalsAndInstanceBuiltInsHaveNoGlobalValue)
{
    // Asked before the first write, to show that an unknown global is absent and that reading it
    // gives undefined without an error.
    EXPECT_TRUE(IsBool(Call(F_Variable_GlobalExists, {Text("level_name")}), false));
    EXPECT_TRUE(IsUndefined(Call(F_Variable_GlobalGet, {Text("level_name")})));

    Call(F_Variable_GlobalSet, {Text("level_name"), Text("caves")});
    EXPECT_TRUE(IsBool(Call(F_Variable_GlobalExists, {Text("level_name")}), true));
    const RValue value = Call(F_Variable_GlobalGet, {Text("level_name")});
    ASSERT_EQ(value.Kind(), VALUE_STRING);
    EXPECT_STREQ(RValue::GetText(&value), "caves");

    // A global built-in is stored on the global object; an instance built-in is refused silently.
    Call(F_Variable_GlobalSet, {Text("score"), RValue(12.0)});
    // The getter of "score" would give 7, so reading 12 shows that the stored value is the one
    // used.
    EXPECT_EQ(RealOf(Call(F_Variable_GlobalGet, {Text("score")})), 12.0);
    Call(F_Variable_GlobalSet, {Text("x"), RValue(12.0)});
    // Undefined rather than 7 or 12: the write was dropped, and the read did not fall through to
    // the getter of "x".
    EXPECT_TRUE(IsUndefined(Call(F_Variable_GlobalGet, {Text("x")})));
    EXPECT_TRUE(Reports().empty());
}

// Target number -5 stands for the global object, so the instance and struct built-ins work on the
// same variables as the global ones.
TEST_F(GlobalVariableTest, GlobalTargetReachesTheSameVariables)
{
    Call(F_Variable_GlobalSet, {Text("lives_left"), RValue(3.0)});
    const RValue global(-5.0);
    EXPECT_TRUE(IsBool(Call(F_Variable_InstanceExists, {global, Text("lives_left")}), true));
    EXPECT_EQ(RealOf(Call(F_Variable_InstanceGet, {global, Text("lives_left")})), 3.0);
    // The previous value 3 comes back through the target number, and the 2 it stored is then read
    // by name.
    EXPECT_EQ(RealOf(Call(F_Variable_StructSetPost, {global, Text("lives_left"), RValue(2.0)})), 3.0);
    EXPECT_EQ(RealOf(Call(F_Variable_GlobalGet, {Text("lives_left")})), 2.0);
}

}  // namespace
