#pragma once
// Tables of the editor's state: constant ones made once at start-up, and ones refilled every frame.

#include <span>

#include "AppLayer/Krl.h"

namespace qor {

// `table` with entry(i) written at each index i when it is an array of `size` entries already, so that
// a table refreshed every frame makes no new array; a new array of them otherwise. Filled from the top,
// so the first write makes a new array at its full size.
template <typename Entry>
krl::Value RefilledTable(krl::Value table, int size, Entry entry)
{
    if (table.ArrayLength() != size)
        table = krl::Value::Array();
    for (int index = size - 1; index >= 0; --index)
        table.SetAt(index, krl::Value(entry(index)));
    return table;
}

// An array of `size` entries, entry(i) at index i.
template <typename Entry>
krl::Value TableOf(int size, Entry entry)
{
    return RefilledTable(krl::Value::Array(), size, entry);
}

// The numbers as an array of script numbers.
inline krl::Value TableOf(std::span<const int> numbers)
{
    return TableOf(static_cast<int>(numbers.size()), [&](int index) { return numbers[index]; });
}

}  // namespace qor
