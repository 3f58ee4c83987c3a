// Length changes (push, pop, insert, delete, resize), copying, comparison and concatenation.

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_ArrayShared.h"
#include "Files/Value/Error.h"

namespace {

// Argument 0 (a reference followed) as an array; its holder in *holder.
RefDynamicArrayOfRValue* ArrayArgument(RValue* args, bool mustBeMutable, RValue** holder)
{
    *holder = Array_FollowReference(&args[0]);
    // The holder is passed as an argument list of one, which is why the index is 0 whatever the
    // caller's list looks like.
    return Arg_GetArray(*holder, 0, mustBeMutable);
}

// Stores the values at first .. first + count - 1, the last first, as the array's own owner so that
// no copy is made.
void StoreAsOwner(RValue* holder, const RValue* values, int count, int first)
{
    // The owner is global, so it is saved and put back after the loop; otherwise later writes
    // would run under this array's owner.
    const ArrayOwnerToken savedOwner = g_CurrentArrayOwner;
    Array_SetCurrentOwner(holder->pRefArray->owner);
    // The first store goes to the highest index, so the array reaches its full length at once: two
    // values pushed onto length 3 go to index 4 and then 3.
    for (int i = count - 1; i >= 0; --i)
        Array_SetValue(holder, &values[i], nullptr, first + i);
    Array_SetCurrentOwner(savedOwner);
}

void CopyElement(RValue& result, RefDynamicArrayOfRValue* array, int index)
{
    // An index outside the array leaves the result as it was. Array_Last relies on this for an
    // empty array, where it passes -1.
    if (index >= 0 && index < Array_Length(array))
        result = array->items[index];
}

}  // namespace

bool Array_Resize(RefDynamicArrayOfRValue* array, int size)
{
    // A negative size counts as 0 and empties the array.
    const int length = std::max(size, 0);
    if (length >= array->length)
        Array_Grow(array, length);
    else
        Array_Shrink(array, length);
    return true;
}

// Answers 0 for equal arrays and something else otherwise. A difference in length gives 1
// whichever array is longer, so the result does not serve for sorting.
int Array_Compare(RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b)
{
    // Also covers two null arrays, which count as equal; one null array against a real one
    // differs.
    if (a == b)
        return 0;
    if (a == nullptr || b == nullptr || a->length != b->length)
        return 1;
    for (int i = 0; i < a->length; ++i) {
        const RValue* left = &a->items[i];
        const RValue* right = &b->items[i];
        const bool bothArrays = left->Kind() == VALUE_ARRAY && right->Kind() == VALUE_ARRAY;
        // Nested arrays are compared by content through recursion, other elements under the global
        // epsilon.
        const int difference = bothArrays ? Array_Compare(left->pRefArray, right->pRefArray)
                                          : RValue::Compare(left, right, g_CompareEpsilon, false);
        if (difference != 0)
            return difference;
    }
    return 0;
}

void F_Array_Push(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue* holder = nullptr;
    RefDynamicArrayOfRValue* array = ArrayArgument(args, true, &holder);
    if (array == nullptr || argc < 2)
        return;
    // The pushed values start at args[1] and go in from the current length on, which is the first
    // free index.
    StoreAsOwner(holder, args + 1, argc - 1, Array_Length(array));
}

void F_Array_Pop(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue* holder = nullptr;
    RefDynamicArrayOfRValue* array = ArrayArgument(args, true, &holder);
    if (array == nullptr || Array_Length(array) == 0)
        return;
    // The element is copied out before the cut, which takes it away from the array.
    CopyElement(result, array, Array_Length(array) - 1);
    Array_Resize(array, Array_Length(array) - 1);
}

// Opens a gap at the index and fills it. Inserting 8 and 9 at index 1 of [1, 2, 3] grows the array
// to 5, moves 2 and 3 to indexes 3 and 4, and stores into the gap, giving [1, 8, 9, 2, 3].
void F_Array_Insert(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue* holder = nullptr;
    RefDynamicArrayOfRValue* array = ArrayArgument(args, true, &holder);
    if (array == nullptr)
        return;
    const int index = WZGI32(args, 1);
    if (index < 0) {
        Error_Raise("array_insert :: base index cannot be negative");
        return;
    }
    // The array and the index come first; the rest of the arguments are the values to insert.
    const int count = argc - 2;
    if (count <= 0)
        return;
    const int oldLength = Array_Length(array);
    if (!Array_Grow(array, oldLength + count))
        return;
    // At or past the old end there is nothing to move, and the values are stored straight at the
    // index.
    if (index < oldLength) {
        // Elements move as bits: their references move with them, and the freed slots become real 0.
        memmove(static_cast<void*>(array->items + index + count), array->items + index,
            sizeof(RValue) * static_cast<size_t>(oldLength - index));
        // The gap still holds the bits of elements that now live further up. Left there, the
        // stores below would treat them as old values to release.
        memset(static_cast<void*>(array->items + index), 0, sizeof(RValue) * static_cast<size_t>(count));
    }
    StoreAsOwner(holder, args + 2, count, index);
}

void F_Array_Delete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RValue* holder = nullptr;
    RefDynamicArrayOfRValue* array = ArrayArgument(args, true, &holder);
    if (array == nullptr)
        return;
    const int index = WZGI32(args, 1);
    int count = WZGI32(args, 2);
    const int length = Array_Length(array);
    if (index < 0) {
        Error_Raise("array_delete :: base index cannot be negative");
        return;
    }
    if (count < 0) {
        Error_Raise("array_delete :: count delete cannot be negative");
        return;
    }
    // An index equal to the length passes this check; the count then comes out as 0 and nothing
    // happens.
    if (index > length) {
        Error_Raise("array_delete :: index is not within the array bounds");
        return;
    }
    // Cuts the count to what lies behind the index: with length 5 and index 3, a count of 9
    // becomes 2.
    count = std::min(count, length - index);
    if (count == 0)
        return;
    // The deleted elements are released before the move overwrites them. Deleting two at index 1
    // of [1, 2, 3, 4, 5] frees 2 and 3, moves 4 and 5 to indexes 1 and 2, and cuts the length to
    // 3.
    for (int i = index; i < index + count; ++i)
        array->items[i].FreeOwned();
    memmove(static_cast<void*>(array->items + index), array->items + index + count,
        sizeof(RValue) * static_cast<size_t>(length - index - count));
    // The last slots still hold the bits of elements that were moved down. Zeroing them keeps the
    // shrink from releasing references that the moved elements own.
    memset(static_cast<void*>(array->items + length - count), 0, sizeof(RValue) * static_cast<size_t>(count));
    Array_Resize(array, length - count);
}

void F_Array_Resize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RValue* holder = nullptr;
    RefDynamicArrayOfRValue* array = ArrayArgument(args, true, &holder);
    if (array != nullptr)
        Array_Resize(array, WZGI32(args, 1));
}

// Copies as memmove does: within one array towards a lower index the copy runs upward, so no element
// is read after it was overwritten.
void F_Array_Copy(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 5) {
        Error_Raise("array_copy :: takes 5 arguments");
        // Too many arguments are reported but the copy still runs; with too few, the ones read
        // below would not exist.
        if (argc < 5)
            return;
    }
    RValue* destination = nullptr;
    RefDynamicArrayOfRValue* destinationArray = ArrayArgument(args, true, &destination);
    if (destinationArray == nullptr || Arg_GetArray(args, 2, false) == nullptr)
        return;
    const int destinationIndex = WZGI32(args, 1);
    const int sourceIndex = WZGI32(args, 3);
    const int count = WZGI32(args, 4);
    // In the other cases the copy runs from the last element down, which is right for a move
    // towards a higher index: copying three elements from 0 to 1 reads index 2 before writing to
    // it.
    const bool upward = args[2].pRefArray == destinationArray && destinationIndex < sourceIndex;
    for (int k = 0; k < count; ++k) {
        const int n = upward ? k : count - 1 - k;
        const RValue* element = RValue::ArrayElementAt(&args[2], sourceIndex + n);
        // A source index with no element is passed over and its place in the destination is not
        // written.
        if (element == nullptr)
            continue;
        // Copied first, because the store may make the same array grow and so move the storage
        // that `element` points into.
        const RValue value(*element);
        Array_SetElement(destination, &value, destinationIndex + n);
    }
}

void F_Array_Equals(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 2)
        Error_Raise("array_equals :: takes 2 arguments");
    // Anything other than two arrays answers false. Extra arguments raise the error but the first
    // two are still compared.
    const bool bothArrays = argc >= 2 && args[0].Kind() == VALUE_ARRAY && args[1].Kind() == VALUE_ARRAY;
    result = bothArrays && Array_Compare(args[0].pRefArray, args[1].pRefArray) == 0;
}

void F_Array_Concat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 2) {
        Error_Raise("array_concat :: needs at least 2 arguments to operate on");
        return;
    }
    Array_CreateResult(result);
    // The sources are read in full before anything is appended, so one bad argument leaves an
    // empty array instead of a partial one.
    std::vector<RefDynamicArrayOfRValue*> sources;
    for (int i = 0; i < argc; ++i) {
        RefDynamicArrayOfRValue* source = Arg_GetArray(args, i, false);
        if (source == nullptr)
            return;
        sources.push_back(source);
    }
    for (RefDynamicArrayOfRValue* source : sources) {
        for (int i = 0; i < Array_Length(source); ++i)
            Array_Append(result, source->items[i]);
    }
}

void F_Array_First(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // An empty or unreadable array leaves the result untouched.
    if (RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false))
        CopyElement(result, array, 0);
}

void F_Array_Last(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false))
        CopyElement(result, array, Array_Length(array) - 1);
}
