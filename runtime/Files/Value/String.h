#pragma once
// Script strings and the runtime's text memory.
//
// RefCountedString: an immutable text shared by every string value that holds it. Each live string
// value holds exactly one reference. The count changes only by atomic read-modify-writes, because
// the collector's freeing thread releases strings too: no count is lost, and the release that takes
// it to 0 is the one that frees (a lock around each change cost more than the copy it counted). The
// top bit of `length` marks a record whose text is no block of its own: constant program data (a
// static record), or the bytes right after the record in the record's own block, as string values
// made from a text are (one allocation a string, not two). Releasing the last reference of such a
// record frees the record's block only.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Files/Value/Value.h"

constexpr uint32_t STRING_NO_TEXT_BLOCK_BIT = 0x80000000u;

struct RefCountedString {
    char* text;        // NUL-terminated UTF-8, null for a record made from a null text
    int32_t refCount;  // starts at 1; changed atomically; the record is deleted when it reaches 0
    int32_t length;    // byte length at creation, STRING_NO_TEXT_BLOCK_BIT when text is no block of its own

    // A record owning its own copy of the text (count 1).
    explicit RefCountedString(const char* source);
    // A record with its copy of the text in its own block (count 1); a record without text for a null
    // text.
    static RefCountedString* Create(const char* source);
    // A record over constant text that lives for the whole run (count 1).
    static RefCountedString* CreateStatic(const char* constantText);
    // A record taking over a NUL-terminated text block of Mem_Alloc whose length is known (count 1).
    static RefCountedString* Adopt(char* text, int32_t length);

    bool HasTextBlock() const { return (static_cast<uint32_t>(length) & STRING_NO_TEXT_BLOCK_BIT) == 0; }
    int32_t Length() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(length) & ~STRING_NO_TEXT_BLOCK_BIT);
    }

    void AddRef();
    // Lowers the count; the last release frees the text's own block, if any, and the record's.
    void Release();

private:
    RefCountedString() = default;
};

// ---- String values ----
// The text of a string value with its stored length (no measuring); empty, with a null data pointer,
// for any other value and for a string without record or text.
inline std::string_view String_StoredText(const RValue* value)
{
    const RefCountedString* record = value->Kind() == VALUE_STRING ? value->pRefString : nullptr;
    if (record == nullptr || record->text == nullptr)
        return {};
    return {record->text, static_cast<size_t>(record->Length())};
}
// value becomes a string holding the pieces one after the other: one block of the summed length and
// one copy of each piece. The pieces may lie in value's own text.
void String_SetJoined(RValue* value, const std::string_view* pieces, int count);
// value becomes left's text followed by right's (+= on two strings); value may be left or right.
// Two missing texts give a record without text, as String_Concat and RValue::SetString do.
void String_Join(RValue* value, const RValue* left, const RValue* right);

// ---- Text helpers ----
// New copy in a memory-manager block; null for a null text.
char* String_Duplicate(const char* text);
// New block holding first then second; a duplicate of the other when one is null; null when both are.
char* String_Concat(const char* first, const char* second);
// The runtime's one shared empty text.
const char* String_Empty();
// Offset of the first NUL within size bytes, or size when there is none.
int String_LengthBounded(const char* bytes, int size);
// The C library's itoa: radix 10 writes a sign, other radices write the unsigned bit pattern.
char* Text_FromInt(int number, char* out, int radix);

// ---- Text to number, always in the C locale; a valid prefix suffices ----
// strtod in the C locale, whatever the process locale is.
double Text_ToReal(const char* text, char** end);
// strtod, with a second try after a leading "ref ".
bool String_ParseReal(const char* text, double* out);
// As String_ParseReal (number > 0.5), else "true"/"false" in any case.
bool String_ParseBool(const char* text, bool* out);
// Base 10, saturating at the 32-bit range like a 32-bit strtol.
bool String_ParseInt32(const char* text, int32_t* out);
bool String_ParseInt64(const char* text, int64_t* out);

// ---- Runtime text memory ----
void* Mem_Alloc(size_t size);
// New bytes are cleared, old bytes kept.
void* Mem_Realloc(void* block, size_t size);
void Mem_Free(void* block);
