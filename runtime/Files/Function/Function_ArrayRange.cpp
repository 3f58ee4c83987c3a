/*
 * Turns an optional offset and length, which may be fractional or out of range, into integer
 * positions that lie inside the array.
 */
#include "Files/Function/Function_ArrayRange.h"

#include <algorithm>
#include <cmath>

#include "Files/Code/Arguments.h"

ArrayRange Array_Range(int length, double offset, double rangeLength)
{
    ArrayRange range;
    // Without this return, a zero length would give a first index of -1.
    if (length <= 0)
        return range;
    if (std::isnan(offset))
        offset = 0;
    if (std::isnan(rangeLength))
        rangeLength = 0;
    const double whole = length;
    range.first = static_cast<int>(std::trunc(std::min(whole - 1, std::max(offset, -whole))));
    if (range.first < 0)
        range.first += length;
    if (rangeLength < 0) {
        range.direction = -1;
        // Length 5, offset -2, rangeLength -10: first is 3 and count min(10, 4) = 4, visiting 3,
        // 2, 1, 0.
        range.count = static_cast<int>(std::trunc(std::min(-rangeLength, static_cast<double>(range.first) + 1)));
    } else {
        range.count = static_cast<int>(std::trunc(std::min(range.first + rangeLength, whole))) - range.first;
    }
    return range;
}

ArrayRange Array_RangeFromArguments(int length, int argc, RValue* args, int offsetIndex)
{
    const double offset = argc > offsetIndex ? WZGR(args, offsetIndex) : 0.0;
    const double rangeLength = argc > offsetIndex + 1 ? WZGR(args, offsetIndex + 1) : static_cast<double>(length);
    return Array_Range(length, offset, rangeLength);
}
