// The range built-ins that call a function for each element: all, any, find_index, foreach, map,
// filter, reduce and copy_while.

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_ArrayShared.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

// The array, the function and the range of one call; `ready` is false when an argument could not be
// read (already reported).
class ElementVisit {
public:
    // Reads the arguments in order and returns at the first unreadable one, leaving `ready` false.
    // The range is taken once, from the length at this moment. rangeArgument is the position of
    // the first range argument: 2 for most callers, 3 for reduce, which has an initial value
    // before it.
    ElementVisit(CInstance* self, CInstance* other, int argc, RValue* args, bool mustBeMutable, int rangeArgument = 2)
        : m_self(self), m_other(other), m_args(args)
    {
        array = Arg_GetArray(args, 0, mustBeMutable);
        if (array == nullptr)
            return;
        function = Arg_GetMethod(args, 1, self, other);
        if (function == nullptr)
            return;
        range = Array_RangeFromArguments(Array_Length(array), argc, args, rangeArgument);
        ready = true;
    }

    // Calls the function with the k-th element of the range and its index into `answer`; false when
    // an earlier call has cut the array below that index.
    bool Call(int k, RValue* answer)
    {
        // The length is read anew for each call because the function may have shortened the array
        // since the range was worked out.
        const int index = range.At(k);
        if (index >= Array_Length(array))
            return false;
        BorrowedArguments<2> call;
        call.Set(0, array->items[index]);
        call.SetReal(1, index);
        Method_CallValue(Instance_AsObject(m_self), Instance_AsObject(m_other), answer, function, 2, call.Values());
        return true;
    }

    // The k-th element of the range, when the array still has it.
    const RValue* Element(int k) const
    {
        const int index = range.At(k);
        // The pointer leads into the array's own storage, so use it before the next write to the
        // array or copy the element first.
        return index < Array_Length(array) ? &array->items[index] : nullptr;
    }

    // Array_SetElement wants the value that holds the array, not the array itself, so the in-place
    // built-ins write through this.
    RValue& ArrayValue() { return m_args[0]; }

    // Test this before using the range or calling the function; until it is true the fields below
    // may still be null or unset.
    bool ready = false;
    RefDynamicArrayOfRValue* array = nullptr;
    const RValue* function = nullptr;
    ArrayRange range;

private:
    CInstance* m_self;
    CInstance* m_other;
    RValue* m_args;
};

// Whether the call for the k-th element answers true; nullopt-like false with `called` cleared when
// the element is gone.
bool CallAsBool(ElementVisit& visit, int k, bool* called)
{
    RValue answer;
    *called = visit.Call(k, &answer);
    // The answer is converted only if the call took place. Callers that treat a false answer and a
    // vanished element differently must look at `called`.
    return *called && answer.ToBool();
}

// Keeps the k-th elements whose call answers true (all of them until the first false when
// `untilFalse`) in a new array sized to the range and cut to what was kept.
void CollectPassing(RValue& result, ElementVisit& visit, bool untilFalse)
{
    // Filter and copy_while share this loop and differ in what a false answer does. With an even
    // test, filter turns [1, 2, 3, 4] into [2, 4]: the array grows to 4, slots 0 and 1 are filled
    // and the rest is cut off. With a test for below 3, copy_while turns [1, 2, 5, 1] into [1, 2],
    // as the 5 ends the loop.
    RefDynamicArrayOfRValue* kept = Array_CreateResult(result);
    Array_Grow(kept, visit.range.count);
    int count = 0;
    for (int k = 0; k < visit.range.count; ++k) {
        bool called = false;
        const bool passes = CallAsBool(visit, k, &called);
        if (!called || (!passes && untilFalse))
            break;
        // The count moves only when an element is kept, so the kept ones lie side by side from
        // slot 0.
        if (passes)
            Array_SetElement(&result, visit.Element(k), count++);
    }
    Array_Resize(kept, count);
}

}  // namespace

void F_Array_All(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // Set before the arguments are read, so an empty range and an unreadable argument both answer
    // true.
    result = true;
    ElementVisit visit(self, other, argc, args, false);
    for (int k = 0; visit.ready && k < visit.range.count; ++k) {
        bool called = false;
        // A vanished element is not a false answer. The loop goes on past it, since a backward
        // range can come down to indexes the array still has.
        if (!CallAsBool(visit, k, &called) && called) {
            result = false;
            return;
        }
    }
}

void F_Array_Any(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    result = false;
    ElementVisit visit(self, other, argc, args, false);
    for (int k = 0; visit.ready && k < visit.range.count; ++k) {
        bool called = false;
        if (CallAsBool(visit, k, &called)) {
            result = true;
            return;
        }
    }
}

// Answers the index in the array, not the position in the range: walking [1, 2, 3, 4] backward
// from the end, an even test succeeds at once and the answer is 3. When nothing matches or an
// argument is unreadable the answer is -1.
void F_Array_FindIndex(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    result = -1;
    ElementVisit visit(self, other, argc, args, false);
    for (int k = 0; visit.ready && k < visit.range.count; ++k) {
        bool called = false;
        if (CallAsBool(visit, k, &called)) {
            result = visit.range.At(k);
            return;
        }
    }
}

void F_Array_Foreach(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    ElementVisit visit(self, other, argc, args, false);
    for (int k = 0; visit.ready && k < visit.range.count; ++k) {
        // The answer has to go somewhere but has no effect; a false answer does not end the loop.
        RValue ignored;
        if (!visit.Call(k, &ignored))
            return;
    }
}

void F_Array_Map(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* mapped = Array_CreateResult(result);
    ElementVisit visit(self, other, argc, args, false);
    if (!visit.ready || !Array_Grow(mapped, visit.range.count))
        return;
    for (int k = 0; k < visit.range.count; ++k) {
        RValue answer;
        if (!visit.Call(k, &answer))
            return;
        // Answers are stored by position in the range, not by array index. Doubling [1, 2, 3]
        // backward from index 2 for two elements gives [6, 4]. If the loop ends early the result
        // still has the length of the range.
        mapped->items[k] = answer;
    }
}

// Writes each answer back to the index it came from at once, so a function that reads the array
// sees the elements already mapped. The result is the number of elements handled.
void F_Array_MapExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    result = 0;
    ElementVisit visit(self, other, argc, args, true);
    int visited = 0;
    // `visited` goes up in the loop header, after the store, so an element whose call could not be
    // made is not counted.
    for (int k = 0; visit.ready && k < visit.range.count; ++k, ++visited) {
        RValue answer;
        if (!visit.Call(k, &answer))
            break;
        Array_SetElement(&visit.ArrayValue(), &answer, visit.range.At(k));
    }
    result = visited;
}

void F_Array_Filter(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // Makes the answer an empty array even when the arguments turn out to be unreadable.
    Array_CreateResult(result);
    ElementVisit visit(self, other, argc, args, false);
    if (visit.ready)
        CollectPassing(result, visit, false);
}

// Moves the passing elements to the start of the range and answers how many there are, without
// shortening the array. An even test on [1, 2, 3, 4] answers 2 and leaves [2, 4, 3, 4]; run
// backward over the same array it leaves [1, 2, 2, 4], because writing starts at index 3 and moves
// down.
void F_Array_FilterExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    result = 0;
    ElementVisit visit(self, other, argc, args, true);
    if (!visit.ready)
        return;
    int kept = 0;
    int writePosition = visit.range.first;
    for (int k = 0; k < visit.range.count; ++k) {
        bool called = false;
        const bool passes = CallAsBool(visit, k, &called);
        if (!called)
            break;
        if (!passes)
            continue;
        // Copied first because source and target are in the same array, and the store takes a
        // pointer to the value.
        const RValue element(*visit.Element(k));
        Array_SetElement(&visit.ArrayValue(), &element, writePosition);
        writePosition += visit.range.direction;
        ++kept;
    }
    result = kept;
}

// Folds the range into one value, passing the function the value so far, the element and its
// index. Adding up [1, 2, 3] with no initial value makes the calls (1, 2, 1) and (3, 3, 2) and
// answers 6. An empty range with an initial value answers that value without a call.
void F_Array_Reduce(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    ElementVisit visit(self, other, argc, args, false, 3);
    if (!visit.ready)
        return;
    ArrayRange& range = visit.range;
    RValue accumulated;
    if (argc >= 3) {
        accumulated = args[2];
    } else {
        // Without an initial value the first element takes its place, so there has to be one.
        if (range.count == 0) {
            Error_Raise("array_reduce :: called with both empty array and no initial value");
            return;
        }
        accumulated = *visit.Element(0);
        // Steps the range past the element already used, in whichever direction it runs, so that k
        // = 0 below means the second element.
        range.first += range.direction;
        --range.count;
    }
    for (int k = 0; k < range.count; ++k) {
        const int index = range.At(k);
        if (index >= Array_Length(visit.array))
            break;
        // ElementVisit::Call passes two arguments, so the three-argument call is built here with
        // the same check on the current length.
        BorrowedArguments<3> call;
        call.Set(0, accumulated);
        call.Set(1, visit.array->items[index]);
        call.SetReal(2, index);
        // Kept apart from `accumulated`, which is an argument of the call while the function runs.
        RValue answer;
        Method_CallValue(Instance_AsObject(self), Instance_AsObject(other), &answer, visit.function, 3, call.Values());
        accumulated = answer;
    }
    result = accumulated;
}

void F_Array_CopyWhile(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Array_CreateResult(result);
    ElementVisit visit(self, other, argc, args, false);
    if (visit.ready)
        CollectPassing(result, visit, true);
}
