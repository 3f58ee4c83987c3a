// The older plain map text, read only.

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Text.h"
#include "Files/DS/DS_TextStream.h"
#include "Files/Support/Support_Hex.h"

namespace {

// The terminator counts as a field end, so the scans below stop at the end of a text that breaks
// off inside a field.
bool IsFieldEnd(char character) { return character == ':' || character == ',' || character == '\0'; }

// A string field: hex byte pairs up to the field's end.
void ReadStringField(const char** cursor, RValue* value)
{
    const char* start = *cursor;
    size_t length = 0;
    while (!IsFieldEnd(start[length]))
        ++length;
    auto* text = static_cast<char*>(MEM_ALLOC(length / 2 + 1));
    size_t bytes = 0;
    // A lone last digit is dropped: 5 digits give 2 bytes.
    for (size_t i = 0; i + 1 < length; i += 2) {
        int high = Hex_Digit(start[i]);
        int low = Hex_Digit(start[i + 1]);
        // A bad digit ends the string with the pairs before it, but the cursor still moves past
        // the whole field.
        if (high < 0 || low < 0)
            break;
        text[bytes++] = static_cast<char>(high * 16 + low);
    }
    text[bytes] = '\0';
    RValue::InitString(value, text);
    MEM_FREE(text);
    *cursor = start + length;
}

// A real field: at most 16 hex digits of the double's bits from the top; missing low digits are 0.
void ReadRealField(const char** cursor, RValue* value)
{
    const char* start = *cursor;
    uint64_t bits = 0;
    int digits = 0;
    size_t length = 0;
    for (; !IsFieldEnd(start[length]); ++length) {
        int digit = Hex_Digit(start[length]);
        // Characters that are not hex digits are skipped without using up a place. Stopping at 16
        // digits keeps the shift below from going negative.
        if (digit < 0 || digits == 16)
            continue;
        // The first digit lands in bits 60 to 63. "4004" becomes 0x4004000000000000, which is 2.5.
        bits |= static_cast<uint64_t>(digit) << (60 - 4 * digits);
        ++digits;
    }
    double number;
    std::memcpy(&number, &bits, sizeof number);
    value->val = number;
    value->kind = VALUE_REAL;
    *cursor = start + length;
}

void ReadField(const char** cursor, bool isString, RValue* value)
{
    if (isString)
        ReadStringField(cursor, value);
    else
        ReadRealField(cursor, value);
}

}  // namespace

bool DS_ReadOldMapText(CDS_Map* map, const char* text)
{
    const char* cursor = text;
    // A trailing ',' or an empty text ends the loop here.
    while (cursor[0] != '\0' && cursor[1] == ':') {
        // The low two bits of the character codes of '0' to '3' equal the digit itself, so no
        // conversion is needed: '3' is 0x33, both bits set.
        int flags = static_cast<unsigned char>(cursor[0]);
        cursor += 2;
        RValue key;
        RValue value;
        ReadField(&cursor, (flags & 1) != 0, &key);
        // A key without a value ends the reading; entries already inserted stay, and the result is
        // still true.
        if (*cursor != ':')
            break;
        ++cursor;
        ReadField(&cursor, (flags & 2) != 0, &value);
        map->InsertEntry(DsMap_KeyHash(&key), &key, &value);
        if (*cursor != ',')
            break;
        ++cursor;
    }
    return true;
}
