/*
 * Collects text in one growing block that stays NUL-terminated after each append. AppendValue
 * renders a value into a scratch block, has Reserve make room, copies the text in and then
 * advances used; Reserve itself does not advance it.
 */
#include "Files/Value/TextBuilder.h"

#include <cstring>

#include "Files/Value/String.h"
#include "Files/Value/Value.h"

namespace {

constexpr int VALUE_TEXT_START_SIZE = 256;

}  // namespace

TextBuilder::~TextBuilder()
{
    Mem_Free(data);
    data = nullptr;
    capacity = 0;
    used = 0;
}

// Keeps one byte beyond n for the NUL. With capacity 15 and used 10, n = 4 fits exactly, while n =
// 5 grows the block to 15 * 3 / 2 = 22. The returned pointer is valid only until the next growth.
char* TextBuilder::Reserve(int32_t n)
{
    if (capacity - used - 1 < n) {
        int64_t grown = capacity == 0 ? int64_t{n} * 3 / 2 : int64_t{capacity} * 3 / 2;
        if (grown < int64_t{used} + n)
            grown = (int64_t{used} + n) * 3 / 2;
        // The growth rule alone leaves no room for the NUL when used + n is 1.
        if (grown < int64_t{used} + n + 1)
            grown = int64_t{used} + n + 1;
        char* block = static_cast<char*>(Mem_Alloc(static_cast<size_t>(grown)));
        if (data != nullptr)
            memcpy(block, data, static_cast<size_t>(used));
        block[used] = 0;
        Mem_Free(data);
        data = block;
        capacity = static_cast<int32_t>(grown);
    }
    return data + used;
}

void TextBuilder::AppendValue(const RValue& value)
{
    int capacityOfText = VALUE_TEXT_START_SIZE;
    char* start = static_cast<char*>(Mem_Alloc(static_cast<size_t>(capacityOfText)));
    char* cursor = start;
    start[0] = 0;
    RValue::AppendText(&cursor, &start, &capacityOfText, &value);
    int32_t length = static_cast<int32_t>(cursor - start);
    // start is read only after AppendText, which may have moved the block. The extra byte copied
    // is the NUL, for which Reserve kept room.
    memcpy(Reserve(length), start, static_cast<size_t>(length) + 1);
    used += length;
    Mem_Free(start);
}

const char* TextBuilder::Text() const { return data != nullptr ? data : String_Empty(); }
