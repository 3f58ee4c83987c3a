#pragma once
// The range rule of the array built-ins that take an optional offset and length (and of the string
// built-ins that join or visit a range): a first index, a count and a direction over a length L.
//
//   first: trunc(min(L - 1, max(offset, -L))), plus L when negative: an offset past the end starts at
//          the last element, a negative one counts from the end, one below -L starts at 0
//   length < 0: backward (direction -1), count = trunc(min(|length|, first + 1))
//   otherwise:  forward (direction +1), count = trunc(min(first + length, L)) - first
//   L == 0 gives an empty range. A NaN offset counts as 0, a NaN length as 0.

#include "Files/Value/Value.h"

struct ArrayRange {
    int first = 0;
    int count = 0;
    int direction = 1;

    int At(int k) const { return first + k * direction; }
    // The lowest index the range covers.
    int Lowest() const { return direction > 0 ? first : first - count + 1; }
};

ArrayRange Array_Range(int length, double offset, double rangeLength);
// The range with the offset read (WZGR) from args[offsetIndex] and the length from the argument after
// it, each only when the call passed it.
ArrayRange Array_RangeFromArguments(int length, int argc, RValue* args, int offsetIndex);
