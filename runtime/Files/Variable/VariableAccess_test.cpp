#include "Files/Variable/VariableAccess.h"

#include <gtest/gtest.h>

#include "Files/Base/Object.h"
#include "Files/Code/ErrorRecorder_test.h"
#include "Files/Code/Struct.h"
#include "Files/Variable/VariableBuiltIn.h"
#include "Files/Variable/VariableNames.h"

namespace {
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
    const int id = Variable_FindOrAddSlot(object, "missing_member");
    RValue out;
    EXPECT_FALSE(Variable_GetOnObject(object, id, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.kind, VALUE_UNSET);
    EXPECT_EQ(object->FindVariable(id), nullptr);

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
    Variable_SetOnObject(parent, id, ARRAY_INDEX_NONE, &four);
    RValue out;
    EXPECT_TRUE(Variable_GetOnObject(child, id, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.val, 4.0);
    const RValue nine(9.0);
    EXPECT_TRUE(Variable_SetOnObject(child, id, ARRAY_INDEX_NONE, &nine));
    EXPECT_EQ(child->FindVariable(id)->val, 9.0);
    EXPECT_EQ(parent->FindVariable(id)->val, 4.0);
}

TEST_F(VariableAccessTest, InstanceBuiltInsReadThroughTheGetterAndRefuseWritesWithoutSetter)
{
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
}  // namespace
