/*
 * Turns values into the bytes of a buffer data type and stored bytes back into values.
 * BufferValue_Form converts the value to the number the type needs and puts its bytes in the
 * record's inline block, or points the record at a text; BufferValue_Convert and
 * BufferValue_SetText go the other way. Setters release what the output held before they overwrite
 * it. Integers that are too large are cut to their low bits, not clamped.
 */
#include "Files/Buffer/Buffer_Values.h"

#include <cmath>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Half.h"
#include "Files/Buffer/IBuffer.h"

// ---- Argument conversions of the typed writes ----
// Reals and Booleans are converted here; every other kind goes through the value's own conversion,
// which reports kinds that have no number.
namespace {

bool IsRealOrBool(const RValue& value) { return value.Kind() == VALUE_REAL || value.Kind() == VALUE_BOOL; }

// Truncation toward zero to 64 bits; NaN and values beyond the 64-bit range give 0.
int64_t TruncateReal(double real)
{
    // The negated test also catches NaN, which compares false with everything. It has to come
    // before the cast, since casting a double outside the 64-bit range is undefined.
    if (!(std::fabs(real) < 9.2233720368547758e18))
        return 0;
    return static_cast<int64_t>(real);
}

int32_t ValueToInt32(const RValue& value)
{
    // Going through 64 bits keeps the low 32 bits of a large real: 3000000000 becomes -1294967296,
    // where a direct cast to int32_t would be undefined.
    if (IsRealOrBool(value))
        return static_cast<int32_t>(static_cast<uint32_t>(TruncateReal(value.val)));
    return value.ToInt32();
}

uint32_t ValueToUInt32(const RValue& value)
{
    if (IsRealOrBool(value)) {
        const int64_t whole = TruncateReal(value.val);
        // Both arms keep the low 32 bits: -1 gives 4294967295, and 4294967301 gives 5.
        return whole < 0 ? static_cast<uint32_t>(static_cast<int32_t>(whole)) : static_cast<uint32_t>(whole);
    }
    return static_cast<uint32_t>(value.ToInt32());
}

double ValueToReal(const RValue& value) { return IsRealOrBool(value) ? value.val : value.ToReal(); }

bool ValueToBool(const RValue& value)
{
    // A real counts as true only above 0.5, so 0.5 itself and negative reals are false, while a
    // Boolean is true for anything but 0.
    if (value.Kind() == VALUE_REAL)
        return value.val > 0.5;
    if (value.Kind() == VALUE_BOOL)
        return value.val != 0.0;
    return value.ToBool();
}

// The value's text: its own for a string, else its text form in a new block the caller frees.
const char* ValueToText(const RValue& value, char** ownedText)
{
    if (value.Kind() == VALUE_STRING)
        return RValue::GetText(&value);
    int capacity = 16;
    char* start = static_cast<char*>(MEM_ALLOC_CLEAR(capacity));
    char* cursor = start;
    // AppendText receives the addresses of the cursor, the start and the capacity and so can
    // replace the block; the owned pointer is taken from start only afterwards.
    RValue::AppendText(&cursor, &start, &capacity, &value);
    *ownedText = start;
    return start;
}

template <typename T>
void StoreLittleEndian(uint8_t* destination, T value)
{
    // memcpy works at any address, so the destination need not be aligned for T.
    std::memcpy(destination, &value, sizeof(T));
}

template <typename T>
T LoadLittleEndian(const uint8_t* source)
{
    T value;
    std::memcpy(&value, source, sizeof(T));
    return value;
}

void SetInt32(RValue* out, int32_t value)
{
    // Released before the fields are overwritten, since they still hold what has to be freed.
    out->FreeOwned();
    out->v64 = 0;
    out->v32 = value;
    out->flags = 0;
    out->kind = VALUE_INT32;
}

void SetInt64(RValue* out, int64_t value)
{
    out->FreeOwned();
    out->v64 = value;
    out->flags = 0;
    out->kind = VALUE_INT64;
}

}  // namespace

BufferValueBytes::~BufferValueBytes()
{
    // Set only for a text form made from a non-string value. The text of a string value stays with
    // that value, which must therefore outlive this record.
    if (ownedText)
        MEM_FREE(ownedText);
}

void BufferValue_SetReal(RValue* out, double value)
{
    out->FreeOwned();
    out->val = value;
    out->flags = 0;
    out->kind = VALUE_REAL;
}

int IBuffer_TypeSize(int type)
{
    // The text types and unknown types both give 0, so callers that accept text must test for it
    // before they take 0 as unknown.
    switch (type) {
    case buffer_u8:
    case buffer_s8:
    case buffer_bool:
        return 1;
    case buffer_u16:
    case buffer_s16:
    case buffer_f16:
        return 2;
    case buffer_u32:
    case buffer_s32:
    case buffer_f32:
        return 4;
    case buffer_f64:
    case buffer_u64:
        return 8;
    default:
        return 0;
    }
}

// ---- Forming bytes ----

bool BufferValue_Form(int type, const RValue& value, BufferValueBytes* out)
{
    uint8_t* fixed = out->fixed;
    // The pointer leads into the record itself, so a copied record would point at the block of the
    // old one; that is why copying is deleted.
    out->bytes = fixed;
    out->length = IBuffer_TypeSize(type);
    switch (type) {
    case buffer_u8:
    case buffer_s8:
        // Only the low byte is kept: 300 is stored as 44 and -1 as 255.
        fixed[0] = static_cast<uint8_t>(ValueToInt32(value));
        return true;
    case buffer_u16:
        StoreLittleEndian(fixed, static_cast<uint16_t>(ValueToUInt32(value)));
        return true;
    case buffer_s16:
        StoreLittleEndian(fixed, static_cast<uint16_t>(ValueToInt32(value)));
        return true;
    case buffer_u32:
        StoreLittleEndian(fixed, ValueToUInt32(value));
        return true;
    case buffer_s32:
        StoreLittleEndian(fixed, ValueToInt32(value));
        return true;
    case buffer_f16:
        StoreLittleEndian(fixed, Half_FromFloat(static_cast<float>(ValueToReal(value))));
        return true;
    case buffer_f32:
        StoreLittleEndian(fixed, static_cast<float>(ValueToReal(value)));
        return true;
    case buffer_f64:
        StoreLittleEndian(fixed, ValueToReal(value));
        return true;
    case buffer_bool:
        fixed[0] = ValueToBool(value) ? 1 : 0;
        return true;
    case buffer_u64:
        // Here reals too go through the value's own conversion, unlike in the narrower integer
        // types.
        StoreLittleEndian(fixed, value.ToInt64());
        return true;
    case buffer_string:
    case buffer_text: {
        const char* text = ValueToText(value, &out->ownedText);
        if (!text)
            return false;
        out->bytes = reinterpret_cast<const uint8_t*>(text);
        out->length = static_cast<int>(std::strlen(text)) + (type == buffer_string ? 1 : 0);
        return true;
    }
    default:
        return false;
    }
}

// ---- Converting bytes ----

void BufferValue_Convert(int type, const uint8_t* bytes, RValue* out)
{
    switch (type) {
    case buffer_u8:
        SetInt32(out, bytes[0]);
        break;
    case buffer_s8:
        SetInt32(out, static_cast<int8_t>(bytes[0]));
        break;
    case buffer_u16:
        SetInt32(out, LoadLittleEndian<uint16_t>(bytes));
        break;
    case buffer_s16:
        SetInt32(out, LoadLittleEndian<int16_t>(bytes));
        break;
    case buffer_u32:
        // Values above 2147483647 do not fit a 32-bit integer, so the result is a 64-bit one.
        SetInt64(out, LoadLittleEndian<uint32_t>(bytes));
        break;
    case buffer_s32:
        SetInt32(out, LoadLittleEndian<int32_t>(bytes));
        break;
    case buffer_f16:
        BufferValue_SetReal(out, Half_ToFloat(LoadLittleEndian<uint16_t>(bytes)));
        break;
    case buffer_f32:
        BufferValue_SetReal(out, LoadLittleEndian<float>(bytes));
        break;
    case buffer_f64:
        BufferValue_SetReal(out, LoadLittleEndian<double>(bytes));
        break;
    case buffer_bool:
        // The stored byte is given as it is: a byte of 7 reads as 7, not as 1.
        SetInt32(out, bytes[0]);
        break;
    case buffer_u64:
        // Read as signed, so eight bytes of 0xFF give -1.
        SetInt64(out, LoadLittleEndian<int64_t>(bytes));
        break;
    default:
        BufferValue_SetReal(out, 0.0);
        break;
    }
}

int BufferValue_SetText(RValue* out, const uint8_t* text, int limit)
{
    // The search stops at the limit, so bytes past the region are not looked at.
    const void* terminator = std::memchr(text, 0, static_cast<size_t>(limit));
    const int length = terminator ? static_cast<int>(static_cast<const uint8_t*>(terminator) - text) : limit;
    if (terminator) {
        RValue::SetString(out, reinterpret_cast<const char*>(text));
        return length;
    }
    // Without a 0 inside the limit SetString would read on past the region, so the bytes go into a
    // block with a 0 added: limit 3 over a, b, c gives a text of length 3.
    char* copy = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(length) + 1));
    std::memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    RValue::SetString(out, copy);
    MEM_FREE(copy);
    return length;
}
