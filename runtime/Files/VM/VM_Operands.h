#pragma once
// Operands of the operator, comparison and conversion instructions: a slot of a declared type read
// as the machine type its content narrows to, and the result slot written from the declared pair.

#include <cmath>
#include <cstdint>

#include "Files/VM/VM_Internal.h"

struct RefCountedString;

enum class Narrowed : uint8_t { Double, Float, Int, Long, Bool, String, Address, Undefined, None };

struct Operand {
    Narrowed kind = Narrowed::None;
    bool isArray = false;  // an address that is an array (comparisons)
    double d = 0;
    int32_t i = 0;
    int64_t l = 0;
    const RefCountedString* s = nullptr;
    const void* address = nullptr;
};

// The narrowing texts of one member: prefix + "illegal pointer use", "undefined value", "illegal
// array use", and the malformed text, for operand 1 (right) and 2 (left).
struct NarrowTexts {
    const char* prefix[2];
    const char* malformed;
    bool secondArrayIsMalformed;
};

inline int32_t VM_SlotSize(uint32_t type) { return VM_TypeSlotSize[type & 0xF]; }

// Reads a slot for the operators: ".v" by kind (real and bool as double); reports with the texts and
// answers None for pointers, undefined, arrays and other kinds. With parseStrings, a string operand
// is parsed as a real ("unable to convert ... to float" and the member's string text on failure).
Operand VM_NarrowOperand(VMExec* run, const uint8_t* at, uint32_t type, int operandNumber, const NarrowTexts& texts,
    bool parseStrings, const char* stringText);

// The kinds every narrowing reads alike: real and bool as Double, string, int32 as Int, int64 as
// Long. False (operand untouched) for any other kind, which each narrowing treats its own way.
inline bool VM_NarrowPlainValue(const RValue* value, Operand* operand)
{
    switch (value->Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        operand->kind = Narrowed::Double;
        operand->d = value->val;
        return true;
    case VALUE_STRING:
        operand->kind = Narrowed::String;
        operand->s = value->pRefString;
        return true;
    case VALUE_INT32:
        operand->kind = Narrowed::Int;
        operand->i = value->v32;
        return true;
    case VALUE_INT64:
        operand->kind = Narrowed::Long;
        operand->l = value->v64;
        return true;
    default:
        return false;
    }
}

// The text of a string operand (empty for a null record).
const char* VM_OperandText(const Operand& operand);

// A comparison of two reals as "set" makes it (kinds 1-6: <, <=, ==, !=, >=, >), within the
// comparison epsilon; infinities of one sign are equal, two NaNs unequal.
inline bool VM_TestReal(int kind, double left, double right)
{
    const double epsilon = g_CompareEpsilon;
    double difference = left - right;
    if (std::isnan(difference)) {
        if (std::isinf(left) && std::isinf(right))
            difference = 0;
        else if (std::isnan(left) && std::isnan(right))
            difference = 2 * epsilon;
    }
    switch (kind) {
    case 1:
        return difference < -epsilon;
    case 2:
        return difference <= epsilon;
    case 3:
        return difference >= -epsilon && difference <= epsilon;
    case 4:
        return difference < -epsilon || difference > epsilon;
    case 5:
        return difference >= -epsilon;
    case 6:
        return difference > epsilon;
    default:
        return false;
    }
}

// ---- Results ----
struct OperatorResult {
    Narrowed kind = Narrowed::None;  // Double, Int, Long, Bool, String; None: nothing to write
    double d = 0;
    int32_t i = 0;
    int64_t l = 0;
    RefCountedString* s = nullptr;  // owned
    RValue value;                   // a whole value (the dynamic modes, string repetition)
    bool isValue = false;
};

// Releases both operands and writes the result over them: a 16-byte value when either declared type
// is ".v" (or the result is a whole value), else a raw slot of the result type. Answers the new sp.
uint8_t* VM_WriteBinaryResult(uint8_t* sp, uint32_t word, OperatorResult& result);
// The same for one operand of the first type.
uint8_t* VM_WriteUnaryResult(uint8_t* sp, uint32_t word, OperatorResult& result);

// ---- Text to number (report: raise the runtime error on failure; *failed set on failure) ----
double VM_StringToReal(const char* text, bool report, bool* failed);
bool VM_StringToBool(const char* text, bool report, bool* failed);
int64_t VM_StringToInt64(const char* text, bool report, bool* failed);

// ---- Values of slots for the dynamic modes ----
// A copy of the slot as a value (counted), unset for types that hold nothing.
void VM_ReadValue(RValue* out, const uint8_t* at, uint32_t type);
