// Construction, assignment, release and inline operands of values.

#include "Files/Value/Value.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Base/Object.h"
#include "Files/Value/Array.h"
#include "Files/Value/String.h"
#include "Files/Value/ValueTestArrays_test.h"

// An unset value must be told apart by its kind, with the payload bits zeroed and no reference
// owned, so dropping or overwriting it has nothing to release.
TEST(ValueConstruction, DefaultIsUnsetAndNumbersAreReals)
{
    RValue unset;
    EXPECT_EQ(unset.kind, VALUE_UNSET);
    EXPECT_EQ(unset.v64, 0);
    EXPECT_FALSE(unset.OwnsReference());

    // The int and bool constructors both store a double in val and differ only in kind: 3 becomes
    // a real 3.0, true becomes a bool holding 1.0.
    RValue fromInt(3);
    RValue fromBool(true);
    EXPECT_EQ(fromInt.kind, VALUE_REAL);
    EXPECT_EQ(fromInt.val, 3.0);
    EXPECT_EQ(fromBool.kind, VALUE_BOOL);
    EXPECT_EQ(fromBool.val, 1.0);
}

// The reference makes this a genuine self-assignment. If the old string were released before the
// new reference was taken, the count would fall from 1 to 0 with the copy still to be made.
TEST(ValueAssignment, AssigningAValueToItselfReleasesNothing)
{
    RValue value = MakeString("same");
    RValue& alias = value;
    value = alias;
    EXPECT_EQ(value.pRefString->refCount, 1);
    EXPECT_STREQ(RValue::GetText(&value), "same");
}

TEST(ValueAssignment, NumberAssignmentsReleaseTheOldString)
{
    // The keeper shares the record, so its count shows from outside whether value let go: 2 while
    // both hold it, 1 once a number has replaced the string.
    RValue keeper = MakeString("kept");
    RValue value(keeper);
    ASSERT_EQ(keeper.pRefString->refCount, 2);

    // An int64_t stays an integer in v64, while the plain int assigned at the end of this test
    // becomes a real in val.
    value = int64_t{-9};
    EXPECT_EQ(keeper.pRefString->refCount, 1);
    EXPECT_EQ(value.kind, VALUE_INT64);
    EXPECT_EQ(value.v64, -9);

    // Takes the string again, raising the count back to 2, so that the next overload has something
    // to release.
    value = keeper;
    value = true;
    EXPECT_EQ(keeper.pRefString->refCount, 1);
    EXPECT_EQ(value.kind, VALUE_BOOL);

    value = keeper;
    value = 2;
    EXPECT_EQ(keeper.pRefString->refCount, 1);
    EXPECT_EQ(value.kind, VALUE_REAL);
    EXPECT_EQ(value.val, 2.0);
}

TEST(ValueAssignment, CopiesKeepFlagsAndCountArrays)
{
    RValue array = MakeArray({RValue(1.0)});
    // The copy must carry these flags along, while the array itself is shared: one record, its
    // count going from 1 to 2.
    array.flags = 7;
    RValue copy(array);
    EXPECT_EQ(copy.flags, 7u);
    EXPECT_EQ(copy.pRefArray, array.pRefArray);
    EXPECT_EQ(array.pRefArray->referenceCount, 2);
    // FreeOwned gives the reference back; the kind is then overwritten by hand so that the copy no
    // longer claims an array it has let go of.
    copy.FreeOwned();
    copy.kind = VALUE_UNDEFINED;
    EXPECT_EQ(array.pRefArray->referenceCount, 1);
}

// a = a[0]: the element lives in the array that the assignment releases.
TEST(ValueAssignment, AnElementAssignedOverItsOwnArrayIsCopiedIntact)
{
    RValue inner = MakeArray({RValue(5.0)});
    RefDynamicArrayOfRValue* innerArray = inner.pRefArray;
    RValue holder = MakeArray({inner, MakeString("second")});
    RefDynamicArrayOfRValue* outerArray = holder.pRefArray;
    // Drops the local reference, leaving element 0 of the outer array as the sole holder, hence
    // the count of 1 checked next.
    inner.FreeOwned();
    inner.kind = VALUE_UNDEFINED;
    ASSERT_EQ(innerArray->referenceCount, 1);

    // The source lies inside the array that holder is about to release, so the assignment has to
    // secure the element before it lets go of the old value.
    holder = *Array_ElementPtr(holder.pRefArray, 0);
    EXPECT_EQ(holder.Kind(), VALUE_ARRAY);
    EXPECT_EQ(holder.pRefArray, innerArray);
    // Two holders remain: holder itself and element 0 of the outer array, whose count is 0 but
    // whose elements have not been released.
    EXPECT_EQ(innerArray->referenceCount, 2);
    EXPECT_EQ(outerArray->referenceCount, 0);

    // The same case with a string element, which is counted in a different record type. The final
    // count of 2 is again the variable plus the old array's element.
    RValue text = MakeString("x");
    RValue strings = MakeArray({text});
    text.FreeOwned();
    text.kind = VALUE_UNDEFINED;
    strings = *Array_ElementPtr(strings.pRefArray, 0);
    EXPECT_STREQ(RValue::GetText(&strings), "x");
    EXPECT_EQ(strings.pRefString->refCount, 2);
}

namespace {

// Reports its own destruction through a flag that outlives it, so a test can tell whether
// releasing a value deleted the object.
struct DestructionWitness : CInstanceBase {
    explicit DestructionWitness(bool* destroyed) : destroyed(destroyed) { }
    ~DestructionWitness() override { *destroyed = true; }
    bool* destroyed;
};

}  // namespace

TEST(ValueRelease, AnOwningPointerDestroysItsObjectOnFree)
{
    bool ownedDestroyed = false;
    bool borrowedDestroyed = false;
    // Declared after its flag, so it is destroyed first and its destructor still writes to a live
    // bool.
    DestructionWitness borrowedObject(&borrowedDestroyed);

    RValue owning;
    owning.ptr = new DestructionWitness(&ownedDestroyed);
    owning.kind = VALUE_PTR;
    // This flag alone separates the two halves of the test: both values have kind VALUE_PTR, but
    // only the one carrying it deletes its object in Free.
    owning.flags = VALUE_FLAG_OWNS_POINTER;
    owning.Free();
    EXPECT_TRUE(ownedDestroyed);

    RValue borrowing;
    borrowing.ptr = &borrowedObject;
    borrowing.kind = VALUE_PTR;
    borrowing.flags = 0;
    borrowing.Free();
    EXPECT_FALSE(borrowedDestroyed);
}

TEST(ValueOperands, EachOperandTypeReadsItsBytes)
{
    // One operand encoding: its type code, the bytes it takes up, and the kind and number expected
    // after reading.
    struct Case {
        int type;
        size_t size;
        uint32_t kind;
        double real;
    };
    // The numbers are chosen to survive their encoding exactly: -1.5 fits a float, and
    // 1099511627776 is 2 to the 40th, which a read of only four bytes would lose. The bool row
    // shows that 3 stays 3 in val and is not reduced to 1.
    const Case cases[] = {
        {0, 8, VALUE_REAL, 2.5},
        {1, 4, VALUE_REAL, -1.5},
        {2, 4, VALUE_REAL, -7},
        {3, 8, VALUE_REAL, 1099511627776.0},
        {4, 4, VALUE_BOOL, 3},
    };
    for (const Case& c : cases) {
        uint8_t bytes[16] = {};
        double asDouble = c.real;
        float asFloat = static_cast<float>(c.real);
        // The runtime's conversions: a real outside int32's range has a defined int32 form too.
        int32_t asInt32 = RValue(c.real).ToInt32();
        int64_t asInt64 = RValue(c.real).ToInt64();
        // Types 2 and 4 share the last branch, as both are encoded as an int32.
        const void* source = c.type == 0 ? static_cast<const void*>(&asDouble)
            : c.type == 1                ? static_cast<const void*>(&asFloat)
            : c.type == 3                ? static_cast<const void*>(&asInt64)
                                         : static_cast<const void*>(&asInt32);
        memcpy(bytes + 1, source, c.size);  // unaligned on purpose

        RValue value;
        // Set beforehand to show that reading a number operand leaves the flags alone.
        value.flags = 3;
        const uint8_t* next = RValue::FromTypedOperand(&value, c.type, bytes + 1);
        // The returned pointer is where the next operand starts, so it must advance by exactly the
        // operand's size: 8 bytes for types 0 and 3, 4 for the others here.
        EXPECT_EQ(next, bytes + 1 + c.size) << "type " << c.type;
        EXPECT_EQ(value.kind, c.kind) << "type " << c.type;
        EXPECT_EQ(value.val, c.real) << "type " << c.type;
        EXPECT_EQ(value.flags, 3u) << "type " << c.type;
    }
}

TEST(ValueOperands, WholeValuesStringsAndUndefined)
{
    // Type 5 is a whole value of 16 bytes, so unlike the number operands it replaces the flags
    // too: 9 arrives along with 4.5.
    RValue stored(4.5);
    stored.flags = 9;
    uint8_t bytes[16];
    memcpy(bytes, static_cast<const void*>(&stored), sizeof bytes);
    RValue value;
    EXPECT_EQ(RValue::FromTypedOperand(&value, 5, bytes), bytes + 16);
    EXPECT_EQ(value.val, 4.5);
    EXPECT_EQ(value.flags, 9u);

    // A string operand borrows the constant's record: no reference is taken.
    RValue constant;
    RefCountedString* record = RValue::InitStaticString(&constant, "literal");
    uint8_t pointerBytes[8];
    // The operand is the record's address, not its characters, so eight bytes are consumed
    // whatever the text's length.
    memcpy(pointerBytes, &record, sizeof record);
    RValue borrowed;
    EXPECT_EQ(RValue::FromTypedOperand(&borrowed, 6, pointerBytes), pointerBytes + 8);
    EXPECT_EQ(borrowed.kind, VALUE_STRING);
    EXPECT_EQ(borrowed.pRefString, record);
    EXPECT_EQ(record->refCount, 1);
    // Clears the kind by hand because the count was never raised for this value; releasing it as a
    // string would take away the constant's own reference.
    borrowed.kind = VALUE_UNDEFINED;

    // Type 9 carries no bytes: the pointer comes back unmoved, and the earlier 2.0 is wiped down
    // to zero bits.
    RValue undefined(2.0);
    EXPECT_EQ(RValue::FromTypedOperand(&undefined, 9, bytes), bytes);
    EXPECT_EQ(undefined.kind, VALUE_UNDEFINED);
    EXPECT_EQ(undefined.v64, 0);

    // Types 7 and 42 consume nothing and leave the target as it was, so 6.0 survives both calls.
    RValue untouched(6.0);
    EXPECT_EQ(RValue::FromTypedOperand(&untouched, 7, bytes), bytes);
    EXPECT_EQ(RValue::FromTypedOperand(&untouched, 42, bytes), bytes);
    EXPECT_EQ(untouched.val, 6.0);
}
