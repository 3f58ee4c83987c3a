// The range built-ins without callbacks: searching for values, reversing and shuffling.

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_ArrayShared.h"
#include "Files/Support/Support_Random.h"

namespace {

bool Equal(const RValue& element, const RValue& value)
{
    // Any nonzero answer counts as different, including the -2 that the sort comparators handle
    // separately.
    return RValue::Compare(&element, &value, g_CompareEpsilon, false) == 0;
}

// The visiting position of the first element of the range equal to the value, or -1.
int FirstEqual(RefDynamicArrayOfRValue* array, const ArrayRange& range, const RValue& value)
{
    // k counts steps in visiting order, so a backward range finds the match nearest its high end
    // first. Callers that need an array index must pass k through At.
    for (int k = 0; k < range.count; ++k) {
        if (Equal(array->items[range.At(k)], value))
            return k;
    }
    return -1;
}

bool EqualsAny(const RValue& element, RefDynamicArrayOfRValue* values)
{
    // A plain scan, so array_contains_ext costs up to range count times number of values.
    for (int i = 0; i < Array_Length(values); ++i) {
        if (Equal(element, values->items[i]))
            return true;
    }
    return false;
}

// 8 x count exchanges of two positions drawn in [0, count), first draw then second.
void Shuffle(RValue* elements, int count)
{
    // A count of 0 skips the loop, so no draw is made with an empty bound.
    for (int exchange = 0; exchange < 8 * count; ++exchange) {
        // Keep the draws as two statements: their order decides which positions a given random
        // sequence exchanges.
        const int first = static_cast<int>(Random_Below(count));
        const int second = static_cast<int>(Random_Below(count));
        Array_SwapElements(&elements[first], &elements[second]);
    }
}

}  // namespace

void F_Array_GetIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 2);
    const int k = FirstEqual(array, range, args[1]);
    // The answer is an index into the whole array. With length 5, offset -1 and rangeLength -3 the
    // visits go 4, 3, 2, so a match at k = 1 gives 3.
    result = k >= 0 ? range.At(k) : -1;
}

void F_Array_Contains(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 2);
    result = FirstEqual(array, range, args[1]) >= 0;
}

void F_Array_ContainsExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    // The second array is read only when the first was found, so the single null test below covers
    // both.
    RefDynamicArrayOfRValue* values = array != nullptr ? Arg_GetArray(args, 1, false) : nullptr;
    if (values == nullptr)
        return;
    result = false;
    // An empty list of values answers true before the range is looked at, even when the range is
    // empty.
    if (Array_Length(values) == 0) {
        result = true;
        return;
    }
    const bool requireAll = argc >= 3 && WZGB(args, 2);
    // The flag takes argument 2, so offset and length start at 3 here, one later than in the
    // single-value searches.
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 3);
    int matching = 0;
    for (int k = 0; k < range.count; ++k) {
        if (!EqualsAny(array->items[range.At(k)], values))
            continue;
        if (!requireAll) {
            result = true;
            return;
        }
        ++matching;
    }
    result = requireAll && matching == Array_Length(values);
}

void F_Array_Reverse(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Created before the array is read, so a failed read still leaves an empty array as the
    // result.
    RefDynamicArrayOfRValue* reversed = Array_CreateResult(result);
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    if (!Array_Grow(reversed, range.count))
        return;
    // The last visited element lands at index 0. Offset 1 on [a, b, c, d] visits b, c, d and gives
    // [d, c, b]; a backward range therefore comes out in ascending array order.
    for (int k = 0; k < range.count; ++k)
        reversed->items[range.count - 1 - k] = array->items[range.At(k)];
}

void F_Array_ReverseExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0;
    // The built-ins here that change the array in place pass true; those that only read it pass
    // false.
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, true);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    // Swaps pairs from the outside in; with an odd count the middle element stays, so 5 elements
    // take 2 swaps. The direction does not matter, since the same cells are paired either way.
    for (int k = 0; k < range.count / 2; ++k)
        Array_SwapElements(&array->items[range.At(k)], &array->items[range.At(range.count - 1 - k)]);
    result = range.count;
}

void F_Array_Shuffle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    RefDynamicArrayOfRValue* shuffled = Array_CreateResult(result);
    if (!Array_Grow(shuffled, range.count))
        return;
    // The order is about to be mixed, so the range is copied upward from its lowest index whatever
    // its direction. First 3 with count 2 backward copies cells 2 and 3.
    for (int k = 0; k < range.count; ++k)
        shuffled->items[k] = array->items[range.Lowest() + k];
    Shuffle(shuffled->items, range.count);
}

void F_Array_ShuffleExt(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, true);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    // Shuffle needs one contiguous block going upward. Starting at first instead of Lowest would
    // run past the range when the direction is -1.
    Shuffle(array->items + range.Lowest(), range.count);
}
