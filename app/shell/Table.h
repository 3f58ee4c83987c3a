#pragma once
// Constant tables of the editor's state, made once at start-up.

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

}  // namespace qor
