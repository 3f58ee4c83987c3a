/*
 * Moves data between the interpreter's raw stack slots and the typed records that operators
 * compute with. Operands are narrowed from their slots, and the finished result goes to a write
 * function that releases the operand slots and then places the result so that it ends where they
 * ended. The stack grows towards lower addresses, with the right operand on top at sp. Narrowing a
 * string takes no reference of its own, so its text must be used before the slots are released.
 */
#include "Files/VM/VM_Operands.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

uint32_t ValueKind(Narrowed kind)
{
    switch (kind) {
    case Narrowed::String:
        return VALUE_STRING;
    case Narrowed::Int:
        return VALUE_INT32;
    case Narrowed::Long:
        return VALUE_INT64;
    case Narrowed::Bool:
        return VALUE_BOOL;
    default:
        return VALUE_REAL;
    }
}

void WriteValue(uint8_t* at, OperatorResult& result)
{
    RValue* value = VM_ValueAt(at);
    // The slot is raw memory whose old content was released earlier, so the bytes are moved in
    // without freeing anything. Marking the source unset leaves the slot as the sole owner.
    if (result.isValue) {
        std::memcpy(static_cast<void*>(value), &result.value, sizeof(RValue));
        result.value.kind = VALUE_UNSET;
        return;
    }
    value->flags = 0;
    value->kind = ValueKind(result.kind);
    switch (result.kind) {
    case Narrowed::Int:
        // Clears the whole payload first, so the upper half keeps no bytes of a released operand
        // behind the 32-bit number.
        value->v64 = 0;
        value->v32 = result.i;
        break;
    case Narrowed::Long:
        value->v64 = result.l;
        break;
    case Narrowed::String:
        value->pRefString = result.s;
        // The slot takes over the reference, and the null keeps the result record from claiming it
        // too.
        result.s = nullptr;
        break;
    case Narrowed::Bool:
        // A bool value keeps its number in val without normalizing: an i of -1 is stored as -1.0.
        value->val = static_cast<double>(result.i);
        break;
    default:
        value->val = result.d;
        break;
    }
}

// Has to agree with the slot sizes of the type list, since the next instruction steps over the
// result by its declared type.
int32_t RawSize(Narrowed kind) { return kind == Narrowed::Int || kind == Narrowed::Bool ? 4 : 8; }

void WriteRaw(uint8_t* at, OperatorResult& result)
{
    switch (result.kind) {
    case Narrowed::Int:
    case Narrowed::Bool:
        VM_Write(at, result.i);
        break;
    case Narrowed::Long:
        VM_Write(at, result.l);
        break;
    case Narrowed::String:
        VM_Write(at, result.s);
        result.s = nullptr;
        break;
    default:
        VM_Write(at, result.d);
        break;
    }
}

// Writes the result below `after` and answers the new stack pointer. Nothing to write (a reported
// failure) leaves an undefined value, or an untouched raw slot, in the result's place.
uint8_t* WriteResult(uint8_t* after, bool asValue, OperatorResult& result)
{
    // Two int32 operands and a value result: after is sp + 8, so the 16 bytes start at sp - 8 and
    // the stack grows.
    if (asValue || result.isValue) {
        uint8_t* sp = after - 16;
        if (result.kind == Narrowed::None && !result.isValue)
            VM_InitValue(sp, 0.0, VALUE_UNDEFINED);
        else
            WriteValue(sp, result);
        return sp;
    }
    // A failed raw operation leaves room for a double: after two int32 operands, after - 8 is the
    // old sp.
    uint8_t* sp = after - RawSize(result.kind == Narrowed::None ? Narrowed::Double : result.kind);
    if (result.kind != Narrowed::None)
        WriteRaw(sp, result);
    return sp;
}

}  // namespace

// ---- Slots ----

int32_t VM_ReleaseSlot(uint8_t* at, uint32_t type)
{
    // Values and strings own references; the other types have nothing to release and just report
    // their size, which callers add to reach the slot above.
    if (type == VM_VAR) {
        VM_ValueAt(at)->FreeOwned();
    } else if (type == VM_STRING) {
        if (auto* record = VM_Read<RefCountedString*>(at); record != nullptr)
            record->Release();
    }
    return VM_SlotSize(type);
}

void VM_ReadValue(RValue* out, const uint8_t* at, uint32_t type)
{
    // The target must already be a valid value, since its old content is freed before the slot is
    // read.
    out->FreeOwned();
    out->flags = 0;
    out->v64 = 0;
    switch (type) {
    case VM_DOUBLE:
        out->val = VM_Read<double>(at);
        out->kind = VALUE_REAL;
        break;
    case VM_FLOAT:
        out->val = VM_Read<float>(at);
        out->kind = VALUE_REAL;
        break;
    case VM_INT:
        out->v32 = VM_Read<int32_t>(at);
        out->kind = VALUE_INT32;
        break;
    case VM_LONG:
        out->v64 = VM_Read<int64_t>(at);
        out->kind = VALUE_INT64;
        break;
    case VM_BOOL:
        // Normalizes the bool: a raw 5 becomes 1.0, whereas VM_NarrowOperand keeps the 5.
        out->val = VM_Read<int32_t>(at) != 0 ? 1.0 : 0.0;
        out->kind = VALUE_BOOL;
        break;
    case VM_STRING:
        // The kind is reset before copying, so the kind of the freed content cannot be mistaken
        // for a live reference.
        out->kind = VALUE_UNSET;
        RValue::SetStringRecordCopy(out, VM_Read<RefCountedString*>(at));
        break;
    case VM_VAR:
        out->kind = VALUE_UNSET;
        VM_CopyValue(reinterpret_cast<uint8_t*>(out), reinterpret_cast<const RValue*>(at));
        break;
    default:
        out->kind = VALUE_UNSET;
        break;
    }
}

void VM_SlotToValue(RValue* out, const uint8_t* at, uint32_t type)
{
    // The counted copy must come before the release below; in the other order the record's last
    // reference could go while it is still needed.
    VM_ReadValue(out, at, type);
    if (type == VM_STRING) {
        // The slot's reference moves into the value.
        if (auto* record = VM_Read<RefCountedString*>(at); record != nullptr)
            record->Release();
    }
}

// ---- Narrowing ----

const char* VM_OperandText(const Operand& operand)
{
    return operand.s != nullptr && operand.s->text != nullptr ? operand.s->text : "";
}

Operand VM_NarrowOperand(VMExec* run, const uint8_t* at, uint32_t type, int operandNumber, const NarrowTexts& texts,
    bool parseStrings, const char* stringText)
{
    Operand operand;
    // Operand numbers start at 1, for the right operand; 0 would index before the array.
    const char* prefix = texts.prefix[operandNumber - 1];
    switch (type) {
    case VM_DOUBLE:
        operand.kind = Narrowed::Double;
        operand.d = VM_Read<double>(at);
        break;
    case VM_FLOAT:
        operand.kind = Narrowed::Float;
        operand.d = VM_Read<float>(at);
        break;
    case VM_INT:
        operand.kind = Narrowed::Int;
        operand.i = VM_Read<int32_t>(at);
        break;
    case VM_BOOL:
        operand.kind = Narrowed::Bool;
        // A raw bool arrives as kind Bool in i, while a bool inside a ".v" slot narrows to Double
        // in d.
        operand.i = VM_Read<int32_t>(at);
        break;
    case VM_LONG:
        operand.kind = Narrowed::Long;
        operand.l = VM_Read<int64_t>(at);
        break;
    case VM_STRING:
        operand.kind = Narrowed::String;
        operand.s = VM_Read<const RefCountedString*>(at);
        break;
    case VM_VAR: {
        const RValue* value = reinterpret_cast<const RValue*>(at);
        if (VM_NarrowPlainValue(value, &operand))
            break;
        // If the report returns, the operand is still of kind None.
        switch (value->Kind()) {
        case VALUE_PTR:
            VM_RaiseError(run, "%sillegal pointer use", prefix);
            break;
        case VALUE_UNDEFINED:
            VM_RaiseError(run, "%sundefined value", prefix);
            break;
        case VALUE_ARRAY:
            if (operandNumber == 2 && texts.secondArrayIsMalformed)
                VM_RaiseError(run, "%s%s", prefix, texts.malformed);
            else
                VM_RaiseError(run, "%sillegal array use", prefix);
            break;
        default:
            VM_RaiseError(run, "%s%s", prefix, texts.malformed);
            break;
        }
        break;
    }
    default:
        break;
    }
    // After a failed parse, two reports are due: the conversion's own, then the member's text. If
    // both return, the operand counts as the real 0.0.
    if (parseStrings && operand.kind == Narrowed::String) {
        bool failed = false;
        operand.d = VM_StringToReal(VM_OperandText(operand), true, &failed);
        if (failed)
            VM_RaiseError(run, "%s", stringText);
        operand.kind = Narrowed::Double;
    }
    return operand;
}

// ---- Results ----

uint8_t* VM_WriteBinaryResult(uint8_t* sp, uint32_t word, OperatorResult& result)
{
    // The word's first type describes the slot at sp. For an int32 on top of an int64, after is sp
    // + 4 + 8, the end of both operands.
    const uint32_t right = VM_FirstType(word);
    const uint32_t left = VM_SecondType(word);
    uint8_t* after = sp + VM_ReleaseSlot(sp, right);
    after += VM_ReleaseSlot(after, left);
    return WriteResult(after, right == VM_VAR || left == VM_VAR, result);
}

uint8_t* VM_WriteUnaryResult(uint8_t* sp, uint32_t word, OperatorResult& result)
{
    const uint32_t type = VM_FirstType(word);
    uint8_t* after = sp + VM_ReleaseSlot(sp, type);
    // A string operand also yields a full value, so its 8-byte slot is replaced by 16 bytes and sp
    // moves down by 8.
    return WriteResult(after, type == VM_VAR || type == VM_STRING, result);
}

// ---- Text to number ----

double VM_StringToReal(const char* text, bool report, bool* failed)
{
    const char* source = text != nullptr ? text : "";
    char* end = nullptr;
    double number = Text_ToReal(source, &end);
    // An end pointer that has not moved means no number was read, so empty and null texts fail.
    // Text such as "ref 12" gets a second try behind its prefix and gives 12.
    bool bad = end == source;
    if (bad && std::strncmp(source, "ref ", 4) == 0) {
        number = Text_ToReal(source + 4, &end);
        bad = end == source + 4;
    }
    // Set before reporting, because the raise may throw.
    if (failed != nullptr)
        *failed = bad;
    if (!bad)
        return number;
    if (report)
        Error_Raise("unable to convert string \"%s\" to float", source);
    return 0.0;
}

bool VM_StringToBool(const char* text, bool report, bool* failed)
{
    const char* source = text != nullptr ? text : "";
    bool parseFailed = false;
    // Parses silently, since a word such as "true" is no number yet still valid. Numbers win over
    // words, and "0.5" or "-3" is false because the test is above 0.5.
    const double number = VM_StringToReal(source, false, &parseFailed);
    if (failed != nullptr)
        *failed = false;
    if (!parseFailed)
        return number > 0.5;
    if (strcasecmp(source, "true") == 0)
        return true;
    if (strcasecmp(source, "false") == 0)
        return false;
    if (failed != nullptr)
        *failed = true;
    if (report)
        Error_Raise("unable to convert string \"%s\" to bool", source);
    return false;
}

int64_t VM_StringToInt64(const char* text, bool report, bool* failed)
{
    const char* source = text != nullptr ? text : "";
    char* end = nullptr;
    // Reading stops at the first character that is no digit, so "2.9" gives 2. Numbers beyond 64
    // bits are clamped to the nearest limit and do not count as failures.
    const long long number = std::strtoll(source, &end, 10);
    const bool bad = end == source;
    if (failed != nullptr)
        *failed = bad;
    if (bad && report)
        Error_Raise("unable to convert string \"%s\" to int64", source);
    return bad ? 0 : number;
}
