#include "Files/Support/Support_UTF8.h"

uint32_t UTF8_GetChar(const char** cursor)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(*cursor);
    const unsigned char lead = bytes[0];
    int continuationCount;
    uint32_t codePoint;
    if (lead < 0x80) {
        continuationCount = 0;
        codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codePoint = lead & 0x0F;
    } else {
        continuationCount = 3;
        codePoint = lead & 0x07;
    }
    int length = 1;
    for (; length <= continuationCount && bytes[length] != 0; ++length)
        codePoint = (codePoint << 6) | (bytes[length] & 0x3F);
    *cursor += length;
    return codePoint;
}

const char* UTF8_FindLastOf(const char* text, uint32_t first, uint32_t second)
{
    const char* found = nullptr;
    const char* cursor = text;
    while (*cursor != '\0') {
        const char* start = cursor;
        const uint32_t codePoint = UTF8_GetChar(&cursor);
        if (codePoint == first || codePoint == second)
            found = start;
    }
    return found;
}
