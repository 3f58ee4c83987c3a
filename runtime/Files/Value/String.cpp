/*
 * Builds, shares and frees the records behind string values, and supplies the text copying,
 * joining and parsing around them. String values get their records from Create, CreateStatic or
 * Adopt, and the top bit of the stored length tells Release whether the text must be freed apart
 * from the record. Functions that replace a value's contents finish the new record before they
 * drop the old one, since the source text may belong to it. Plain text blocks come from Mem_Alloc
 * and go back through Mem_Free, and number parsing uses one C locale.
 */
#include "Files/Value/String.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <strings.h>

#include "Files/Base/MemoryManager.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"

namespace {

// Text memory is tagged with one source name for the memory manager's statistics.
constexpr const char* TEXT_MEMORY_SOURCE = "Files/Code/Code_Main";

// Made on the first call and kept for the whole run, so parsing does not pay for a new locale each
// time.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

// ---- String records ----

RefCountedString::RefCountedString(const char* source) : text(nullptr), refCount(1), length(0)
{
    if (source == nullptr)
        return;
    // Text and record are two blocks here: the length is stored without the top bit, so Release
    // hands the text to Mem_Free.
    size_t size = strlen(source);
    text = static_cast<char*>(Mem_Alloc(size + 1));
    // A failed allocation (reported by the memory manager) leaves the empty text.
    if (text == nullptr)
        return;
    memcpy(text, source, size + 1);
    length = static_cast<int32_t>(size);
}

// The record only points at the caller's text, and the length bit keeps Release from freeing it. A
// null text gets length 0 without the bit.
RefCountedString* RefCountedString::CreateStatic(const char* constantText)
{
    RefCountedString* record = new RefCountedString();
    record->text = const_cast<char*>(constantText);
    record->refCount = 1;
    record->length = constantText == nullptr
        ? 0
        : static_cast<int32_t>(static_cast<uint32_t>(strlen(constantText)) | STRING_NO_TEXT_BLOCK_BIT);
    return record;
}

// The record's block comes from the global operator new, as every other record's does, so one
// release frees them all alike.
RefCountedString* RefCountedString::Create(const char* source)
{
    if (source == nullptr)
        return new RefCountedString(nullptr);
    const size_t size = strlen(source);
    // Room for the record, the text and its terminator in one block: "one block" needs
    // sizeof(RefCountedString) + 9 + 1 bytes, and its text starts right behind the record.
    auto* record = new (::operator new(sizeof(RefCountedString) + size + 1)) RefCountedString();
    record->text = reinterpret_cast<char*>(record + 1);
    memcpy(record->text, source, size + 1);
    record->refCount = 1;
    record->length = static_cast<int32_t>(static_cast<uint32_t>(size) | STRING_NO_TEXT_BLOCK_BIT);
    return record;
}

// Takes ownership without copying. The length must leave the top bit clear, or Release would treat
// the text as part of no block of its own and not free it.
RefCountedString* RefCountedString::Adopt(char* text, int32_t length)
{
    RefCountedString* record = new RefCountedString();
    record->text = text;
    record->refCount = 1;
    record->length = length;
    return record;
}

// Relaxed order is enough: whoever copies a value already holds a reference, so the record cannot
// vanish meanwhile, and only the count itself must be exact.
void RefCountedString::AddRef() { std::atomic_ref<int32_t>(refCount).fetch_add(1, std::memory_order_relaxed); }

// The acquire half makes the other threads' last uses of the record happen before its deletion.
void RefCountedString::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this call dropped the last
    // reference.
    if (std::atomic_ref<int32_t>(refCount).fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (HasTextBlock())
        Mem_Free(text);
    text = nullptr;
    length = 0;
    // Not `delete this`: a record made by Create has a bigger block than the record's own size.
    this->~RefCountedString();
    ::operator delete(static_cast<void*>(this));
}

// ---- String values ----

RefCountedString* RValue::InitString(RValue* value, const char* text)
{
    value->pRefString = RefCountedString::Create(text);
    value->kind = VALUE_STRING;
    return value->pRefString;
}

// The new record is made before the old contents are released, so a value may be set from its own text.
RefCountedString* RValue::SetString(RValue* value, const char* text)
{
    RefCountedString* record = RefCountedString::Create(text);
    value->FreeOwned();
    value->pRefString = record;
    value->flags = 0;
    value->kind = VALUE_STRING;
    return record;
}

RefCountedString* RValue::InitStaticString(RValue* value, const char* text)
{
    value->pRefString = RefCountedString::CreateStatic(text);
    value->kind = VALUE_STRING;
    return value->pRefString;
}

// Makes a separate record instead of sharing the given one. That record may be the value's own,
// because SetString copies the text before it releases anything.
RefCountedString* RValue::SetStringRecordCopy(RValue* value, const RefCountedString* record)
{
    return SetString(value, record != nullptr ? record->text : nullptr);
}

namespace {
// The largest text a record's length (31 bits beside the static bit) holds.
constexpr size_t LARGEST_TEXT = INT32_MAX - 1;
}  // namespace

// Sums the lengths, fills one block and lets Adopt take it over. When the sum is too large or the
// allocation fails, value keeps its old contents.
void String_SetJoined(RValue* value, const std::string_view* pieces, int count)
{
    size_t length = 0;
    for (int i = 0; i < count; ++i)
        length += pieces[i].size();
    // The limit leaves room for the terminator within INT32_MAX and keeps the length clear of the
    // top bit.
    if (length > LARGEST_TEXT) {
        Error_Raise("Memory allocation failed: Attempting to allocate %llu bytes\n",
            static_cast<unsigned long long>(length + 1));
        return;
    }
    auto* text = static_cast<char*>(Mem_Alloc(length + 1));
    if (text == nullptr)
        return;
    char* at = text;
    for (int i = 0; i < count; ++i) {
        // An empty piece may carry a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!pieces[i].empty())
            memcpy(at, pieces[i].data(), pieces[i].size());
        at += pieces[i].size();
    }
    *at = 0;
    // Made before the old contents go, which may hold one of the pieces.
    RefCountedString* record = RefCountedString::Adopt(text, static_cast<int32_t>(length));
    // From here on, pieces that lay in value's old text may dangle; they are not read again.
    value->FreeOwned();
    value->pRefString = record;
    value->flags = 0;
    value->kind = VALUE_STRING;
}

void String_Join(RValue* value, const RValue* left, const RValue* right)
{
    // Tests the data pointers, not the lengths: two empty texts still join to an empty text, while
    // two missing ones give a record whose text is null.
    const std::string_view pieces[] = {String_StoredText(left), String_StoredText(right)};
    if (pieces[0].data() == nullptr && pieces[1].data() == nullptr)
        RValue::SetString(value, nullptr);
    else
        String_SetJoined(value, pieces, 2);
}

// The result is not null for any value, so callers can read it directly. It points into the record
// and is good only while a reference to that record is held.
const char* RValue::GetText(const RValue* value)
{
    if (value->Kind() != VALUE_STRING || value->pRefString == nullptr || value->pRefString->text == nullptr)
        return String_Empty();
    return value->pRefString->text;
}

// ---- Text helpers ----

char* String_Duplicate(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(Mem_Alloc(size));
    if (copy != nullptr)
        memcpy(copy, text, size);
    return copy;
}

// The result is a new block even when one side is null, so the caller frees it with Mem_Free in
// either case.
char* String_Concat(const char* first, const char* second)
{
    if (first == nullptr)
        return String_Duplicate(second);
    if (second == nullptr)
        return String_Duplicate(first);
    size_t firstLength = strlen(first);
    size_t secondLength = strlen(second);
    char* joined = static_cast<char*>(Mem_Alloc(firstLength + secondLength + 1));
    if (joined == nullptr)
        return nullptr;
    memcpy(joined, first, firstLength);
    // The extra byte copies second's terminator, which ends the joined text.
    memcpy(joined + firstLength, second, secondLength + 1);
    return joined;
}

const char* String_Empty()
{
    static const char empty[1] = {0};
    return empty;
}

// Reads no byte beyond size, so the bytes need no terminator. A size of zero or less gives 0
// without touching them.
int String_LengthBounded(const char* bytes, int size)
{
    if (size <= 0)
        return 0;
    const void* terminator = memchr(bytes, 0, static_cast<size_t>(size));
    return terminator == nullptr ? size : static_cast<int>(static_cast<const char*>(terminator) - bytes);
}

// Digits are produced lowest first and then written out backwards: 255 in radix 16 yields f, then
// f. The out buffer must hold the longest result, 32 binary digits and a terminator. A radix
// outside 2 to 36 writes an empty text.
char* Text_FromInt(int number, char* out, int radix)
{
    if (radix < 2 || radix > 36) {
        out[0] = 0;
        return out;
    }
    bool negative = radix == 10 && number < 0;
    // Magnitude as unsigned so that INT_MIN does not overflow.
    unsigned int magnitude = negative ? 0u - static_cast<unsigned int>(number) : static_cast<unsigned int>(number);
    // The longest digit run is 32, for radix 2; sign and terminator go straight to out.
    char reversed[33];
    int count = 0;
    // The body runs at least once so that 0 is written as "0".
    do {
        unsigned int digit = magnitude % static_cast<unsigned int>(radix);
        reversed[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= static_cast<unsigned int>(radix);
    } while (magnitude != 0);
    char* write = out;
    if (negative)
        *write++ = '-';
    while (count > 0)
        *write++ = reversed[--count];
    *write = 0;
    return out;
}

// ---- Text to number ----

double Text_ToReal(const char* text, char** end) { return strtod_l(text, end, CLocale()); }

// An end pointer still at the start means that no number was read. Only then is "ref " tried, and
// it must be the very first characters. On failure *out is left alone.
bool String_ParseReal(const char* text, double* out)
{
    const char* start = text;
    char* end = nullptr;
    double number = Text_ToReal(start, &end);
    if (end == start && strncmp(text, "ref ", 4) == 0) {
        start = text + 4;
        number = Text_ToReal(start, &end);
    }
    if (end == start)
        return false;
    *out = number;
    return true;
}

// Numbers are tried first, so "0.5" is false and "0.6" true. The words must match as a whole,
// unlike numbers, where trailing text is ignored.
bool String_ParseBool(const char* text, bool* out)
{
    double number = 0;
    if (String_ParseReal(text, &number)) {
        *out = number > 0.5;
        return true;
    }
    if (strcasecmp(text, "true") == 0) {
        *out = true;
        return true;
    }
    if (strcasecmp(text, "false") == 0) {
        *out = false;
        return true;
    }
    return false;
}

// Parses in 64 bits and then clamps, so "3000000000" gives INT32_MAX and still counts as parsed.
bool String_ParseInt32(const char* text, int32_t* out)
{
    int64_t number = 0;
    if (!String_ParseInt64(text, &number))
        return false;
    *out = number > INT32_MAX ? INT32_MAX : number < INT32_MIN ? INT32_MIN : static_cast<int32_t>(number);
    return true;
}

bool String_ParseInt64(const char* text, int64_t* out)
{
    char* end = nullptr;
    // Stops at the first character that is no decimal digit, so "0x1F" gives 0. Values beyond 64
    // bits are clamped by strtoll itself and are accepted.
    long long number = strtoll_l(text, &end, 10, CLocale());
    if (end == text)
        return false;
    *out = number;
    return true;
}

// ---- Runtime text memory ----

void* Mem_Alloc(size_t size) { return MemoryManager_Alloc(size, TEXT_MEMORY_SOURCE, __LINE__, false); }

void* Mem_Realloc(void* block, size_t size) { return MemoryManager_Realloc(block, size, TEXT_MEMORY_SOURCE, __LINE__); }

void Mem_Free(void* block) { MemoryManager_Free(block); }
