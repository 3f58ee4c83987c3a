// "neg" and "not": typed mode works in place on the top slot; a string becomes a real value.

#include "Files/VM/VM_Operands.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"

namespace {

constexpr NarrowTexts NEG_TEXTS = {{"DoNeg :1: ", "DoNeg :1: "}, "Malformed variable", false};
constexpr const char* NEG_STRING = "DoNeg :: Execution Engine - Cannot operate on string type";
constexpr const char* NOT_STRING = "DoNot :: Execution Engine - Cannot operate on string type";

// The string operand parsed as a real, reported as the member says.
double ParsedString(VMExec* run, const RefCountedString* record, const char* stringText)
{
    bool failed = false;
    Operand operand;
    operand.s = record;
    const double number = VM_StringToReal(VM_OperandText(operand), true, &failed);
    // The error is raised with the calling operator's own text; if the raise returns, the parsed
    // number is still handed back.
    if (failed)
        VM_RaiseError(run, "%s", stringText);
    return number;
}

// Turns the slot into a plain number of the given kind. The old content is released before the
// fields that describe it are overwritten; callers pass a number already parsed from that content,
// so nothing reads the string afterwards.
void InPlaceValue(RValue* value, uint32_t kind, double real)
{
    value->FreeOwned();
    value->val = real;
    value->flags = 0;
    value->kind = kind;
}

// Serves the non-zero modes, where the operand is converted by the JS rules whatever its type. For
// "not", mode 1 is the logical operator and the other modes the bitwise one; for "neg" the mode
// changes only the error text.
uint8_t* DynamicUnary(uint32_t word, uint8_t* sp, bool negate)
{
    const uint32_t type = VM_FirstType(word);
    RValue operand;
    VM_ReadValue(&operand, sp, type);
    const uint32_t mode = VM_Mode(word);
    // An unset operand is reported before any conversion, and sp goes back unmoved.
    if (operand.Kind() == VALUE_UNSET) {
        ReferenceError_Throw(negate
                ? (mode == 1 ? "could not find lhs variable in unary-" : "could not find lhs variable in unary - #2")
                : (mode == 1 ? "could not find lhs variable in logical not"
                             : "could not find lhs variable in binary not"));
        return sp;
    }
    OperatorResult result;
    result.isValue = true;
    result.value.kind = VALUE_UNSET;
    // The logical form needs only the operand's truth, so it finishes before the number conversion
    // and its error.
    if (!negate && mode == 1) {
        result.value = !JS_ToBoolean(&operand);
        return VM_WriteUnaryResult(sp, word, result);
    }
    RValue number;
    if (JS_ToNumber(&number, &operand, false) != JS_STATUS_DONE || number.Kind() != VALUE_REAL) {
        Error_Raise(
            "%s", negate ? "Unary - could not convert expr to a number" : "Unary ~ could not convert expr to a number");
        return sp;
    }
    // The bitwise form works on 32 bits and returns to a real: 5.0 becomes ~5, which is -6.0.
    result.value = negate ? -number.val : static_cast<double>(~Real_ToInt32(number.val));
    return VM_WriteUnaryResult(sp, word, result);
}

}  // namespace

// Negates the top slot. The type field says how to read it, and for a value slot the value's own
// kind then decides; number kinds keep their kind, while strings become reals.
uint8_t* DoNeg(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    if (VM_Mode(word) != 0)
        return DynamicUnary(word, sp, true);
    switch (VM_FirstType(word)) {
    case VM_DOUBLE:
        VM_Write(sp, -VM_Read<double>(sp));
        return sp;
    case VM_FLOAT:
        VM_Write(sp, -VM_Read<float>(sp));
        return sp;
    case VM_INT:
    case VM_BOOL:
        // Subtracting as unsigned avoids signed overflow: 5 gives -5, and the smallest int, which
        // has no positive counterpart, wraps to itself. A bool slot is read as an int as well, so
        // 1 becomes -1.
        VM_Write(sp, static_cast<int32_t>(0u - static_cast<uint32_t>(VM_Read<int32_t>(sp))));
        return sp;
    case VM_LONG:
        VM_Write(sp, static_cast<int64_t>(0ull - static_cast<uint64_t>(VM_Read<int64_t>(sp))));
        return sp;
    case VM_STRING: {
        auto* record = VM_Read<RefCountedString*>(sp);
        const double number = -ParsedString(run, record, NEG_STRING);
        OperatorResult result;
        result.kind = Narrowed::Double;
        result.d = number;
        // A string slot is replaced by a double, so the slot is rewritten by the helper and its sp
        // is returned, unlike the in-place cases above.
        return VM_WriteUnaryResult(sp, word, result);
    }
    case VM_VAR: {
        RValue* value = VM_ValueAt(sp);
        switch (value->Kind()) {
        case VALUE_REAL:
        case VALUE_BOOL:
            // A bool value keeps its number in val too, and keeps its kind after the sign change.
            value->val = -value->val;
            return sp;
        case VALUE_INT32:
            value->v32 = static_cast<int32_t>(0u - static_cast<uint32_t>(value->v32));
            return sp;
        case VALUE_INT64:
            value->v64 = static_cast<int64_t>(0ull - static_cast<uint64_t>(value->v64));
            return sp;
        case VALUE_STRING:
            InPlaceValue(value, VALUE_REAL, -ParsedString(run, value->pRefString, NEG_STRING));
            return sp;
        default:
            VM_NarrowOperand(run, sp, VM_VAR, 1, NEG_TEXTS, false, NEG_STRING);
            return sp;
        }
    }
    default:
        return sp;
    }
}

// Typed mode inverts bits, except for a raw bool slot, which is negated logically. Reals pass
// through an integer and back, so their fraction is lost.
uint8_t* DoNot(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    if (VM_Mode(word) != 0)
        return DynamicUnary(word, sp, false);
    switch (VM_FirstType(word)) {
    case VM_DOUBLE:
        // Doubles go through 64 bits and floats through 32: 2.0 becomes ~2, which is -3.0.
        VM_Write(sp, static_cast<double>(~Real_ToInt64(VM_Read<double>(sp))));
        return sp;
    case VM_FLOAT:
        VM_Write(sp, static_cast<float>(~Real_ToInt32(VM_Read<float>(sp))));
        return sp;
    case VM_INT:
        VM_Write(sp, ~VM_Read<int32_t>(sp));
        return sp;
    case VM_BOOL:
        // Inverting the bits of 1 would give -2, which is still non-zero and so still true; the
        // comparison yields a clean 0 or 1.
        VM_Write(sp, VM_Read<int32_t>(sp) == 0 ? 1 : 0);
        return sp;
    case VM_LONG:
        VM_Write(sp, ~VM_Read<int64_t>(sp));
        return sp;
    case VM_STRING: {
        auto* record = VM_Read<RefCountedString*>(sp);
        OperatorResult result;
        result.kind = Narrowed::Double;
        // The text is parsed first, then treated like a double: "2" gives -3.0.
        result.d = static_cast<double>(~Real_ToInt64(ParsedString(run, record, NOT_STRING)));
        return VM_WriteUnaryResult(sp, word, result);
    }
    case VM_VAR: {
        RValue* value = VM_ValueAt(sp);
        switch (value->Kind()) {
        case VALUE_REAL:
        case VALUE_BOOL:
            value->val = static_cast<double>(~Real_ToInt64(value->val));
            return sp;
        case VALUE_INT32:
            value->v32 = ~value->v32;
            return sp;
        case VALUE_INT64:
            value->v64 = ~value->v64;
            return sp;
        case VALUE_STRING:
            // The argument is worked out before the call, so the string is parsed while the value
            // still owns it.
            InPlaceValue(value, VALUE_REAL,
                static_cast<double>(~Real_ToInt64(ParsedString(run, value->pRefString, NOT_STRING))));
            return sp;
        case VALUE_ARRAY:
            VM_RaiseError(run, "DoNot :: illegal array use");
            return sp;
        default:
            VM_RaiseError(run, "DoNot :: Malformed variable");
            return sp;
        }
    }
    // A type without a case leaves the slot and sp as they were.
    default:
        return sp;
    }
}
