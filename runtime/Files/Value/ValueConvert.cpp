// Conversions of values to machine numbers, with the error texts scripts see, and the value hash.

#include <cmath>
#include <cstdlib>

#include "Files/Support/Support_CRC32.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

namespace {

// The text of a string value, or null when it has no record or no text.
const char* StringText(const RValue* value) { return value->pRefString != nullptr ? value->pRefString->text : nullptr; }

// A string value parsed as a number; a missing text gives 0 and a text that does not parse raises
// "unable to convert string ... to <target>" and gives 0.
template <typename Number>
Number ParseStringValue(const RValue* value, bool (*parse)(const char*, Number*), const char* target)
{
    // A null text returns quietly, while a text that fails to parse is reported, so a missing
    // string and a bad one stay distinguishable.
    const char* text = StringText(value);
    Number number{};
    if (text == nullptr)
        return Number{};
    if (!parse(text, &number)) {
        Error_Raise("unable to convert string \"%s\" to %s", text, target);
        return Number{};
    }
    return number;
}

// An object converted through ToNumber; undefined when the conversion failed or is unwinding.
RValue ObjectToNumber(const RValue* value)
{
    RValue number;
    // Marking the result undefined lets the caller's second conversion report the failure: ToInt32
    // then raises "I32 argument is undefined" and gives 0.
    if (JS_ToNumber(&number, value, false) != JS_STATUS_DONE)
        number.kind = VALUE_UNDEFINED;
    return number;
}

}  // namespace

double RValue::ToReal() const
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return val;
    case VALUE_STRING:
        return ParseStringValue(this, String_ParseReal, "number");
    case VALUE_INT32:
    case VALUE_REF:
        // Reads the low half of the payload as a signed 32-bit number, for refs as well.
        return v32;
    case VALUE_INT64:
        // Magnitudes above 2^53 may round, since a double has 53 bits of precision.
        return static_cast<double>(v64);
    case VALUE_OBJECT:
        return ObjectToNumber(this).ToReal();
    case VALUE_UNSET:
        Error_Raise("REAL argument is unset");
        return 0;
    default:
        Error_Raise("REAL argument incorrect type %s", KindName(this));
        return 0;
    }
}

int32_t RValue::ToInt32General() const
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // Truncates toward zero; NaN and values that do not fit give INT32_MIN, so 3e9 becomes
        // -2147483648.
        return Real_ToInt32(val);
    case VALUE_STRING:
        return ParseStringValue(this, String_ParseInt32, "integer");
    case VALUE_INT32:
    case VALUE_REF:
    case VALUE_INT64:
    case VALUE_PTR:
        // Keeps the low half of the payload without a range check: int64 0x100000005 gives 5.
        return static_cast<int32_t>(v64 & 0xFFFFFFFF);
    case VALUE_OBJECT:
        return ObjectToNumber(this).ToInt32();
    case VALUE_UNDEFINED:
        Error_Raise("I32 argument is undefined");
        return 0;
    case VALUE_ARRAY:
        Error_Raise("I32 argument is array");
        return 0;
    case VALUE_UNSET:
        Error_Raise("I32 argument is unset");
        return 0;
    default:
        // Prints the kind's number, where ToReal prints its name, so a null value reads "incorrect
        // type 12".
        Error_Raise("I32 argument incorrect type %d", Kind());
        return 0;
    }
}

int64_t RValue::ToInt64() const
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // NaN gives 0 here, not the lowest integer as in the 32-bit conversion; +infinity gives
        // the largest int64, yet 1e30 gives the lowest.
        return Real_ToInt64(val);
    case VALUE_STRING:
        return ParseStringValue(this, String_ParseInt64, "int64");
    case VALUE_INT32:
    case VALUE_REF:
        // Sign-extends the 32-bit payload, so low bits 0xFFFFFFFF become -1.
        return v32;
    case VALUE_INT64:
    case VALUE_PTR:
        return v64;
    case VALUE_OBJECT:
        return ObjectToNumber(this).ToInt64();
    case VALUE_UNDEFINED:
        Error_Raise("I64 argument is undefined");
        return 0;
    case VALUE_ARRAY:
        Error_Raise("INT64 argument is array");
        return 0;
    case VALUE_UNSET:
        Error_Raise("I64 argument is unset");
        return 0;
    default:
        Error_Raise("I64 argument incorrect type %d", Kind());
        return 0;
    }
}

bool RValue::ToBool() const
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // The threshold makes 0.51 true and 0.5 false; NaN fails the comparison and is false.
        return val > 0.5;
    case VALUE_STRING:
        return ParseStringValue(this, String_ParseBool, "bool");
    case VALUE_INT32:
    case VALUE_REF:
        // Negative integers count as false, just like 0.
        return v32 > 0;
    case VALUE_INT64:
        return v64 > 0;
    case VALUE_PTR:
    case VALUE_OBJECT:
        // An object is tested by its pointer alone, without ToNumber, so a struct that converts to
        // NaN is still true.
        return ptr != nullptr;
    case VALUE_UNDEFINED:
        // Undefined is quietly false here, whereas the numeric conversions report it.
        return false;
    case VALUE_ARRAY:
        Error_Raise("bool argument is array");
        return false;
    case VALUE_UNSET:
        Error_Raise("bool argument is unset");
        return false;
    default:
        Error_Raise("bool argument incorrect type %d", Kind());
        return false;
    }
}

int64_t RValue::ToPtr() const
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return Real_ToInt64(val);
    case VALUE_STRING: {
        const char* text = StringText(this);
        // Reads hexadecimal, so "ff" gives 255 and "10" gives 16. Parsing stops at the first other
        // character, and a text without hex digits gives 0 with no report.
        return text == nullptr ? 0 : static_cast<int64_t>(strtoull(text, nullptr, 16));
    }
    case VALUE_INT32:
    case VALUE_REF:
        return v32;
    case VALUE_INT64:
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_ARRAY:
        // The payload is returned unchanged as an address, so a null array gives 0 with no report.
        return v64;
    case VALUE_UNDEFINED:
        Error_Raise("PTR argument is undefined");
        return 0;
    case VALUE_UNSET:
        Error_Raise("PTR argument is unset");
        return 0;
    default:
        Error_Raise("PTR argument incorrect type %d", Kind());
        return 0;
    }
}

uint32_t RValue::Hash() const
{
    switch (Kind()) {
    case VALUE_REAL:
        // The fraction is dropped before hashing, so 3.7 and 3.2 share hash 3, which is also the
        // hash of int32 3.
        return static_cast<uint32_t>(Real_ToInt32(val));
    case VALUE_STRING:
        return pRefString == nullptr ? 0 : CRC32_String(pRefString->text);
    case VALUE_ARRAY:
        // Hashes the address of the element storage, not the elements, so changing an element in
        // place leaves the hash alone.
        return pRefArray == nullptr ? 0 : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pRefArray->items));
    case VALUE_UNDEFINED:
        return 1;
    case VALUE_UNSET:
        Error_Raise("HASH argument is unset");
        // The hash is still returned after the report: payload 0x700000004 gives 4.
        return static_cast<uint32_t>(v64);
    default:
        return static_cast<uint32_t>(v64);
    }
}
