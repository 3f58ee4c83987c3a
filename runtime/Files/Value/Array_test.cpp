/*
 * Pins down how script arrays behave when elements are written, read, cloned and reached through
 * accessors. The fixture installs a known owner token and switches copy-on-write on; tests then
 * change the token to play a callee working on a caller's array. Rules shared by several store
 * routines run over a table of write paths, with the path's name traced so that a failure tells
 * which one broke. Failures surface in two places: raised errors are collected by the recorder and
 * read with Reports(), while failed indexed accesses sit in g_ArrayIndexError. Results are mostly
 * inspected through raw element pointers, which leave owners and counts as they are.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// Tokens are only compared for equality, so any two different values would do, except 0, which
// means no owner.
constexpr ArrayOwnerToken CALLER = 11;
constexpr ArrayOwnerToken CALLEE = 22;

// The owner token and the copy-on-write switch are process-wide, so the fixture saves both and
// puts them back after each test.
class ArrayTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_savedOwner = g_CurrentArrayOwner;
        m_savedCopyOnWrite = g_ArrayCopyOnWrite;
        // Tests check the pending flag for both true and false, so one left over from an earlier
        // test would mislead them.
        ArrayIndexError_Clear();
        Array_SetCurrentOwner(CALLER);
        Array_SetCopyOnWrite(true);
    }

    // Restoring here rather than in the test bodies lets a test end with CALLEE as owner or with
    // copy-on-write off, even when an ASSERT leaves it early.
    void TearDown() override
    {
        Array_SetCurrentOwner(m_savedOwner);
        Array_SetCopyOnWrite(m_savedCopyOnWrite);
        ErrorRecorder::TearDown();
    }

    // An array value of the current owner holding the given reals.
    static RValue ArrayOf(std::initializer_list<double> numbers)
    {
        // Starts unset and becomes an array at the first indexed store, so an empty list would
        // give back an unset value, not an empty array.
        RValue holder;
        int index = 0;
        for (double number : numbers) {
            RValue element(number);
            Array_SetValue(&holder, &element, nullptr, index++);
        }
        return holder;
    }

    // Reads the slot directly, with no check of bounds or kind. Going through ArrayRead would
    // claim an ownerless array and so disturb the state under test.
    static double RealAt(RValue& holder, int index) { return Array_ElementPtr(holder.pRefArray, index)->val; }

private:
    ArrayOwnerToken m_savedOwner = 0;
    bool m_savedCopyOnWrite = false;
};

// The ways a script stores the real `number` at `index` of the array a holder holds.
struct WritePath {
    const char* name;
    // The holder need not be an array yet; the paths listed in WritePaths turn it into one.
    std::function<void(RValue* holder, int index, double number)> write;
};

// Array_SetElement is left out because it neither creates an array nor copies a shared one; the
// growth test adds it separately.
std::vector<WritePath> WritePaths()
{
    return {
        {"ArrayElementForWrite",
            [](RValue* holder, int index, double number) {
                RValue* element = RValue::ArrayElementForWrite(holder, index);
                // Guards the dereference below. A failing ASSERT only leaves the lambda, so the
                // calling test goes on with its own checks.
                ASSERT_NE(element, nullptr);
                *element = number;
            }},
        {"ArrayWrite",
            [](RValue* holder, int index, double number) {
                RValue* element = RValue::ArrayWrite(holder, index);
                ASSERT_NE(element, nullptr);
                *element = number;
                // Takes off the root that ArrayWrite leaves pushed.
                GC_PopTempRoots(1);
            }},
        {"Array_SetValue",
            [](RValue* holder, int index, double number) {
                RValue value(number);
                Array_SetValue(holder, &value, nullptr, index);
            }},
    };
}

// Writing index 5 of an empty array gives length 6: five real zeros and then the 9.
TEST_F(ArrayTest, WritingPastTheEndGrowsToExactlyThatIndexWithZeros)
{
    auto paths = WritePaths();
    paths.push_back({"Array_SetElement", [](RValue* holder, int index, double number) {
                         RValue value(number);
                         Array_SetElement(holder, &value, index);
                     }});
    for (const WritePath& path : paths) {
        SCOPED_TRACE(path.name);
        // The array has to exist beforehand, since Array_SetElement refuses a holder without one.
        RValue holder = NewArray();
        path.write(&holder, 5, 9.0);

        ASSERT_EQ(Array_Length(holder.pRefArray), 6);
        for (int i = 0; i < 5; i++)
            ExpectSameValue(*Array_ElementPtr(holder.pRefArray, i), RValue(0.0));
        ExpectSameValue(*Array_ElementPtr(holder.pRefArray, 5), RValue(9.0));
    }
}

// Appending moves the block only when it doubles, so building an array costs amortised O(1) per
// element; shortening keeps the block until the length falls to a quarter of it, and an empty array
// holds no block.
TEST_F(ArrayTest, TheBlockGrowsGeometricallyAndShrinksLate)
{
    RValue holder = NewArray();
    // The record pointer stays good through the loop: the array is held once, so no store replaces
    // it with a copy, and growth changes only its block.
    RefDynamicArrayOfRValue* array = holder.pRefArray;
    // A block may grow where it lies, so the growth is counted in capacities, not moves.
    int growths = 0;
    for (int i = 0; i < 1024; i++) {
        const int before = array->capacity;
        RValue value(static_cast<double>(i));
        Array_SetValue(&holder, &value, nullptr, i);
        growths += array->capacity != before ? 1 : 0;
    }
    // The capacity goes 0, 1, 2, 4 and so on up to 1024: one first block and ten doublings.
    EXPECT_EQ(growths, 11);
    EXPECT_EQ(array->capacity, 1024);

    // A quarter of 1024 is 256, so length 257 is the last one that keeps the block, and 256 halves
    // it to 512, leaving room for twice the length.
    Array_Shrink(array, 257);
    EXPECT_EQ(array->capacity, 1024);
    Array_Shrink(array, 256);
    EXPECT_EQ(array->capacity, 512);
    // The last element kept shows that the contents came through the smaller block.
    EXPECT_EQ(RealAt(holder, 255), 255.0);

    Array_Shrink(array, 0);
    EXPECT_EQ(array->items, nullptr);
    EXPECT_EQ(array->capacity, 0);
}

// The string is replaced, not converted: writing index 1 leaves a fresh array of two elements with
// the holder as its only owner of a count.
TEST_F(ArrayTest, WritingThroughAHolderThatIsNotAnArrayMakesOne)
{
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        RValue holder = Text("replaced");
        path.write(&holder, 1, 4.0);
        ASSERT_EQ(holder.Kind(), VALUE_ARRAY);
        EXPECT_EQ(Array_Length(holder.pRefArray), 2);
        EXPECT_EQ(holder.pRefArray->referenceCount, 1);
        EXPECT_EQ(RealAt(holder, 1), 4.0);
    }
}

// The argument shares the caller's array, so the count is 2 and the owner is 11 while 22 writes.
// The write goes to a clone, the original drops back to count 1 and keeps its 2, and the clone
// carries over the elements not written.
TEST_F(ArrayTest, CalleeWritingTheCallersArrayWritesItsOwnCopy)
{
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        RValue callerArray = ArrayOf({1, 2, 3});
        RefDynamicArrayOfRValue* original = callerArray.pRefArray;
        ASSERT_EQ(original->owner, CALLER);

        RValue argument = callerArray;
        ASSERT_EQ(original->referenceCount, 2);
        Array_SetCurrentOwner(CALLEE);
        path.write(&argument, 1, 20.0);
        // Set back inside the loop, because the next round's ArrayOf has to create its array as
        // CALLER for the owner check above to hold.
        Array_SetCurrentOwner(CALLER);

        ASSERT_NE(argument.pRefArray, original);
        EXPECT_EQ(original->referenceCount, 1);
        EXPECT_EQ(RealAt(callerArray, 1), 2.0);
        EXPECT_EQ(argument.pRefArray->owner, CALLEE);
        EXPECT_EQ(argument.pRefArray->referenceCount, 1);
        EXPECT_EQ(RealAt(argument, 0), 1.0);
        EXPECT_EQ(RealAt(argument, 1), 20.0);
        EXPECT_EQ(RealAt(argument, 2), 3.0);
    }
}

// With a count of 1 nobody else can see the change, so a copy would be wasted and the record stays
// the same.
TEST_F(ArrayTest, ForeignArrayHeldOnceIsWrittenInPlace)
{
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        RValue holder = ArrayOf({1, 2});
        RefDynamicArrayOfRValue* original = holder.pRefArray;
        Array_SetCurrentOwner(CALLEE);
        path.write(&holder, 0, 5.0);
        EXPECT_EQ(holder.pRefArray, original);
        EXPECT_EQ(RealAt(holder, 0), 5.0);
    }
}

// With the switch off neither owner nor count matters: the 5 written through the argument shows up
// in the caller's array too.
TEST_F(ArrayTest, WithoutCopyOnWriteSharedArraysAreWrittenInPlace)
{
    Array_SetCopyOnWrite(false);
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        RValue callerArray = ArrayOf({1, 2});
        RValue argument = callerArray;
        Array_SetCurrentOwner(CALLEE);
        path.write(&argument, 0, 5.0);
        EXPECT_EQ(argument.pRefArray, callerArray.pRefArray);
        EXPECT_EQ(RealAt(callerArray, 0), 5.0);
    }
}

// The array is held once, which Array_SetValue would write in place, yet this route clones it.
// Index 3 of a two-element array also needs growth, so the holder ends with four elements.
TEST_F(ArrayTest, GetValueForWriteCopiesAForeignArrayWhateverItsCount)
{
    RValue holder = ArrayOf({1, 2});
    RefDynamicArrayOfRValue* original = holder.pRefArray;
    Array_SetCurrentOwner(CALLEE);
    RValue result;
    ASSERT_TRUE(Array_GetValue(&result, &holder, nullptr, 3, true, true));

    ASSERT_NE(holder.pRefArray, original);
    EXPECT_EQ(Array_Length(holder.pRefArray), 4);
    // The element made writable is a new array, handed back as a pointer to it.
    RValue* element = Array_ElementPtr(holder.pRefArray, 3);
    EXPECT_EQ(result.Kind(), VALUE_PTR);
    EXPECT_EQ(result.ptr, element);
    EXPECT_EQ(element->Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(element->pRefArray), 0);
}

// The value being assigned lives inside the very array the holder is letting go of, so releasing
// the old array must not destroy the source.
TEST_F(ArrayTest, AssigningAnElementToItsArraysOnlyHolderKeepsBothIntact)
{
    RValue inner = ArrayOf({7});
    RValue outer;
    Array_SetValue(&outer, &inner, nullptr, 0);
    RefDynamicArrayOfRValue* outerArray = outer.pRefArray;
    RefDynamicArrayOfRValue* innerArray = inner.pRefArray;
    // Leaves the element as the only holder of the inner array, hence the count of 1 checked next.
    inner = 0.0;
    ASSERT_EQ(innerArray->referenceCount, 1);

    // outer = outer[0]
    Array_SetValue(&outer, Array_ElementPtr(outerArray, 0), nullptr, ARRAY_INDEX_NONE);

    EXPECT_EQ(outer.pRefArray, innerArray);
    // One count belongs to the outer variable, the other to the element still sitting in the old
    // array.
    EXPECT_EQ(innerArray->referenceCount, 2);
    // No value holds the old array any more, yet its element can still be read below, because a
    // count of 0 does not free an array.
    EXPECT_EQ(outerArray->referenceCount, 0);
    EXPECT_EQ(Array_ElementPtr(outerArray, 0)->pRefArray, innerArray);
    EXPECT_EQ(RealAt(outer, 0), 7.0);
}

// The stored value is given as a pointer into the block that has to grow, so the store must find
// it again at its new place before copying.
TEST_F(ArrayTest, StoringAnElementPastTheEndOfItsOwnArrayFollowsTheMovedBlock)
{
    using Store = void (*)(RValue * holder, const RValue* value, int index);
    std::vector<std::pair<const char*, Store>> stores = {
        {"Array_SetValue",
            [](RValue* holder, const RValue* value, int index) { Array_SetValue(holder, value, nullptr, index); }},
        {"Array_SetElement",
            [](RValue* holder, const RValue* value, int index) { Array_SetElement(holder, value, index); }},
    };
    for (const auto& [name, store] : stores) {
        SCOPED_TRACE(name);
        RValue holder;
        RValue text = Text("kept");
        Array_SetValue(&holder, &text, nullptr, 0);
        // Drops the local reference, leaving element 0 as the string's only holder when the store
        // begins.
        text = 0.0;

        // Index 1000 lies far beyond the capacity of a one-element array, which forces the block
        // to grow.
        store(&holder, Array_ElementPtr(holder.pRefArray, 0), 1000);

        ASSERT_EQ(Array_Length(holder.pRefArray), 1001);
        ExpectSameValue(*Array_ElementPtr(holder.pRefArray, 1000), Text("kept"));
        ExpectSameValue(*Array_ElementPtr(holder.pRefArray, 0), Text("kept"));
    }
}

// Covers an index inside the array, one past its end and a request for a writable slot. Each
// raises one report, and the length of 1 shows that the refusal comes before any growth.
TEST_F(ArrayTest, ImmutableArraysRefuseEveryWrite)
{
    RValue holder = ArrayOf({1});
    holder.pRefArray->flags |= ARRAY_FLAG_IMMUTABLE;
    RValue value(5.0);

    Array_SetValue(&holder, &value, nullptr, 0);
    Array_SetElement(&holder, &value, 3);
    EXPECT_EQ(RValue::ArrayElementForWrite(&holder, 0), nullptr);

    EXPECT_EQ(RealAt(holder, 0), 1.0);
    EXPECT_EQ(Array_Length(holder.pRefArray), 1);
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "Unable to write to immutable array"));
}

TEST_F(ArrayTest, NegativeWriteIndexStoresNothing)
{
    RValue holder = ArrayOf({1, 2, 3});
    // This route answers null and leaves the pending flag alone. That is checked before the next
    // store, which does set the flag.
    EXPECT_EQ(RValue::ArrayElementForWrite(&holder, -1), nullptr);
    EXPECT_FALSE(g_ArrayIndexError.pending);

    RValue value(5.0);
    Array_SetValue(&holder, &value, nullptr, -4);
    EXPECT_TRUE(g_ArrayIndexError.pending);
    EXPECT_EQ(g_ArrayIndexError.index, -4);
    // A failure with a single index fills the second pair with fixed values, index 0 and length
    // -1.
    EXPECT_EQ(g_ArrayIndexError.secondIndex, 0);
    EXPECT_EQ(g_ArrayIndexError.length, 3);
    EXPECT_EQ(g_ArrayIndexError.secondLength, -1);
    EXPECT_EQ(Array_Length(holder.pRefArray), 3);
    EXPECT_TRUE(Reports().empty());
}

// Holding index INT32_MAX would take a length of INT32_MAX + 1, which overflows int, so both
// routes give up and the length stays 1.
TEST_F(ArrayTest, TheLargestIndexHasNoLengthToGrowTo)
{
    RValue holder = ArrayOf({1});
    RValue value(5.0);
    EXPECT_EQ(RValue::ArrayElementForWrite(&holder, INT32_MAX), nullptr);
    Array_SetValue(&holder, &value, nullptr, INT32_MAX);
    EXPECT_EQ(Array_Length(holder.pRefArray), 1);
}

// With three elements, 2 is the last index that reads; -1 and 3 sit just outside on either side.
TEST_F(ArrayTest, ArrayReadChecksBoundsAndKind)
{
    RValue holder = ArrayOf({1, 2, 3});
    EXPECT_EQ(RValue::ArrayRead(&holder, 2), Array_ElementPtr(holder.pRefArray, 2));
    EXPECT_EQ(RValue::ArrayRead(&holder, -1), nullptr);
    EXPECT_EQ(RValue::ArrayRead(&holder, 3), nullptr);

    RValue number(4.0);
    // A value that is not an array comes back itself, after the error is raised.
    EXPECT_EQ(RValue::ArrayRead(&number, 0), &number);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "index out of bounds request -1 maximum size is 3",
            "index out of bounds request 3 maximum size is 3",
            "trying to index variable that is not an array",
        }));
}

TEST_F(ArrayTest, ReadingGivesAnOwnerlessArrayTheCurrentOwner)
{
    RValue holder;
    // With 0 as current owner the store has no token to give, so the new array stays unclaimed.
    Array_SetCurrentOwner(0);
    RValue value(1.0);
    Array_SetValue(&holder, &value, nullptr, 0);
    ASSERT_EQ(holder.pRefArray->owner, 0);

    Array_SetCurrentOwner(CALLEE);
    // The read is made only for its side effect of claiming the array.
    RValue::ArrayRead(&holder, 0);
    EXPECT_EQ(holder.pRefArray->owner, CALLEE);
}

TEST_F(ArrayTest, ElementAtAnswersNullQuietlyExceptForUnset)
{
    RValue holder = ArrayOf({1});
    RValue number(1.0);
    RValue unset;
    EXPECT_EQ(RValue::ArrayElementAt(&holder, 0), Array_ElementPtr(holder.pRefArray, 0));
    EXPECT_EQ(RValue::ArrayElementAt(&holder, 1), nullptr);
    EXPECT_EQ(RValue::ArrayElementAt(&number, 0), nullptr);
    // Checked before the unset value is tried, as that is the one case here that reports.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(RValue::ArrayElementAt(&unset, 0), nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{"ARRAY argument is unset"});
}

TEST_F(ArrayTest, GetValueReadsElementsAndRecordsFailures)
{
    RValue holder = ArrayOf({1, 2});
    // Starts as a string so that the first read also has to replace old content.
    RValue result = Text("old");

    ASSERT_TRUE(Array_GetValue(&result, &holder, nullptr, 1, false, false));
    ExpectSameValue(result, RValue(2.0));

    ASSERT_TRUE(Array_GetValue(&result, &holder, nullptr, ARRAY_INDEX_NONE, false, false));
    // Reading without an index shares the array, which raises its count to 2.
    EXPECT_EQ(result.pRefArray, holder.pRefArray);

    EXPECT_FALSE(Array_GetValue(&result, &holder, nullptr, 2, false, false));
    ExpectSameValue(result, RValue(0.0));
    EXPECT_TRUE(g_ArrayIndexError.pending);
    EXPECT_EQ(g_ArrayIndexError.index, 2);
    EXPECT_EQ(g_ArrayIndexError.length, 2);
    // The failed read overwrote the result with 0, and that gave up the share taken by the
    // unindexed read.
    EXPECT_EQ(holder.pRefArray->referenceCount, 1);
    EXPECT_TRUE(Reports().empty());

    RValue number(3.0);
    // The call still succeeds although the error is raised: an indexed read of a plain number goes
    // on to answer the value.
    ASSERT_TRUE(Array_GetValue(&result, &number, nullptr, 0, false, false));
    EXPECT_EQ(Reports(), std::vector<std::string>{"trying to index a variable which is not an array"});
}

// The number gives way to an array long enough for index 2, and the result points at that last
// element.
TEST_F(ArrayTest, GetValueForWriteTurnsANumberIntoAnArray)
{
    RValue holder(3.0);
    RValue result;
    ASSERT_TRUE(Array_GetValue(&result, &holder, nullptr, 2, true, true));
    ASSERT_EQ(holder.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(holder.pRefArray), 3);
    EXPECT_EQ(result.ptr, Array_ElementPtr(holder.pRefArray, 2));
}

TEST_F(ArrayTest, CloneForOwnerCopiesARangeAndReleasesTheSource)
{
    RValue source = ArrayOf({1, 2, 3, 4});
    RefDynamicArrayOfRValue* array = source.pRefArray;
    // Cloning takes one count off the source, so each clone below is paid for with an extra one;
    // the source variable's own count is then left at 1.
    Array_IncRef(array);

    // Start 1 and count 2 pick the elements 2 and 3.
    RefDynamicArrayOfRValue* middle = Array_CloneForOwner(array, CALLEE, 1, 2);
    EXPECT_EQ(array->referenceCount, 1);
    EXPECT_EQ(middle->owner, CALLEE);
    EXPECT_EQ(middle->referenceCount, 1);
    ASSERT_EQ(middle->length, 2);
    EXPECT_EQ(middle->items[0].val, 2.0);
    EXPECT_EQ(middle->items[1].val, 3.0);

    Array_IncRef(array);
    RefDynamicArrayOfRValue* whole = Array_CloneForOwner(array, CALLEE, 0, ARRAY_CLONE_WHOLE);
    EXPECT_EQ(whole->length, 4);

    // A range past the source's end reads as zeros rather than past the block.
    Array_IncRef(array);
    // Only index 3 exists in the source, so the clone holds the 4 followed by two zeros.
    RefDynamicArrayOfRValue* beyond = Array_CloneForOwner(array, CALLEE, 3, 3);
    ASSERT_EQ(beyond->length, 3);
    EXPECT_EQ(beyond->items[0].val, 4.0);
    ExpectSameValue(beyond->items[2], RValue(0.0));

    EXPECT_EQ(Array_CloneForOwner(nullptr, CALLEE, 0, ARRAY_CLONE_WHOLE), nullptr);
}

// The string is counted once for the local variable and once for the source element; the clone's
// element adds the third reference.
TEST_F(ArrayTest, ClonedStringsTakeTheirOwnReference)
{
    RValue source;
    RValue text = Text("shared");
    Array_SetValue(&source, &text, nullptr, 0);
    RefCountedString* record = text.pRefString;
    ASSERT_EQ(record->refCount, 2);

    Array_IncRef(source.pRefArray);
    Array_CloneForOwner(source.pRefArray, CALLEE, 0, ARRAY_CLONE_WHOLE);
    EXPECT_EQ(record->refCount, 3);
}

// ---- Accessor elements ----

struct AccessorCall {
    // One recorded call. Getter calls have no value to record and leave it 0; the index is kept as
    // the 64-bit integer the callback receives.
    WZObjectBase* self;
    double value;
    int64_t index;
};
// Kept outside the fixture because the callbacks are plain functions with no access to it; SetUp
// empties both lists.
std::vector<AccessorCall> s_getterCalls;
std::vector<AccessorCall> s_setterCalls;

// The index arrives as the only argument used. The fixed 42 is stored nowhere else, so reading it
// proves that the getter ran.
void RecordingGetter(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    s_getterCalls.push_back({reinterpret_cast<WZObjectBase*>(self), 0, args[0].v64});
    result = 42.0;
}

// A setter gets the new value as its first argument and the index as its second.
void RecordingSetter(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    s_setterCalls.push_back({reinterpret_cast<WZObjectBase*>(self), args[0].val, args[1].v64});
}

// An array element holding an accessor object whose getter and setter record their calls.
class ArrayAccessorTest : public ArrayTest {
protected:
    void SetUp() override
    {
        ArrayTest::SetUp();
        s_getterCalls.clear();
        s_setterCalls.clear();
        m_accessor = Property_Create(
            &m_owner, reinterpret_cast<void*>(RecordingGetter), reinterpret_cast<void*>(RecordingSetter));
        // Built by hand as an object value around the accessor, which is the shape the element
        // routines recognise.
        m_accessorValue = OfKind(VALUE_OBJECT);
        m_accessorValue.pObj = m_accessor;
    }

    // Handed to Property_Create, and the self that both callbacks are expected to see.
    WZObjectBase m_owner{0, VALUE_UNSET};
    WZObjectBase* m_accessor = nullptr;
    RValue m_accessorValue;
};

TEST_F(ArrayAccessorTest, AccessorElementsAreReadAndWrittenThroughTheirGetterAndSetter)
{
    RValue holder;
    // Puts the accessor itself into the array: the slot still holds a plain 0, so no setter runs.
    // The store of 8 that follows meets the accessor and makes the single recorded setter call.
    Array_SetValue(&holder, &m_accessorValue, nullptr, 2);

    RValue value(8.0);
    Array_SetValue(&holder, &value, nullptr, 2);
    RValue result;
    ASSERT_TRUE(Array_GetValue(&result, &holder, nullptr, 2, false, false));

    ASSERT_EQ(s_setterCalls.size(), 1u);
    // The store passed a null self, yet the setter ran with the accessor's owner.
    EXPECT_EQ(s_setterCalls[0].self, &m_owner);
    EXPECT_EQ(s_setterCalls[0].value, 8.0);
    EXPECT_EQ(s_setterCalls[0].index, 2);
    ASSERT_EQ(s_getterCalls.size(), 1u);
    EXPECT_EQ(s_getterCalls[0].self, &m_owner);
    EXPECT_EQ(s_getterCalls[0].index, 2);
    ExpectSameValue(result, RValue(42.0));
    // The accessor is still in its slot, so the 8 went to the setter without replacing the
    // element.
    EXPECT_EQ(Array_ElementPtr(holder.pRefArray, 2)->pObj, m_accessor);
}

// Here the variable itself is the accessor. A store without an index hands ARRAY_INDEX_NONE to the
// setter, and a read at index 4 passes 4 to the getter instead of reporting that the variable is
// not an array.
TEST_F(ArrayAccessorTest, AnAccessorHolderIsUsedInsteadOfReplaced)
{
    RValue value(3.0);
    Array_SetValue(&m_accessorValue, &value, nullptr, ARRAY_INDEX_NONE);
    RValue result;
    ASSERT_TRUE(Array_GetValue(&result, &m_accessorValue, nullptr, 4, false, false));

    ASSERT_EQ(s_setterCalls.size(), 1u);
    EXPECT_EQ(s_setterCalls[0].index, ARRAY_INDEX_NONE);
    ASSERT_EQ(s_getterCalls.size(), 1u);
    EXPECT_EQ(s_getterCalls[0].index, 4);
    EXPECT_EQ(m_accessorValue.pObj, m_accessor);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
