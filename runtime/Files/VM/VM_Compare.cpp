// "set" (comparison, pushes an int32 0 or 1) and "conv" (converts the top slot).

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Base/Object.h"
#include "Files/VM/VM_Operands.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"

namespace {

// ---- set ----

Operand NarrowForSet(VMExec* run, const uint8_t* at, uint32_t type, int operandNumber)
{
    Operand operand;
    // A typed slot goes through the shared narrowing. What follows reads a full RValue slot, where
    // the kind stored in the value decides.
    if (type != VM_VAR) {
        constexpr NarrowTexts none = {{"", ""}, "", false};
        return VM_NarrowOperand(run, at, type, operandNumber, none, false, nullptr);
    }
    const RValue* value = reinterpret_cast<const RValue*>(at);
    // Kinds that narrow the same way for other instructions are taken here, so the switch below
    // only sees what this call declined.
    if (VM_NarrowPlainValue(value, &operand))
        return operand;
    switch (value->Kind()) {
    case VALUE_REF:
        operand.kind = Narrowed::Int;
        operand.i = value->v32;
        break;
    // Pointers, objects and arrays are compared by identity, so the bare address is enough. The
    // array mark is kept because Typed refuses to order arrays.
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_ARRAY:
        operand.kind = Narrowed::Address;
        operand.isArray = value->Kind() == VALUE_ARRAY;
        operand.address = value->ptr;
        break;
    case VALUE_UNDEFINED:
        operand.kind = Narrowed::Undefined;
        break;
    default:
        VM_RaiseError(run, "DoSet :%d: Malformed variable", operandNumber);
        break;
    }
    return operand;
}

// Bool is left out on purpose: Typed and TestTextWithNumber give it rules of its own, and counting
// it as a number would send it down the plain numeric path.
bool IsNumeric(Narrowed kind)
{
    return kind == Narrowed::Double || kind == Narrowed::Int || kind == Narrowed::Long || kind == Narrowed::Float;
}

// Widens a number or bool to double. The default branch reads d, which serves Double and Float
// alike, so a text or an address must not be passed in.
double Real(const Operand& operand)
{
    switch (operand.kind) {
    case Narrowed::Int:
    case Narrowed::Bool:
        return operand.i;
    case Narrowed::Long:
        return static_cast<double>(operand.l);
    default:
        return operand.d;
    }
}

// Meant for Int, Long and Bool, since anything but Long is read from i. Widening before the
// subtraction in Typed keeps two 32-bit operands from overflowing: -2147483648 minus 1 gives
// -2147483649.
int64_t Integer(const Operand& operand) { return operand.kind == Narrowed::Long ? operand.l : int64_t{operand.i}; }

// Decides a comparison from the sign of left minus right. Kinds 1 to 6 are <, <=, ==, !=, >= and
// >. For 3 against 5 the difference is -2, so kinds 1, 2 and 4 hold and 3, 5 and 6 do not.
bool TestExact(int kind, int64_t difference)
{
    switch (kind) {
    case 1:
        return difference < 0;
    case 2:
        return difference <= 0;
    case 3:
        return difference == 0;
    case 4:
        return difference != 0;
    case 5:
        return difference >= 0;
    case 6:
        return difference > 0;
    default:
        return false;
    }
}

// Orders by bytes, not by language rules, so "B" comes before "a". A missing string or text counts
// as empty and therefore equals "". The result is cut to -1, 0 or 1 because strcmp promises no
// more than a sign.
int CompareTexts(const Operand& left, const Operand& right)
{
    const char* l = left.s != nullptr && left.s->text != nullptr ? left.s->text : "";
    const char* r = right.s != nullptr && right.s->text != nullptr ? right.s->text : "";
    const int order = std::strcmp(l, r);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// A text against a number or a bool.
bool TestTextWithNumber(VMExec*, int kind, const Operand& text, const Operand& number, bool textIsLeft)
{
    // The four orderings ask the conversion to report a text it can't read. For == and != such a
    // text is an ordinary answer, "not equal", and stays quiet.
    const bool report = kind == 1 || kind == 2 || kind == 5 || kind == 6;
    bool failed = false;
    if (number.kind == Narrowed::Bool) {
        const int64_t flag = VM_StringToBool(VM_OperandText(text), report, &failed) ? 1 : 0;
        if (failed)
            return kind == 4;
        // The difference must stay left minus right whichever side the text is on. A text that
        // reads as true, standing left of false, gives 1 - 0 = 1, so > holds; standing right of
        // it, 0 - 1 = -1 and < holds.
        return TestExact(kind, textIsLeft ? flag - number.i : number.i - flag);
    }
    const double parsed = VM_StringToReal(VM_OperandText(text), report, &failed);
    // A failed parse settles == as false and != as true. An ordering carries on with the value the
    // parser handed back.
    if (failed && (kind == 3 || kind == 4))
        return kind == 4;
    return textIsLeft ? VM_TestReal(kind, parsed, Real(number)) : VM_TestReal(kind, Real(number), parsed);
}

// Picks the rule for a pair of narrowed operands. The tests run from the most exact to the least,
// and a pair that matches none of them counts as unequal, so the order of the cases is part of the
// result.
bool Typed(VMExec* run, int kind, const Operand& left, const Operand& right)
{
    // Arrays have identity but no order: == and != pass on to the address case, while an ordering
    // raises and yields false.
    if ((left.isArray || right.isArray) && kind != 3 && kind != 4) {
        VM_RaiseError(run, "illegal array use");
        return false;
    }
    const Narrowed l = left.kind;
    const Narrowed r = right.kind;
    const bool leftInteger = l == Narrowed::Int || l == Narrowed::Long || l == Narrowed::Bool;
    const bool rightInteger = r == Narrowed::Int || r == Narrowed::Long || r == Narrowed::Bool;
    // Integers are compared exactly, without going through double, where neighbouring 64-bit
    // values above 2^53 could look equal.
    if (leftInteger && rightInteger)
        return TestExact(kind, Integer(left) - Integer(right));
    if ((l == Narrowed::Double && r == Narrowed::Bool) || (l == Narrowed::Bool && r == Narrowed::Double))
        return TestExact(kind, Real_ToInt32(Real(left) - Real(right)));
    // At least one side is a real here, since pairs of integers have already returned. VM_TestReal
    // takes over from the exact test, and a Long is widened to double for it.
    if (IsNumeric(l) && IsNumeric(r))
        return VM_TestReal(kind, Real(left), Real(right));
    if (l == Narrowed::String && r == Narrowed::String)
        return TestExact(kind, CompareTexts(left, right));
    if (l == Narrowed::String && (IsNumeric(r) || r == Narrowed::Bool))
        return TestTextWithNumber(run, kind, left, right, true);
    if (r == Narrowed::String && (IsNumeric(l) || l == Narrowed::Bool))
        return TestTextWithNumber(run, kind, right, left, false);
    if (l == Narrowed::Address && r == Narrowed::Address) {
        // The distance between two addresses is reduced to its sign, which is what TestExact
        // needs.
        const auto difference = reinterpret_cast<intptr_t>(left.address) - reinterpret_cast<intptr_t>(right.address);
        return TestExact(kind, difference < 0 ? -1 : difference > 0 ? 1 : 0);
    }
    // Two undefined values count as equal, so ==, <= and >= hold for them.
    if (l == Narrowed::Undefined && r == Narrowed::Undefined)
        return TestExact(kind, 0);
    // Operands with nothing in common, such as a text and an address, are simply different: != is
    // true and the other kinds are false.
    return kind == 4;
}

// The messages DoSet throws when an operand turns out to be an unset variable, one for each side.
struct DynamicCompareTexts {
    const char* unsetLeft;
    const char* unsetRight;
};

// Answers kinds 7 to 15 with the JavaScript rules: 7 <, 8 >, 9 <=, 10 >=, 11 in, 12 ==, 13 !=, 14
// ===, and the default is !==. The relational four are built on JS_LessThan alone, by swapping the
// operands, negating the outcome, or both.
bool Dynamic(int kind, const RValue& left, const RValue& right)
{
    RValue outcome;
    switch (kind) {
    case 7:
    case 10:
        JS_LessThan(&outcome, &left, &right, true);
        break;
    case 8:
    case 9:
        // left > right is asked as right < left, and left <= right is its negation. The false flag
        // tells JS_LessThan that its operands are swapped, so the left side is still converted
        // first.
        JS_LessThan(&outcome, &right, &left, false);
        break;
    case 11: {
        if (right.Kind() != VALUE_OBJECT || right.pObj == nullptr) {
            Error_Raise("right-hand side of in operator must be an object");
            return false;
        }
        RValue name;
        if (JS_ToString(&name, &left) != JS_STATUS_DONE || name.Kind() != VALUE_STRING) {
            Error_Raise("could not convert left-hand side of in operator to a string");
            return false;
        }
        // Walks from the object up its prototype chain. A member that exists but is unset counts
        // as absent, and the search goes on in the next prototype.
        for (WZObjectBase* object = right.pObj; object != nullptr; object = object->prototype) {
            const RValue* member = object->FindMember(RValue::GetText(&name));
            if (member != nullptr && member->Kind() != VALUE_UNSET)
                return true;
        }
        return false;
    }
    case 12:
    case 13:
        JS_Equals(&outcome, &left, &right);
        // Comparing the truth with (kind == 12) returns it as it is for == and inverted for !=.
        return (outcome.Kind() == VALUE_REAL && outcome.val != 0) == (kind == 12);
    default:
        return JS_StrictEquals(&left, &right) == (kind == 14);
    }
    const bool less = outcome.Kind() == VALUE_REAL && outcome.val != 0;
    // An undefined outcome means the operands have no order, as with NaN. This has to come before
    // the negation below, or NaN >= 1 would turn out true.
    if (outcome.Kind() == VALUE_UNDEFINED)
        return false;
    return kind == 7 || kind == 8 ? less : !less;
}

DynamicCompareTexts TextsOf(int kind)
{
    // Kinds are grouped by ascending upper bound, so these tests depend on their order.
    if (kind <= 10)
        return {"could not find lhs variable on assignment", "could not find lhs variable on assignment"};
    if (kind == 11)
        return {"could not find variable before 'in'", "could not find variable after 'in'"};
    if (kind <= 13)
        return {"could not find variable before comparison", "could not find variable after comparison"};
    return {"could not find variable before '==='/'!=='", "could not find variable after '==='/'!=='"};
}

}  // namespace

uint8_t* DoSet(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    const int kind = static_cast<int>(VM_Mode(word));
    const uint32_t rightType = VM_FirstType(word);
    const uint32_t leftType = VM_SecondType(word);
    // The right operand was pushed last and lies at sp, with the left one above it. With an int on
    // the right (4 bytes) and a variable on the left (16 bytes), the left starts at sp + 4.
    uint8_t* leftAt = sp + VM_SlotSize(rightType);
    bool truth = false;
    // Kinds from 7 up work on whole values with JavaScript semantics; the lower ones work on
    // narrowed operands.
    if (kind >= 7) {
        RValue left;
        RValue right;
        VM_ReadValue(&right, sp, rightType);
        VM_ReadValue(&left, leftAt, leftType);
        const DynamicCompareTexts texts = TextsOf(kind);
        // The left side is checked first, so it is the one named when both are unset. On this way
        // out both operands stay on the stack.
        if (left.Kind() == VALUE_UNSET) {
            ReferenceError_Throw(texts.unsetLeft);
            return sp;
        }
        if (right.Kind() == VALUE_UNSET) {
            ReferenceError_Throw(texts.unsetRight);
            return sp;
        }
        truth = Dynamic(kind, left, right);
    } else {
        const Operand right = NarrowForSet(run, sp, rightType, 1);
        const Operand left = NarrowForSet(run, leftAt, leftType, 2);
        truth = Typed(run, kind, left, right);
    }
    // The slots are released after the comparison because a narrowed text still refers to the
    // string held in its slot. In the 4 and 16 byte example, after becomes sp + 20 and the result
    // lands at sp + 16.
    uint8_t* after = leftAt + VM_ReleaseSlot(leftAt, leftType);
    VM_ReleaseSlot(sp, rightType);
    after -= 4;
    VM_Write<int32_t>(after, truth ? 1 : 0);
    return after;
}

// ---- conv ----

namespace {

// The new string's reference passes to the result, and WriteConverted stores it in the target slot
// without adding another.
void WriteText(OperatorResult& result, const char* text)
{
    result.kind = Narrowed::String;
    result.s = new RefCountedString(text);
}

// Converts a narrowed source to the target type.
bool Convert(VMExec* run, const Operand& source, uint32_t target, OperatorResult& result)
{
    char text[64];
    switch (source.kind) {
    case Narrowed::Double:
    case Narrowed::Float:
    case Narrowed::Int:
    case Narrowed::Long:
    case Narrowed::Bool: {
        const bool isBool = source.kind == Narrowed::Bool;
        const bool isInteger = source.kind == Narrowed::Int || source.kind == Narrowed::Long || isBool;
        const double real = isBool ? (source.i != 0 ? 1.0 : 0.0) : Real(source);
        // Integer sources stay in 64 bits, so Long to Long never passes through double. Both forms
        // are prepared here and each target below takes the one it needs.
        const int64_t integer = isBool ? (source.i != 0 ? 1 : 0) : isInteger ? Integer(source) : Real_ToInt64(real);
        switch (target) {
        case VM_DOUBLE:
            result.kind = Narrowed::Double;
            result.d = real;
            return true;
        case VM_FLOAT:
            result.kind = Narrowed::Float;
            result.d = static_cast<float>(real);
            return true;
        case VM_INT:
            result.kind = Narrowed::Int;
            // An integer keeps its low 32 bits, so 4294967297 becomes 1.
            result.i = isInteger ? static_cast<int32_t>(integer) : Real_ToInt32(real);
            return true;
        case VM_LONG:
            result.kind = Narrowed::Long;
            result.l = integer;
            return true;
        case VM_BOOL:
            result.kind = Narrowed::Bool;
            // Truth differs by source: an integer must be above 0, so -1 is false, and a real must
            // be above 0.5, so 0.5 is false and 0.6 true.
            result.i = isBool ? (source.i != 0) : isInteger ? integer > 0 : real > 0.5;
            return true;
        case VM_VAR:
            // A variable keeps Long and Bool as they are, while Int and Float become a real like
            // Double.
            if (source.kind == Narrowed::Long) {
                result.kind = Narrowed::Long;
                result.l = source.l;
            } else if (isBool) {
                result.kind = Narrowed::Bool;
                result.i = source.i != 0;
            } else {
                result.kind = Narrowed::Double;
                result.d = real;
            }
            return true;
        case VM_STRING:
            // Reals are written with "%g", which keeps six significant digits: 1234567.0 becomes
            // "1.23457e+06". Int and Long are written in full.
            if (isBool)
                WriteText(result, source.i != 0 ? "true" : "false");
            else if (source.kind == Narrowed::Int)
                std::snprintf(text, sizeof text, "%d", source.i), WriteText(result, text);
            else if (source.kind == Narrowed::Long)
                std::snprintf(text, sizeof text, "%lld", static_cast<long long>(source.l)), WriteText(result, text);
            else
                std::snprintf(text, sizeof text, "%g", real), WriteText(result, text);
            return true;
        default:
            return false;
        }
    }
    case Narrowed::String: {
        const char* sourceText = VM_OperandText(source);
        switch (target) {
        case VM_DOUBLE:
        case VM_FLOAT:
            result.kind = target == VM_DOUBLE ? Narrowed::Double : Narrowed::Float;
            result.d = VM_StringToReal(sourceText, true, nullptr);
            if (target == VM_FLOAT)
                result.d = static_cast<float>(result.d);
            return true;
        case VM_INT:
            result.kind = Narrowed::Int;
            // The text is parsed as 64 bits and cut to the low 32, the same wrap an integer source
            // gets.
            result.i = static_cast<int32_t>(static_cast<uint32_t>(VM_StringToInt64(sourceText, true, nullptr)));
            return true;
        case VM_LONG:
            result.kind = Narrowed::Long;
            result.l = VM_StringToInt64(sourceText, true, nullptr);
            return true;
        case VM_BOOL:
            result.kind = Narrowed::Bool;
            result.i = VM_StringToBool(sourceText, true, nullptr) ? 1 : 0;
            return true;
        case VM_VAR:
        case VM_STRING:
            result.kind = Narrowed::String;
            result.s = const_cast<RefCountedString*>(source.s);
            // The string is shared, not copied. The extra reference is needed because
            // WriteConverted releases the source slot before it stores this pointer.
            if (result.s != nullptr)
                result.s->AddRef();
            return true;
        default:
            return false;
        }
    }
    default:
        (void)run;
        return false;
    }
}

Operand NarrowForConv(VMExec* run, const uint8_t* at, uint32_t type, uint32_t target, bool* unset)
{
    constexpr NarrowTexts texts = {{"DoConv :1: ", "DoConv :1: "}, "Malformed variable", false};
    if (type != VM_VAR)
        return VM_NarrowOperand(run, at, type, 1, texts, false, nullptr);
    const RValue* value = reinterpret_cast<const RValue*>(at);
    Operand operand;
    if (VM_NarrowPlainValue(value, &operand))
        return operand;
    switch (value->Kind()) {
    case VALUE_PTR:
    case VALUE_OBJECT:
        operand.kind = Narrowed::Long;
        operand.l = value->v64;
        break;
    case VALUE_REF:
        operand.kind = Narrowed::Int;
        operand.i = value->v32;
        break;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        // Undefined and null have a bool reading, taken from the payload, but no other target
        // accepts them.
        if (target == VM_BOOL) {
            operand.kind = Narrowed::Bool;
            operand.i = value->v32 != 0;
        } else {
            VM_RaiseError(run, "DoConv :1: illegal undefined/null use");
        }
        break;
    case VALUE_ARRAY:
        VM_RaiseError(run, "DoConv :1: illegal array use");
        break;
    // Flagged separately from the other errors so that DoConv returns with the operand still in
    // place.
    case VALUE_UNSET:
        *unset = true;
        VM_RaiseError(run, "DoConv :1: Could not find variable");
        break;
    default:
        VM_RaiseError(run, "DoConv :1: Malformed variable");
        break;
    }
    return operand;
}

uint8_t* WriteConverted(uint8_t* sp, uint32_t sourceType, uint32_t target, OperatorResult& result)
{
    // The source is released first, then the target is laid out to end where the source ended. For
    // an int turned into a variable, after is sp + 4 and the new slot starts at sp - 12.
    uint8_t* after = sp + VM_ReleaseSlot(sp, sourceType);
    if (target == VM_VAR) {
        uint8_t* slot = after - 16;
        RValue* value = VM_ValueAt(slot);
        // The whole payload and the flags are cleared first, since the slot covers old stack bytes
        // and the undefined case below writes nothing but a kind.
        value->flags = 0;
        value->v64 = 0;
        switch (result.kind) {
        case Narrowed::Long:
            value->v64 = result.l;
            value->kind = VALUE_INT64;
            break;
        case Narrowed::String:
            value->pRefString = result.s;
            value->kind = VALUE_STRING;
            break;
        case Narrowed::Bool:
            value->val = result.i != 0 ? 1.0 : 0.0;
            value->kind = VALUE_BOOL;
            break;
        // No conversion took place, so the variable becomes undefined.
        case Narrowed::None:
            value->kind = VALUE_UNDEFINED;
            break;
        default:
            value->val = result.d;
            value->kind = VALUE_REAL;
            break;
        }
        return slot;
    }
    const int32_t size = VM_SlotSize(target);
    uint8_t* slot = after - size;
    switch (target) {
    case VM_DOUBLE:
        VM_Write(slot, result.d);
        break;
    case VM_FLOAT:
        VM_Write(slot, static_cast<float>(result.d));
        break;
    case VM_INT:
    case VM_BOOL:
        VM_Write(slot, result.i);
        break;
    case VM_LONG:
        VM_Write(slot, result.l);
        break;
    case VM_STRING:
        VM_Write(slot, result.s);
        break;
    default:
        break;
    }
    return slot;
}

}  // namespace

uint8_t* DoConv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    const uint32_t sourceType = VM_FirstType(word);
    const uint32_t target = VM_SecondType(word);
    // Either of these bits selects a JavaScript conversion: 0x100 to a boolean, otherwise to a
    // number. The boolean wins if both are set, and the target type is not consulted.
    if ((word & 0x300) != 0) {
        RValue operand;
        VM_ReadValue(&operand, sp, sourceType);
        if (operand.Kind() == VALUE_UNSET) {
            ReferenceError_Throw("could not find lhs variable on conv");
            return sp;
        }
        // The slot is given up before the conversion, which reads operand from here on.
        uint8_t* after = sp + VM_ReleaseSlot(sp, sourceType);
        if ((word & 0x100) != 0) {
            after -= 4;
            VM_Write<int32_t>(after, JS_ToBoolean(&operand) ? 1 : 0);
            return after;
        }
        RValue number;
        const bool converted = JS_ToNumber(&number, &operand, false) == JS_STATUS_DONE && number.Kind() == VALUE_REAL;
        if (!converted)
            Error_Raise("DoConv - could not convert expr to a number");
        after -= 16;
        // A failed conversion still pushes a slot of the expected size, holding undefined, so the
        // stack keeps its shape.
        VM_InitValue(after, converted ? number.val : 0.0, converted ? VALUE_REAL : VALUE_UNDEFINED);
        return after;
    }
    bool unset = false;
    const Operand source = NarrowForConv(run, sp, sourceType, target, &unset);
    if (unset)
        return sp;
    OperatorResult result;
    // A source without a kind had no value to convert, so Convert is skipped and no second error
    // is raised for it.
    if (source.kind != Narrowed::None && !Convert(run, source, target, result))
        VM_RaiseError(run, "DoConv :: Execution Error");
    return WriteConverted(sp, sourceType, target, result);
}

// Shortcut for the int to variable case. The int is read before anything is written because the
// 16-byte value overlaps its 4 bytes, and an int owns nothing that would need releasing.
uint8_t* DoConvIntToVar(uint32_t, uint8_t* sp, const uint8_t*, VMExec*)
{
    const int32_t number = VM_Read<int32_t>(sp);
    sp -= 12;
    VM_InitValue(sp, number, VALUE_REAL);
    return sp;
}
