// Array and list helpers.

#include "base/Shell.h"

// (array, index): the element, or 0 and a log line for an index at or past the end.
KRL_SCRIPT(ArrayGet)
{
    const krl::Value array = arg(0);
    const krl::Value index = arg(1);
    if (index >= krl::array_length(array)) {
        krl::CallScript(log, krl::Value("error: array out of range:"), array, krl::Value("req:"), index);
        result = krl::Value(0);
        return;
    }
    result = array[index];
}

// (array, item): the array with the item appended; writing through the local copy follows the
// arrays' copy-on-write rule, so callers use the result.
KRL_SCRIPT(ArrayAddItem)
{
    krl::Value array = arg(0);
    array.SetAt(krl::array_length(array), arg(1));
    result = array;
}

// (array, item): a new array of the elements not equal to the item, in their order.
KRL_SCRIPT(ArrayRemoveItem)
{
    const krl::Value array = arg(0);
    const krl::Value item = arg(1);
    krl::Value kept = krl::Value::Array();
    int count = 0;
    for (int i = 0; i < krl::array_length(array).Int(); ++i) {
        const krl::Value element = array[i];
        if (element != item)
            kept.SetAt(count++, element);
    }
    result = kept;
}

// (array): the same array; a later write through it copies only where copy-on-write calls for it.
KRL_SCRIPT(ArrayCopy) { result = arg(0); }

// (list, pos1, pos2): the two entries change places.
KRL_SCRIPT(ds_list_swap)
{
    const krl::Value list = arg(0);
    const krl::Value first = arg(1);
    const krl::Value second = arg(2);
    const krl::Value kept = krl::ds_list_find_value(list, first);
    krl::ds_list_replace(list, first, krl::ds_list_find_value(list, second));
    krl::ds_list_replace(list, second, kept);
}
