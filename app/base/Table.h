#pragma once
// Constant tables of the editor's state, made once at start-up.

#include <span>

#include "AppLayer/Krl.h"

namespace qor {

// An array of `size` entries, entry(i) at index i. Filled from the top, so the first write makes it
// at its full size.
template <typename Entry>
krl::Value TableOf(int size, Entry entry)
{
    krl::Value table = krl::Value::Array();
    for (int index = size - 1; index >= 0; --index)
        table.SetAt(index, krl::Value(entry(index)));
    return table;
}

// The numbers as an array of script numbers.
inline krl::Value TableOf(std::span<const int> numbers)
{
    return TableOf(static_cast<int>(numbers.size()), [&](int index) { return numbers[index]; });
}

}  // namespace qor
