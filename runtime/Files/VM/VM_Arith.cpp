// The binary operator instructions: one frame (narrow, pick the pair, compute, write the result slot
// from the declared pair) and a small record per member.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/VM/VM_Operands.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"

namespace {

// Executes the binary operator instructions. Each entry point at the end passes its constant
// Member record to Binary, which picks one of two paths by the instruction word's mode. Typed
// narrows both stack operands, offers them to the member's special handler, and otherwise runs the
// function for the numeric pair. Dynamic converts the operands to numbers, or to joined text for
// an add, and computes on doubles or int32. Both paths hand their OperatorResult to
// VM_WriteBinaryResult, whose return value is the new stack pointer. The records are constant, so
// no state is carried between instructions.
enum class Pair { Double, Int, Long, Other };

// Bool is left out on purpose: a bool operand has to be taken by a member's special handler, or
// the pair ends as Pair::Other and raises the execution error.
bool IsNumber(Narrowed kind) { return kind == Narrowed::Double || kind == Narrowed::Int || kind == Narrowed::Long; }

// The wider kind wins, in the order double, long, int. An int with a long is computed as long, and
// a long with a double as double.
Pair NumericPair(const Operand& left, const Operand& right)
{
    if (!IsNumber(left.kind) || !IsNumber(right.kind))
        return Pair::Other;
    if (left.kind == Narrowed::Double || right.kind == Narrowed::Double)
        return Pair::Double;
    if (left.kind == Narrowed::Long || right.kind == Narrowed::Long)
        return Pair::Long;
    return Pair::Int;
}

double AsDouble(const Operand& operand)
{
    switch (operand.kind) {
    case Narrowed::Int:
    case Narrowed::Bool:
        return operand.i;
    case Narrowed::Long:
        // A double holds integers exactly only up to 2^53, so a larger long can lose its low
        // digits when paired with a double.
        return static_cast<double>(operand.l);
    default:
        return operand.d;
    }
}

// Needs an int or a long. NumericPair sends a pair with a double elsewhere, so the double field is
// never the one wanted here.
int64_t AsLong(const Operand& operand) { return operand.kind == Narrowed::Long ? operand.l : int64_t{operand.i}; }

// Keeps the low 32 bits, going through unsigned types: 2147483648 becomes -2147483648. Callers
// compute in 64 bits first, so the sum or product itself can't overflow.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
int64_t Wrap64(uint64_t value) { return static_cast<int64_t>(value); }

// The kind says which field of the result counts, so these setters write the two together.
void SetDouble(OperatorResult& result, double value)
{
    result.kind = Narrowed::Double;
    result.d = value;
}
void SetInt(OperatorResult& result, int32_t value)
{
    result.kind = Narrowed::Int;
    result.i = value;
}
void SetLong(OperatorResult& result, int64_t value)
{
    result.kind = Narrowed::Long;
    result.l = value;
}

// ---- Members ----

// Texts of the dynamic modes: the unset operands (null: not tested) and the failed conversions.
struct DynamicTexts {
    const char* unsetLeft;
    const char* unsetRight;
    // Dynamic formats the conversion texts into 160-byte buffers, with a possible suffix, so a
    // longer text would be cut.
    const char* convertLeft;
    const char* convertRight;
};

// One operator's record, filled by position in the constants below, so adding or moving a field
// means changing each of them. The real, int32, int64 and special pointers must be set, because
// Typed calls them without a null check. The two dynamic pointers may be null; with both null,
// every mode runs as typed.
struct Member {
    NarrowTexts narrow;
    // False for ADD and MUL, whose special handlers deal with string operands themselves.
    bool parseStrings;
    const char* stringText;       // a string operand that does not parse
    // Used when the right operand's declared type is VM_VAR; if null, stringText serves for that
    // case too.
    const char* rightStringText;  // the same for a right string value
    const char* executionError;
    DynamicTexts dynamic;
    // Typed mode: the numeric pairs (false: a zero divisor, reported).
    void (*real)(VMExec* run, double left, double right, OperatorResult& result);
    void (*int32)(VMExec* run, int32_t left, int32_t right, OperatorResult& result);
    void (*int64)(VMExec* run, int64_t left, int64_t right, OperatorResult& result);
    // Typed mode: the member's own pairs; true when it took the pair.
    bool (*special)(VMExec* run, uint32_t word, const Operand& left, const Operand& right, OperatorResult& result);
    // Dynamic modes: the operation on two numbers, or on two int32 (bitwise members).
    double (*dynamicReal)(double left, double right);
    // The instruction word is passed along because DynamicShr reads its shift variant from it.
    int32_t (*dynamicInt)(uint32_t word, int32_t left, int32_t right);
};

// For members without pairs of their own: every pair goes on to the numeric functions or to the
// execution error.
bool NoSpecial(VMExec*, uint32_t, const Operand&, const Operand&, OperatorResult&) { return false; }

// ---- DoAdd ----
bool AddSpecial(VMExec* run, uint32_t, const Operand& left, const Operand& right, OperatorResult& result)
{
    // Only a right-hand string is handled. A string on the left with a number on the right falls
    // through to Pair::Other and raises the execution error, so operand order matters in typed
    // mode.
    if (right.kind != Narrowed::String)
        return false;
    if (left.kind == Narrowed::Int || left.kind == Narrowed::Long) {
        bool failed = false;
        // The parsed number takes the left operand's width and wraps there: int 2147483647 plus
        // "1" gives -2147483648. The failed flag is not read, so whatever number the parse returns
        // is added.
        const int64_t number = VM_StringToInt64(VM_OperandText(right), true, &failed);
        if (left.kind == Narrowed::Int)
            SetInt(result, Wrap32(int64_t{left.i} + Wrap32(number)));
        else
            SetLong(result, Wrap64(static_cast<uint64_t>(left.l) + static_cast<uint64_t>(number)));
        return true;
    }
    if (left.kind == Narrowed::Double) {
        SetDouble(result, left.d + VM_StringToReal(VM_OperandText(right), true, nullptr));
        return true;
    }
    if (left.kind == Narrowed::String) {
        const std::string_view pieces[2] = {VM_OperandText(left), VM_OperandText(right)};
        RValue joined;
        String_SetJoined(&joined, pieces, 2);
        result.kind = Narrowed::String;
        result.s = joined.pRefString;
        // The string reference now belongs to the result. Marking joined as unset keeps its end of
        // scope from releasing the string that result.s still points to.
        joined.kind = VALUE_UNSET;
        return true;
    }
    (void)run;
    return false;
}

// ---- DoMul: a string repeated ----
bool MulSpecial(VMExec*, uint32_t word, const Operand& left, const Operand& right, OperatorResult& result)
{
    // Repetition needs at least one operand declared as VM_VAR and the string on the right: 3
    // times "ab" gives "ababab". Other combinations with a string are refused here and end in the
    // execution error.
    const bool valueInvolved = VM_FirstType(word) == VM_VAR || VM_SecondType(word) == VM_VAR;
    if (right.kind != Narrowed::String || !valueInvolved
        || (left.kind != Narrowed::Double && left.kind != Narrowed::Int))
        return false;
    const int32_t times = left.kind == Narrowed::Int ? left.i : Real_ToInt32(left.d);
    const char* text = VM_OperandText(right);
    const size_t length = std::strlen(text);
    // Zero and negative counts become 0, which gives an empty string and keeps a negative count
    // from turning into a huge size.
    const size_t count = times > 0 ? static_cast<size_t>(times) : 0;
    // One extra byte holds the terminator, so the block is valid even with a count of 0.
    auto* block = static_cast<char*>(Mem_Alloc(length * count + 1));
    for (size_t i = 0; i < count; ++i)
        std::memcpy(block + i * length, text, length);
    block[length * count] = '\0';
    result.value.kind = VALUE_UNSET;
    // The block is freed right after this call, so the result must not go on pointing into it.
    RValue::SetString(&result.value, block);
    Mem_Free(block);
    result.isValue = true;
    return true;
}

// ---- Bitwise members: bools ----
template <int Operation>  // 0 and, 1 or, 2 xor
bool BitwiseSpecial(VMExec* run, uint32_t, const Operand& left, const Operand& right, OperatorResult& result)
{
    const bool leftBool = left.kind == Narrowed::Bool;
    const bool rightBool = right.kind == Narrowed::Bool;
    // Two bools stay a bool. A bool with a double is handled further down, while a bool with an
    // int or long is refused and ends in the execution error.
    if (leftBool && rightBool) {
        const bool l = left.i != 0;
        const bool r = right.i != 0;
        result.kind = Narrowed::Bool;
        result.i = Operation == 0 ? (l && r) : Operation == 1 ? (l || r) : (l != r);
        return true;
    }
    const bool mixed = (leftBool && right.kind == Narrowed::Double) || (rightBool && left.kind == Narrowed::Double);
    if (!mixed)
        return false;
    if constexpr (Operation == 2) {
        (void)result;
        // Returning true marks the pair as taken, so Typed doesn't go on to raise the member's
        // general error as well.
        VM_RaiseError(run, "DoXor :: Execution Error");
        return true;
    } else {
        const Operand& flag = leftBool ? left : right;
        const Operand& number = leftBool ? right : left;
        // The bool acts as the integer 0 or 1 against the number's int64 form, and the result is a
        // double: true with 6.0 gives 0 for "and", 7 for "or".
        const int64_t bit = Operation == 0 ? int64_t{flag.i} : int64_t{flag.i == 1 ? 1 : 0};
        const int64_t other = Real_ToInt64(number.d);
        SetDouble(result, static_cast<double>(Operation == 0 ? (bit & other) : (bit | other)));
        return true;
    }
}

// ---- Shifts ----
bool ShlSpecial(VMExec*, uint32_t, const Operand& left, const Operand& right, OperatorResult& result)
{
    // An int shifted by a double count stays a 32-bit shift, though the result is a double. Left
    // to NumericPair it would run as a 64-bit shift: 1 shifted by 33.0 gives 2 here, but would
    // give 8589934592 there.
    if (left.kind != Narrowed::Int || right.kind != Narrowed::Double)
        return false;
    const auto count = static_cast<uint32_t>(Real_ToInt64(right.d)) & 31;
    SetDouble(result, static_cast<int32_t>(static_cast<uint32_t>(left.i) << count));
    return true;
}

// MUL doesn't use this helper because its malformed-operand text and its last flag both differ.
constexpr NarrowTexts Texts(const char* first, const char* second)
{
    return {{first, second}, "Malformed variable", false};
}

int32_t DynamicAnd(uint32_t, int32_t l, int32_t r) { return l & r; }
int32_t DynamicOr(uint32_t, int32_t l, int32_t r) { return l | r; }
int32_t DynamicXor(uint32_t, int32_t l, int32_t r) { return l ^ r; }
// The shift is done unsigned so that bits moving into the sign position are well defined. Only the
// low five bits of the count matter: 33 shifts by 1, and -1 shifts by 31.
int32_t DynamicShl(uint32_t, int32_t l, int32_t r)
{
    return static_cast<int32_t>(static_cast<uint32_t>(l) << (static_cast<uint32_t>(r) & 31));
}
int32_t DynamicShr(uint32_t word, int32_t l, int32_t r)
{
    const uint32_t count = static_cast<uint32_t>(r) & 31;
    // Bit 0x8000 of the word selects the shift that fills with zeros: -8 by 1 gives 2147483644.
    // Without it the sign is kept and the result is -4.
    if ((word & 0x8000) != 0)
        return static_cast<int32_t>(static_cast<uint32_t>(l) >> count);
    return l >> count;
}

// Returns void so the numeric functions can report and leave in one return statement, with the
// result untouched.
void ZeroDivisor(VMExec* run, const char* member) { VM_RaiseError(run, "%s :: Divide by zero", member); }

// Int sums are formed in 64 bits and then wrapped, so 2147483647 + 1 gives -2147483648. In the
// dynamic modes the sum is always a double or a joined string.
const Member ADD = {Texts("DoAdd :1: ", "DoAdd :2: "), false, nullptr, nullptr, "DoAdd :: Execution Error",
    {"could not find variable before '+' operator", "could not find variable after '+' operator",
        "Could not convert left-hand-side of add operator to a number",
        "Could not convert right-hand-side of add operator to a number"},
    [](VMExec*, double l, double r, OperatorResult& o) { SetDouble(o, l + r); },
    [](VMExec*, int32_t l, int32_t r, OperatorResult& o) { SetInt(o, Wrap32(int64_t{l} + r)); },
    [](VMExec*, int64_t l, int64_t r, OperatorResult& o) {
        // Unsigned addition wraps by definition, whereas signed overflow would be undefined.
        SetLong(o, Wrap64(static_cast<uint64_t>(l) + static_cast<uint64_t>(r)));
    },
    AddSpecial, [](double l, double r) { return l + r; }, nullptr};

const Member SUB = {Texts("DoSub :1: ", "DoSub :2: "), true,
    "DoSub :: Execution Engine - Cannot operate on string type", nullptr, "DoSub:: Execution Error",
    {"could not find variable before '-'", "could not find variable after '-'",
        "Could not convert left-hand-side of subtraction operator to a number",
        "Could not convert right-hand-side of subtraction operator to a number"},
    [](VMExec*, double l, double r, OperatorResult& o) { SetDouble(o, l - r); },
    [](VMExec*, int32_t l, int32_t r, OperatorResult& o) { SetInt(o, Wrap32(int64_t{l} - r)); },
    [](VMExec*, int64_t l, int64_t r, OperatorResult& o) {
        SetLong(o, Wrap64(static_cast<uint64_t>(l) - static_cast<uint64_t>(r)));
    },
    NoSpecial, [](double l, double r) { return l - r; }, nullptr};

// The right operand has no unset text, so in dynamic mode an unset right value isn't tested for
// and goes straight to number conversion.
const Member MUL = {{{"", ""}, "Variable is malformed", true}, false, nullptr, nullptr, "DoMul :: Execution Error",
    {"could not find lhs variable on multiply", nullptr, "Could not convert left-hand-side of '*' operator to a number",
        "Could not convert right-hand-side of '*' operator to a number"},
    [](VMExec*, double l, double r, OperatorResult& o) { SetDouble(o, l * r); },
    [](VMExec*, int32_t l, int32_t r, OperatorResult& o) { SetInt(o, Wrap32(int64_t{l} * r)); },
    [](VMExec*, int64_t l, int64_t r, OperatorResult& o) {
        // The low 64 bits of a product are the same for signed and unsigned factors, so this gives
        // the wrapped signed product without signed overflow.
        SetLong(o, Wrap64(static_cast<uint64_t>(l) * static_cast<uint64_t>(r)));
    },
    MulSpecial, [](double l, double r) { return l * r; }, nullptr};

const Member DIV
    = {Texts("DoDiv :1: ", "DoDiv :2: "), true, "DoDiv :: Execution Engine - Cannot operate on string type",
        "DoDiv :1: Execution Engine - Cannot operate on string type", "DoDiv :: Execution Error",
        {"could not find lhs variable on div", nullptr, "Could not convert left-hand-side of '/' operator to a number",
            "Could not convert right-hand-side of '/' operator to a number"},
        [](VMExec*, double l, double r, OperatorResult& o) { SetDouble(o, l / r); },
        [](VMExec* run, int32_t l, int32_t r, OperatorResult& o) {
            if (r == 0)
                return ZeroDivisor(run, "DoDiv");
            // The lowest int32 divided by -1 doesn't fit and is undefined in C++, so -1 is handled
            // as a negation in 64 bits that wraps back to the same lowest value.
            SetInt(o, r == -1 ? Wrap32(-int64_t{l}) : l / r);
        },
        [](VMExec* run, int64_t l, int64_t r, OperatorResult& o) {
            if (r == 0)
                return ZeroDivisor(run, "DoDiv");
            SetLong(o, r == -1 ? Wrap64(0 - static_cast<uint64_t>(l)) : l / r);
        },
        NoSpecial, [](double l, double r) { return l / r; }, nullptr};

// Yields the quotient cut toward zero, not the remainder: 7 and 2 give 3, -7 and 2 give -3. Both
// dynamic functions are null, so Binary always runs it as typed and the empty dynamic texts are
// never read.
const Member REM
    = {Texts("DoRem :1: ", "DoRem :2: "), true, "DoRem :: Execution Engine - Cannot operate on string type",
        "DoRem :1: Execution Engine - Cannot operate on string type", "DoRem :: Execution Error", {},
        [](VMExec* run, double l, double r, OperatorResult& o) {
            const int64_t divisor = Real_ToInt64(r);
            // A real divisor that becomes zero in either conversion is reported, so the integer
            // division below can't meet a zero.
            if (Real_ToInt32(std::fabs(r)) == 0 || divisor == 0)
                return ZeroDivisor(run, "DoRem");
            const int64_t dividend = Real_ToInt64(l);
            // Doubles are divided as int64 and the quotient is stored as a double again. The
            // branch for -1 avoids the overflow of the lowest int64 divided by -1.
            SetDouble(o,
                static_cast<double>(divisor == -1 ? Wrap64(0 - static_cast<uint64_t>(dividend)) : dividend / divisor));
        },
        [](VMExec* run, int32_t l, int32_t r, OperatorResult& o) {
            if (r == 0)
                return ZeroDivisor(run, "DoRem");
            SetInt(o, r == -1 ? Wrap32(-int64_t{l}) : l / r);
        },
        [](VMExec* run, int64_t l, int64_t r, OperatorResult& o) {
            if (r == 0)
                return ZeroDivisor(run, "DoRem");
            SetLong(o, r == -1 ? Wrap64(0 - static_cast<uint64_t>(l)) : l / r);
        },
        NoSpecial, nullptr, nullptr};

// The result takes the sign of the left operand: -7 and 3 give -1, for integers as for doubles.
// Dynamic mode has no zero test, and there a zero divisor makes fmod return NaN.
const Member MOD = {Texts("DoMod :1: ", "DoMod :2: "), true,
    "DoMod :: Execution Engine - Cannot operate on string type", nullptr, "DoMod :: Execution Error",
    {"could not find lhs variable on mod", nullptr, "Could not convert left-hand-side of '%' operator to a number",
        "Could not convert right-hand-side of '%' operator to a number"},
    [](VMExec* run, double l, double r, OperatorResult& o) {
        // Real divisors closer to zero than 1e-10 count as zero, so 5e-11 is reported too.
        if (std::fabs(r) < 1e-10)
            return ZeroDivisor(run, "DoMod");
        SetDouble(o, std::fmod(l, r));
    },
    [](VMExec* run, int32_t l, int32_t r, OperatorResult& o) {
        if (r == 0)
            return ZeroDivisor(run, "DoMod");
        // The remainder by -1 is 0 for every value; answering it directly avoids the undefined
        // case of the lowest int32 with -1.
        SetInt(o, r == -1 ? 0 : l % r);
    },
    [](VMExec* run, int64_t l, int64_t r, OperatorResult& o) {
        if (r == 0)
            return ZeroDivisor(run, "DoMod");
        SetLong(o, r == -1 ? 0 : l % r);
    },
    NoSpecial, [](double l, double r) { return std::fmod(l, r); }, nullptr};

// Builds a record from the operator's name, symbol and token, so the three members differ only in
// these and in their handlers. Doubles are combined as int64 and stored as doubles again: 6.0 &
// 3.0 gives 2.0. With dynamicReal null and dynamicInt set, every mode but 0 works on int32.
#define VM_BITWISE_MEMBER(NAME, Name, SYMBOL, OP, SPECIAL, DYNAMIC)                                                    \
    const Member NAME = {Texts("Do" #Name " :1: ", "Do" #Name " :2: "), true,                                          \
        "Do" #Name " :: Execution Engine - Cannot operate on string type", nullptr, "Do" #Name " :: Execution Error",  \
        {"could not find variable before '" SYMBOL "'", "could not find variable after '" SYMBOL "'",                  \
            "Do" #Name " - could not convert lhs expr to a number",                                                    \
            "Do" #Name " - could not convert rhs expr to a number"},                                                   \
        [](VMExec*, double l, double r, OperatorResult& o) {                                                           \
            SetDouble(o, static_cast<double>(Real_ToInt64(l) OP Real_ToInt64(r)));                                     \
        },                                                                                                             \
        [](VMExec*, int32_t l, int32_t r, OperatorResult& o) { SetInt(o, l OP r); },                                   \
        [](VMExec*, int64_t l, int64_t r, OperatorResult& o) { SetLong(o, l OP r); }, SPECIAL, nullptr, DYNAMIC};
// The template number has to match the operator token: 0 for and, 1 for or, 2 for xor.
VM_BITWISE_MEMBER(AND, And, "&", &, BitwiseSpecial<0>, DynamicAnd)
VM_BITWISE_MEMBER(OR, Or, "|", |, BitwiseSpecial<1>, DynamicOr)
VM_BITWISE_MEMBER(XOR, Xor, "^", ^, BitwiseSpecial<2>, DynamicXor)
#undef VM_BITWISE_MEMBER

int64_t Shifted64Count(int64_t count) { return count & 63; }

const Member SHL = {{{"DoShl :: ", "DoShl :2: "}, "Malformed variable", false}, true,
    "DoShl :: Execution Engine - Cannot operate on string type", nullptr, "DoShl :: Execution Error",
    {"could not find variable before '<<'", "could not find variable after '<<'",
        "DoShl - could not convert lhs expr to a number", "DoShl - could not convert rhs expr to a number"},
    [](VMExec*, double l, double r, OperatorResult& o) {
        // Real operands shift as 64-bit integers with the count cut to 0 to 63. An int on the left
        // with a double count never gets here, since ShlSpecial takes it first.
        SetDouble(
            o, static_cast<double>(Wrap64(static_cast<uint64_t>(Real_ToInt64(l)) << Shifted64Count(Real_ToInt64(r)))));
    },
    [](VMExec*, int32_t l, int32_t r, OperatorResult& o) {
        // The count is cut to five bits, so shifting by 32 leaves the value as it was.
        SetInt(o, static_cast<int32_t>(static_cast<uint32_t>(l) << (static_cast<uint32_t>(r) & 31)));
    },
    [](VMExec*, int64_t l, int64_t r, OperatorResult& o) {
        SetLong(o, Wrap64(static_cast<uint64_t>(l) << Shifted64Count(r)));
    },
    ShlSpecial, nullptr, DynamicShl};

// These functions keep the sign, so -8 shifted by 1 gives -4. The variant chosen by bit 0x8000 is
// finished in Typed, after the function has run.
const Member SHR = {Texts("DoShr :1: ", "DoShr :2: "), true,
    "DoShr :: Execution Engine - Cannot operate on string type", nullptr, "DoShr :: Execution Error",
    {"could not find variable before '>>'", "could not find variable after '>>'",
        "DoShr - could not convert lhs expr to a number", "DoShr - could not convert rhs expr to a number"},
    [](VMExec*, double l, double r, OperatorResult& o) {
        SetDouble(o, static_cast<double>(Real_ToInt64(l) >> Shifted64Count(Real_ToInt64(r))));
    },
    [](VMExec*, int32_t l, int32_t r, OperatorResult& o) { SetInt(o, l >> (static_cast<uint32_t>(r) & 31)); },
    [](VMExec*, int64_t l, int64_t r, OperatorResult& o) { SetLong(o, l >> Shifted64Count(r)); }, NoSpecial, nullptr,
    DynamicShr};

// An int64 shifted by an int32 count uses the count's low 8 bits first.
int32_t ShiftCount(const Operand& value, const Operand& count)
{
    // An int count of 300 becomes 44 here, and the six-bit mask of the 64-bit shift then leaves it
    // at 44.
    return value.kind == Narrowed::Long && count.kind == Narrowed::Int ? (count.i & 0xFF) : count.i;
}

// ---- The frame ----

uint8_t* Typed(const Member& member, uint32_t word, uint8_t* sp, VMExec* run)
{
    const uint32_t rightType = VM_FirstType(word);
    // The right operand lies at sp and the left one behind it, at a distance that depends on the
    // right operand's declared type.
    const uint8_t* leftAt = sp + VM_SlotSize(rightType);
    const bool rightIsValue = rightType == VM_VAR;
    Operand right = VM_NarrowOperand(run, sp, rightType, 1, member.narrow, member.parseStrings,
        rightIsValue && member.rightStringText != nullptr ? member.rightStringText : member.stringText);
    Operand left
        = VM_NarrowOperand(run, leftAt, VM_SecondType(word), 2, member.narrow, member.parseStrings, member.stringText);
    OperatorResult result;
    const uint32_t slot = VM_Slot(word);
    if (slot == VM_SHL || slot == VM_SHR) {
        right.i = ShiftCount(left, right);
        if (left.kind == Narrowed::Long && right.kind == Narrowed::Int)
            right.l = right.i;
    }
    // The special handler must come first: it claims pairs that NumericPair would class
    // differently, such as an int shifted by a double count, or would reject, such as two bools.
    if (!member.special(run, word, left, right, result)) {
        switch (NumericPair(left, right)) {
        case Pair::Double:
            member.real(run, AsDouble(left), AsDouble(right), result);
            break;
        case Pair::Int:
            member.int32(run, left.i, right.i, result);
            break;
        case Pair::Long:
            member.int64(run, AsLong(left), AsLong(right), result);
            break;
        case Pair::Other:
            VM_RaiseError(run, "%s", member.executionError);
            break;
        }
    }
    // Clears the top bit of the result after the sign-keeping shift, at the width of the result's
    // kind: int -8 shifted by 1 is -4, which becomes 2147483644. A double goes through int64 for
    // this.
    if (slot == VM_SHR && (word & 0x8000) != 0) {
        if (result.kind == Narrowed::Long)
            result.l &= INT64_MAX;
        else if (result.kind == Narrowed::Int)
            result.i &= INT32_MAX;
        else if (result.kind == Narrowed::Double)
            result.d = static_cast<double>(Real_ToInt64(result.d) & INT64_MAX);
    }
    return VM_WriteBinaryResult(sp, word, result);
}

// True only when the conversion is done and produced a real, so callers may read out->val only
// then.
bool ToNumber(RValue* out, const RValue* value, const char* failureText)
{
    const int status = JS_ToNumber(out, value, false);
    if (status == JS_STATUS_DONE && out->Kind() == VALUE_REAL)
        return true;
    // A status that is neither done nor failed, with a real in out, returns false without raising
    // anything here.
    if (status == JS_STATUS_FAILED || out->Kind() != VALUE_REAL)
        Error_Raise("%s", failureText);
    return false;
}

// Modes other than typed: operands converted like a dynamic language's.
uint8_t* Dynamic(const Member& member, uint32_t word, uint8_t* sp, VMExec*)
{
    const uint32_t rightType = VM_FirstType(word);
    RValue left;
    RValue right;
    VM_ReadValue(&right, sp, rightType);
    VM_ReadValue(&left, sp + VM_SlotSize(rightType), VM_SecondType(word));
    // Mode 1 of an add converts to primitives first and may join text; mode 2 goes straight to
    // numbers and has error texts of its own.
    const bool primitiveAdd = VM_Slot(word) == VM_ADD && VM_Mode(word) == 1;
    const bool numericAdd = VM_Slot(word) == VM_ADD && VM_Mode(word) == 2;
    if (left.Kind() == VALUE_UNSET) {
        ReferenceError_Throw(numericAdd ? "could not find variable before '+'" : member.dynamic.unsetLeft);
        // On an error the stack pointer goes back unchanged and no result is written, so both
        // operands stay on the stack.
        return sp;
    }
    if (right.Kind() == VALUE_UNSET && member.dynamic.unsetRight != nullptr) {
        ReferenceError_Throw(numericAdd ? "could not find variable after '+'" : member.dynamic.unsetRight);
        return sp;
    }
    OperatorResult result;
    result.isValue = true;
    result.value.kind = VALUE_UNSET;
    if (primitiveAdd) {
        RValue leftPrimitive;
        RValue rightPrimitive;
        if (F_JS_ToPrimitive(&leftPrimitive, &left, JS_HINT_NONE) != JS_STATUS_DONE) {
            Error_Raise("Could not convert left-hand-side of add operator to a primitive");
            return sp;
        }
        if (F_JS_ToPrimitive(&rightPrimitive, &right, JS_HINT_NONE) != JS_STATUS_DONE) {
            Error_Raise("Could not convert right-hand-side of add operator to a primitive");
            return sp;
        }
        left = leftPrimitive;
        right = rightPrimitive;
        // One string on either side is enough to make the add a join: 1 and "2" give "12". The
        // test comes after the primitive conversion, so an object that turns into a string joins
        // as well.
        if (left.Kind() == VALUE_STRING || right.Kind() == VALUE_STRING) {
            RValue leftText;
            RValue rightText;
            JS_ToString(&leftText, &left);
            JS_ToString(&rightText, &right);
            String_Join(&result.value, &leftText, &rightText);
            return VM_WriteBinaryResult(sp, word, result);
        }
    }
    const char* suffix = numericAdd ? " # 2" : "";
    char leftText[160];
    char rightText[160];
    std::snprintf(leftText, sizeof leftText, "%s%s", member.dynamic.convertLeft, suffix);
    std::snprintf(rightText, sizeof rightText, "%s%s", member.dynamic.convertRight, suffix);
    RValue leftNumber;
    RValue rightNumber;
    // The right operand isn't converted once the left has failed, so at most one of the two texts
    // is raised.
    if (!ToNumber(&leftNumber, &left, leftText) || !ToNumber(&rightNumber, &right, rightText))
        return sp;
    // When set, the int32 function wins, and its result is stored as a double: 5 | 2 gives 7.0.
    // Otherwise dynamicReal is set, because Binary sends no member here with both null.
    if (member.dynamicInt != nullptr) {
        result.value
            = static_cast<double>(member.dynamicInt(word, Real_ToInt32(leftNumber.val), Real_ToInt32(rightNumber.val)));
    } else {
        result.value = member.dynamicReal(leftNumber.val, rightNumber.val);
    }
    return VM_WriteBinaryResult(sp, word, result);
}

uint8_t* Binary(const Member& member, uint32_t word, uint8_t* sp, VMExec* run)
{
    // Mode 0 is always typed. In other modes ADD and the members with an int32 function run as
    // dynamic; SUB, MUL, DIV and MOD do so only in mode 1 and are typed in mode 2.
    const bool dynamic = VM_Mode(word) != 0 && (member.dynamicReal != nullptr || member.dynamicInt != nullptr)
        && (VM_Slot(word) == VM_ADD || VM_Mode(word) == 1 || member.dynamicInt != nullptr);
    return dynamic ? Dynamic(member, word, sp, run) : Typed(member, word, sp, run);
}

}  // namespace

// The entry points share one signature and differ only in the record they pass; the unnamed byte
// pointer is not used by these instructions.
uint8_t* DoAdd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(ADD, word, sp, run); }
uint8_t* DoSub(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(SUB, word, sp, run); }
uint8_t* DoMul(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(MUL, word, sp, run); }
uint8_t* DoDiv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(DIV, word, sp, run); }
uint8_t* DoRem(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(REM, word, sp, run); }
uint8_t* DoMod(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(MOD, word, sp, run); }
uint8_t* DoAnd(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(AND, word, sp, run); }
uint8_t* DoOr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(OR, word, sp, run); }
uint8_t* DoXor(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(XOR, word, sp, run); }
uint8_t* DoShl(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(SHL, word, sp, run); }
uint8_t* DoShr(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run) { return Binary(SHR, word, sp, run); }
