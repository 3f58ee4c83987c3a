/*
 * Checks element and member access on krl::Value: indexed reads, SetAt writes, and struct members
 * reached by text or by krl::Field. The fixture saves and then fixes two global settings, the
 * current array owner and the copy-on-write switch, so a test begins as CALLER with copying on and
 * may switch to CALLEE to play another owner. Sharing does not show in element values, so the
 * tests also look at the raw record's address, owner and reference count. Reports gather in
 * ErrorRecorder, and a test that expects one takes it before its next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLayer/Value.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"

namespace {

using krl::Value;

// Both tokens differ from 0, the owner a new array shows before its first access, so an unclaimed
// array can be told from one claimed by either side.
constexpr ArrayOwnerToken CALLER = 1;
constexpr ArrayOwnerToken CALLEE = 2;

class ValueAccessTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        // The globals are read before they are overwritten; in the other order TearDown would put
        // back the test's own settings.
        ErrorRecorder::SetUp();
        m_owner = g_CurrentArrayOwner;
        m_copyOnWrite = g_ArrayCopyOnWrite;
        Array_SetCurrentOwner(CALLER);
        Array_SetCopyOnWrite(true);
    }
    void TearDown() override
    {
        Array_SetCurrentOwner(m_owner);
        Array_SetCopyOnWrite(m_copyOnWrite);
        ErrorRecorder::TearDown();
    }

    static std::vector<std::string> TakeReports()
    {
        std::vector<std::string> reports = Reports();
        Reports().clear();
        return reports;
    }

    // Reads through operator[], so an array without an owner is claimed for the current one as a
    // side effect.
    static std::vector<double> Reals(const Value& array)
    {
        std::vector<double> reals;
        for (int i = 0; i < array.ArrayLength(); ++i)
            reals.push_back(array[i].Real());
        return reals;
    }

    // Borrows the record without counting it, so the pointer is good only while some value holds
    // the array. The kind is not checked: the value must be an array.
    static const RefDynamicArrayOfRValue* Record(const Value& value) { return value.Raw().pRefArray; }

private:
    ArrayOwnerToken m_owner = 0;
    bool m_copyOnWrite = false;
};

// ---- Reading ----

TEST_F(ValueAccessTest, ElementsReadByTruncatedIndex)
{
    const Value array = Value::Array({10, "b", Value::Array({30})});
    EXPECT_EQ(array.ArrayLength(), 3);
    EXPECT_EQ(array[0].Real(), 10);
    EXPECT_EQ(array[Value(1.9)].Text(), "b");
    EXPECT_EQ(array[2][0].Real(), 30);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueAccessTest, ReadingGivesAnArrayWithoutOwnerTheCurrentOne)
{
    const Value array = Value::Array({1});
    EXPECT_EQ(Record(array)->owner, 0);
    (void)array[0];
    EXPECT_EQ(Record(array)->owner, CALLER);
}

TEST_F(ValueAccessTest, FailedReadsReportAsTheRuntimeDoes)
{
    struct Case {
        const char* name;
        Value holder;
        Value index;
        Value expected;
        const char* report;
    };
    // With two elements the last index is 1, so 2 is the first that fails. A holder that is not an
    // array still reports, but gives itself: 7 indexed by 0 reads as 7.
    const Case cases[] = {
        {"past the end", Value::Array({1, 2}), 2, Value(), "index out of bounds request 2 maximum size is 2"},
        {"negative", Value::Array({1, 2}), -1, Value(), "index out of bounds request -1 maximum size is 2"},
        {"not an array gives itself", 7, 0, 7, "trying to index variable that is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value read = c.holder[c.index];
        // The text alone would not do: a string "7" has the same text as the number 7.
        EXPECT_EQ(read.Raw().Kind(), c.expected.Raw().Kind());
        EXPECT_EQ(read.Text(), c.expected.Text());
        EXPECT_EQ(TakeReports(), std::vector<std::string>{c.report});
    }
    EXPECT_EQ(Value(3).ArrayLength(), 0);
}

// ---- Writing ----

TEST_F(ValueAccessTest, WritingPastTheEndGrowsWithZeros)
{
    // Starts undefined; the write makes it an array of length 6, with zeros at 0 to 4 and the 7 at
    // index 5.
    Value array;
    array.SetAt(5, 7);
    EXPECT_EQ(Reals(array), (std::vector<double>{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(Record(array)->owner, CALLER);
    array.SetAt(Value(1.5), "x");
    EXPECT_EQ(array[1].Text(), "x");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueAccessTest, RefusedWritesReportOnceAndStoreNothing)
{
    Value array = Value::Array({1, 2});
    array.SetAt(-1, 9);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"index out of bounds request -1 maximum size is 2"});
    // Holding this index would need a length one above what int32_t can hold. It is refused, where
    // a small index past the end grows the array.
    array.SetAt(INT32_MAX, 9);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"index out of bounds request 2147483647 maximum size is 2"});
    Array_SetDefaultOwner(array.Raw().pRefArray);
    // With the flag on the record even index 0, which is in range, is refused.
    array.Raw().pRefArray->flags |= ARRAY_FLAG_IMMUTABLE;
    array.SetAt(0, 9);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Unable to write to immutable array"});
    EXPECT_EQ(Reals(array), (std::vector<double>{1, 2}));
}

TEST_F(ValueAccessTest, ForeignSharedArrayIsCopiedOnWrite)
{
    Value callers = Value::Array({1, 2});
    (void)callers[0];
    Value argument = callers;
    // Copying the value shares one record and counts it. Without that sharing the write below
    // would have no reason to copy, so the test stops here if it is missing.
    ASSERT_EQ(Record(callers)->referenceCount, 2);

    Array_SetCurrentOwner(CALLEE);
    // The record belongs to CALLER, is held twice, and CALLEE is writing: argument moves to a
    // record of its own before element 0 changes, which drops the old count from 2 to 1.
    argument.SetAt(0, 9);
    EXPECT_NE(Record(argument), Record(callers));
    EXPECT_EQ(Record(argument)->owner, CALLEE);
    EXPECT_EQ(Reals(argument), (std::vector<double>{9, 2}));
    EXPECT_EQ(Reals(callers), (std::vector<double>{1, 2}));
    EXPECT_EQ(Record(callers)->referenceCount, 1);
}

TEST_F(ValueAccessTest, WritesInPlaceWhenNoCopyIsDue)
{
    struct Case {
        const char* name;
        bool copyOnWrite;
        ArrayOwnerToken writer;
        bool shared;
    };
    // Each row removes one of the three conditions for a copy: another owner, a second holder, the
    // switch being on.
    const Case cases[] = {
        {"own array, shared", true, CALLER, true},
        {"foreign array held once", true, CALLEE, false},
        {"copy-on-write off", false, CALLEE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have left CALLEE current, and the read below must claim the new array
        // for CALLER.
        Array_SetCurrentOwner(CALLER);
        Value array = Value::Array({1, 2});
        (void)array[0];
        Value other;
        if (c.shared)
            other = array;
        Array_SetCopyOnWrite(c.copyOnWrite);
        Array_SetCurrentOwner(c.writer);
        const RefDynamicArrayOfRValue* before = Record(array);
        array.SetAt(1, 5);
        EXPECT_EQ(Record(array), before);
        EXPECT_EQ(Reals(array), (std::vector<double>{1, 5}));
    }
}

TEST_F(ValueAccessTest, StoringAnArrayIntoItselfStoresTheArrayFromBeforeTheWrite)
{
    Value array = Value::Array({1});
    (void)array[0];
    const Value shared = array;
    Array_SetCurrentOwner(CALLEE);
    // The second holder forces a copy, and the element stored is the old record, so the new array
    // does not contain itself.
    array.SetAt(0, array);
    EXPECT_NE(Record(array), Record(shared));
    EXPECT_EQ(array[0].Raw().pRefArray, Record(shared));
}

TEST_F(ValueAccessTest, StoredElementsAreCountedCopies)
{
    Value text = "kept";
    Value array;
    array.SetAt(0, text);
    // The variable and the element share one string record; overwriting the element gives its
    // count back.
    EXPECT_EQ(text.Raw().pRefString->refCount, 2);
    array.SetAt(0, 1);
    EXPECT_EQ(text.Raw().pRefString->refCount, 1);
}

// ---- Members ----

TEST_F(ValueAccessTest, StructMembersAreSetAndReadByName)
{
    const Value object = Value::Struct();
    object.SetMember("hp", 3);
    object.SetMember("items", Value::Array({4, 5}));
    EXPECT_EQ(object.Member("hp").Real(), 3);
    EXPECT_EQ(object.Member("items")[1].Real(), 5);
    object.SetMember("hp", "full");
    EXPECT_EQ(object.Member("hp").Text(), "full");
    // An absent member of a struct reads as unset, which is a different kind from the undefined
    // that a non-struct gives.
    EXPECT_EQ(object.Member("never_set").Raw().Kind(), VALUE_UNSET);

    // Copying a struct value copies a reference, so a member set through the copy shows in the
    // original, with no copy on write as for arrays.
    const Value copy = object;
    copy.SetMember("shared", true);
    EXPECT_TRUE(object.Member("shared").Truthy());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueAccessTest, MembersOfValuesThatNameNoTargetAreNothing)
{
    const Value text = "not a struct";
    text.SetMember("hp", 3);
    EXPECT_EQ(text.Member("hp").Raw().Kind(), VALUE_UNDEFINED);
    text.SetMember(krl::Field<"hp">, 3);
    EXPECT_EQ(text.Member(krl::Field<"hp">).Raw().Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueAccessTest, FieldsReachTheMemberOfTheirNameBeforeAndAfterTheLoaderGivesTheId)
{
    // A reference to the record that krl::Field uses for this name, so changing the id here
    // changes how the field is reached; the old id must be put back at the end.
    NameRecord& record = krl::VariableName<"field_hp">();
    const int32_t saved = record.id;
    struct Case {
        const char* what;
        int32_t recordId;  // -1: not resolved yet; else the id the loader would give
    };
    // The slot is added while this table is built, before the loop, so the name has one in both
    // rows and only record.id differs.
    const Case cases[] = {
        {"unresolved", -1},
        {"resolved", Variable_FindOrAddSlot(nullptr, "field_hp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.id = c.recordId;
        const Value object = Value::Struct();
        object.SetMember(krl::Field<"field_hp">, 3);
        EXPECT_EQ(object.Member("field_hp").Real(), 3);
        object.SetMember("field_hp", "full");
        EXPECT_EQ(object.Member(krl::Field<"field_hp">).Text(), "full");
        EXPECT_EQ(object.Member(krl::Field<"field_never_set">).Raw().Kind(), VALUE_UNSET);
    }
    record.id = saved;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueAccessTest, AResolvedFieldUsesTheLoadersIdWithoutLookingTheNameUp)
{
    NameRecord& record = krl::VariableName<"field_mp">();
    const int32_t saved = record.id;
    // The id of another name: only an access by id reaches that name's member.
    record.id = Variable_FindOrAddSlot(nullptr, "field_other");
    const Value object = Value::Struct();
    object.SetMember(krl::Field<"field_mp">, 7);
    EXPECT_EQ(object.Member("field_other").Real(), 7);
    EXPECT_EQ(object.Member("field_mp").Raw().Kind(), VALUE_UNSET);
    record.id = saved;
}

}  // namespace
