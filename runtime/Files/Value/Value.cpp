// Building, copying, assigning and releasing values; kind names and inline bytecode operands.

#include "Files/Value/Value.h"

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/Value/Array.h"
#include "Files/Value/String.h"

// ---- Construction and assignment ----

RValue& RValue::Assign(const RValue& other)
{
    // Without this exit a self-assignment would release its own record and then copy the fields of
    // a released value.
    if (this == &other)
        return *this;
    // An array reachable only through this value (a = a[0]) must outlive the release below.
    RefDynamicArrayOfRValue* heldArray = other.Kind() == VALUE_ARRAY ? other.pRefArray : nullptr;
    if (heldArray != nullptr)
        Array_IncRef(heldArray);
    FreeOwned();
    if (heldArray != nullptr)
        Array_DecRef(heldArray);
    // The kind is copied first because OwnsReference below tests this value's new kind, not the
    // released one.
    kind = other.kind;
    flags = other.flags;
    v64 = other.v64;
    if (OwnsReference())
        CopyOwnedPayload(this, &other);
    return *this;
}

// An int is stored as a real, so its payload is read through val, not v32.
RValue& RValue::operator=(int value) { return *this = static_cast<double>(value); }

RValue& RValue::operator=(double value)
{
    FreeOwned();
    val = value;
    kind = VALUE_REAL;
    return *this;
}

RValue& RValue::operator=(bool value)
{
    FreeOwned();
    // The payload of a bool is a double, which lets comparisons read val for reals and bools
    // alike.
    val = value ? 1.0 : 0.0;
    kind = VALUE_BOOL;
    return *this;
}

RValue& RValue::operator=(int64_t value)
{
    FreeOwned();
    // Payload and kind change here; flags keep the bits they had.
    v64 = value;
    kind = VALUE_INT64;
    return *this;
}

// ---- Ownership ----

void RValue::CopyOwnedPayload(RValue* destination, const RValue* source)
{
    // All union members share these 8 bytes, so copying v64 carries whichever member the kind
    // selects.
    destination->v64 = source->v64;
    switch (source->Kind()) {
    case VALUE_STRING:
        if (source->pRefString != nullptr)
            source->pRefString->AddRef();
        break;
    case VALUE_ARRAY:
        if (source->pRefArray != nullptr) {
            // The new holder needs its own count, to match the Array_DecRef in Free, and the
            // collector must hear of the store through the barrier.
            Array_IncRef(source->pRefArray);
            Array_SetDefaultOwner(source->pRefArray);
            GC_WriteBarrier(GC_TopTempRoot(), source->pRefArray);
        }
        break;
    case VALUE_OBJECT:
        // Objects carry no count, so the barrier is the whole of the bookkeeping, and Free has
        // nothing to undo for them.
        if (source->pObj != nullptr)
            GC_WriteBarrier(GC_TopTempRoot(), source->pObj);
        break;
    default:
        break;
    }
}

void RValue::Free()
{
    switch (Kind()) {
    case VALUE_STRING:
        if (pRefString != nullptr)
            pRefString->Release();
        // Clearing the pointer makes a second Free harmless for strings. The array case leaves its
        // pointer in place, so there the caller must overwrite the value before it can be freed
        // again.
        pRefString = nullptr;
        break;
    case VALUE_ARRAY:
        // The collector, not the count, reclaims the record.
        if (pRefArray != nullptr) {
            Array_DecRef(pRefArray);
            Array_SetDefaultOwner(pRefArray);
        }
        break;
    case VALUE_PTR:
        // FreeOwned does not lead here, since bit 3 is not set in 0x46 (bits 1, 2 and 6); this
        // case runs when Free is called directly.
        if ((flags & VALUE_FLAG_OWNS_POINTER) != 0 && ptr != nullptr) {
            delete static_cast<CInstanceBase*>(ptr);
            ptr = nullptr;
        }
        break;
    default:
        break;
    }
}

// ---- Kind names ----

const char* RValue::KindName(const RValue* value)
{
    // Indexed by kind, so the order must follow RValueKind from 0 to 15: VALUE_INT32 is 7 and
    // finds "int32".
    static constexpr const char* names[] = {
        "number",
        "string",
        "array",
        "ptr",
        "vec3",
        "undefined",
        "struct",
        "int32",
        "vec4",
        "vec44",
        "int64",
        "accessor",
        "null",
        "bool",
        "iterator",
        "ref",
    };
    uint32_t valueKind = value->Kind();
    // A method is an object value too; it has to be picked out before the table answers "struct".
    if (valueKind == VALUE_OBJECT && value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_METHOD)
        return "method";
    if (valueKind < sizeof names / sizeof names[0])
        return names[valueKind];
    if (valueKind == VALUE_UNSET)
        return "unset";
    return "unknown";
}

// ---- Inline bytecode operands ----

namespace {

template <typename T>
T ReadOperand(const uint8_t* operand)
{
    // Operands lie at arbitrary byte positions in the bytecode, so memcpy avoids a misaligned
    // read.
    T number;
    memcpy(&number, operand, sizeof number);
    return number;
}

// A numeric operand of type T stored as a real payload of the given kind; returns the next operand.
template <typename T>
const uint8_t* StoreNumberOperand(RValue* destination, const uint8_t* operand, uint32_t kind)
{
    // The destination is treated as raw memory: nothing is released and flags are not written. An
    // int64 beyond 2^53 may be rounded by the cast to double.
    destination->val = static_cast<double>(ReadOperand<T>(operand));
    destination->kind = kind;
    return operand + sizeof(T);
}

}  // namespace

const uint8_t* RValue::FromTypedOperand(RValue* destination, int operandType, const uint8_t* operand)
{
    switch (operandType) {
    case 0:
        return StoreNumberOperand<double>(destination, operand, VALUE_REAL);
    case 1:
        return StoreNumberOperand<float>(destination, operand, VALUE_REAL);
    case 2:
        return StoreNumberOperand<int32_t>(destination, operand, VALUE_REAL);
    case 3:
        return StoreNumberOperand<int64_t>(destination, operand, VALUE_REAL);
    case 4:
        return StoreNumberOperand<int32_t>(destination, operand, VALUE_BOOL);
    case 5:
        // All 16 bytes are taken as they stand, flags included, and no reference is counted.
        memcpy(static_cast<void*>(destination), operand, sizeof(RValue));
        return operand + sizeof(RValue);
    case 6:
        // The operand holds the record's address; it is stored without AddRef.
        destination->pRefString = ReadOperand<RefCountedString*>(operand);
        destination->kind = VALUE_STRING;
        return operand + 8;
    case 9:
        // Undefined has no operand bytes, so the same position is returned.
        destination->v64 = 0;
        destination->kind = VALUE_UNDEFINED;
        return operand;
    default:
        return operand;
    }
}
