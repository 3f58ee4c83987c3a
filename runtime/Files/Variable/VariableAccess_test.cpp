/*
 * Checks variable access by id on structs and instances: creation on demand, prototypes,
 * built-ins, and peeking at a slot. The fixture registers one read-only built-in, which therefore
 * has id 0, and records error reports so that tests can compare them or require that there are
 * none.
 */
#include "Files/Variable/VariableAccess.h"

#include <gtest/gtest.h>

#include "Files/Base/Object.h"
#include "Files/Value/Array.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
// Uses neither the instance nor the index, so a bare object of instance kind is enough to read
// through it.
bool ReadSeven(CInstance*, int, RValue* out)
{
    *out = 7.0;
    return true;
}

class VariableAccessTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        // Starts from an empty table so that "id" gets index 0. The instance count is recorded
        // after the add, as it decides which ids are treated as built-ins.
        Variable_BuiltIn_ClearTable();
        Variable_BuiltIn_Add("id", ReadSeven, nullptr);
        Variable_BuiltIn_RecordInstanceCount();
    }
    void TearDown() override
    {
        Variable_BuiltIn_ClearTable();
        ErrorRecorder::TearDown();
    }

    static WZObjectBase* NewStruct()
    {
        RValue value;
        Struct_Create(&value);
        return value.pObj;
    }
};

TEST_F(VariableAccessTest, ReadingAMissingMemberCreatesNothingUnlessForWrite)
{
    WZObjectBase* object = NewStruct();
    // This only gives the name an id; the object has no such variable yet, as the null lookup
    // below confirms.
    const int id = Variable_FindOrAddSlot(object, "missing_member");
    RValue out;
    EXPECT_FALSE(Variable_GetOnObject(object, id, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.kind, VALUE_UNSET);
    EXPECT_EQ(object->FindVariable(id), nullptr);

    // The same read with forWrite set creates the variable as an empty array. The answer is not
    // checked, only that the variable now exists and nothing was reported.
    Variable_GetOnObject(object, id, 0, &out, true, true);
    ASSERT_NE(object->FindVariable(id), nullptr);
    EXPECT_EQ(object->FindVariable(id)->Kind(), VALUE_ARRAY);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableAccessTest, PrototypeMembersAreReadAndWritesStayOnTheStruct)
{
    WZObjectBase* parent = NewStruct();
    WZObjectBase* child = NewStruct();
    child->prototype = parent;
    const int id = Variable_FindOrAddSlot(child, "shared_value");
    const RValue four(4.0);
    // Stored on the parent alone, so the child's read of 4 can only have come through its
    // prototype.
    Variable_SetOnObject(parent, id, ARRAY_INDEX_NONE, &four);
    RValue out;
    EXPECT_TRUE(Variable_GetOnObject(child, id, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.val, 4.0);
    const RValue nine(9.0);
    // The write creates the child's own variable instead of changing the inherited one, leaving 9
    // on the child and 4 on the parent.
    EXPECT_TRUE(Variable_SetOnObject(child, id, ARRAY_INDEX_NONE, &nine));
    EXPECT_EQ(child->FindVariable(id)->val, 9.0);
    EXPECT_EQ(parent->FindVariable(id)->val, 4.0);
}

TEST_F(VariableAccessTest, InstanceBuiltInsReadThroughTheGetterAndRefuseWritesWithoutSetter)
{
    // The managed-object checks are off by default, so the write below gets as far as the missing
    // setter. That answers false, whereas a refused managed write would answer true.
    WZObjectBase* instance = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_INSTANCE, false);
    RValue out;
    EXPECT_TRUE(Variable_GetOnObject(instance, 0, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.val, 7.0);
    const RValue one(1.0);
    EXPECT_FALSE(Variable_SetOnObject(instance, 0, ARRAY_INDEX_NONE, &one));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "unable to set built in variable id\n");
    // On a struct the same id is an ordinary variable.
    WZObjectBase* object = NewStruct();
    EXPECT_TRUE(Variable_SetOnObject(object, 0, ARRAY_INDEX_NONE, &one));
    EXPECT_EQ(object->FindVariable(0)->val, 1.0);
}

// A slot read where the value lies must answer exactly what the slot read copies out, and give the
// array its default owner as that read does; whatever the read must do more (index a non-array,
// report an index, call an accessor) is left to it.
TEST_F(VariableAccessTest, APeekAtASlotAnswersWhatTheSlotReadCopiesOrLeavesTheReadToIt)
{
    WZObjectBase* object = NewStruct();
    RValue array;
    // Ends up with two elements, a real at 0 and a text at 1, which makes index 2 the first one
    // past the end.
    array.pRefArray = Array_Create();
    array.kind = VALUE_ARRAY;
    const RValue three(3.0);
    Array_SetElement(&array, &three, 0);
    RValue text;
    RValue::SetString(&text, "tile");
    Array_SetElement(&array, &text, 1);
    RValue accessor;
    // A property object with nothing set up behind it is enough, because a peek has to turn it
    // down by its kind without calling it.
    accessor.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_PROPERTY, false);
    accessor.kind = VALUE_OBJECT;

    // One peek: the slot, the index, and whether it should find the value or leave the work to the
    // full read.
    struct Case {
        const char* name;
        RValue* slot;
        int index;
        bool peeked;
    };
    RValue real(4.0);
    const Case cases[] = {
        {"a real", &real, ARRAY_INDEX_NONE, true},
        {"a text", &text, ARRAY_INDEX_NONE, true},
        {"a whole array", &array, ARRAY_INDEX_NONE, true},
        {"a real element", &array, 0, true},
        {"a text element", &array, 1, true},
        {"past the end", &array, 2, false},
        {"a negative index", &array, -1, false},
        {"an index into a real", &real, 0, false},
        {"an accessor", &accessor, ARRAY_INDEX_NONE, false},
    };
    constexpr ArrayOwnerToken OWNER = 77;
    for (const Case& test : cases) {
        Array_SetCurrentOwner(OWNER);
        // Cleared in each round so that an owner left by an earlier case cannot satisfy the check
        // below.
        array.pRefArray->owner = 0;
        const RValue* peeked = Variable_PeekOnSlot(test.slot, test.index);
        EXPECT_EQ(peeked != nullptr, test.peeked) << test.name;
        // A refused peek ends the round here, since the full read could report an error and the
        // test requires that there be none.
        if (peeked == nullptr)
            continue;
        // Only peeks into the array may claim it: the real and the text cases must leave its owner
        // at 0.
        EXPECT_EQ(array.pRefArray->owner, test.slot == &array ? OWNER : 0) << test.name;
        RValue out;
        EXPECT_TRUE(Variable_GetOnSlot(object, test.slot, test.index, &out)) << test.name;
        EXPECT_EQ(out.Kind(), peeked->Kind()) << test.name;
        // Comparing raw bits covers every kind at once: equal numbers, or for texts and arrays the
        // very same record rather than an equal one.
        EXPECT_EQ(out.v64, peeked->v64) << test.name;
    }
    // The current owner is shared state, so it is put back for the tests that follow.
    Array_SetCurrentOwner(0);
    EXPECT_TRUE(Reports().empty());
}
}  // namespace
