// The pre-decoded fast forms of the hottest instructions. Each takes only the case that needs no
// conversion, report or release (reals, plain numbers) and hands every other case to the general
// handler, so what a program computes and reports never depends on which form the decoder chose.

#include "Files/VM/VM_Fast.h"

#include "Files/VM/VM_Frames.h"
#include "Files/VM/VM_Operands.h"

namespace {

// A ".d" slot, or a ".v" slot that holds a real.
template <uint32_t Type>
bool ReadReal(const uint8_t* at, double* out)
{
    if constexpr (Type == VM_DOUBLE) {
        *out = VM_Read<double>(at);
        return true;
    } else {
        return VM_RealOf(reinterpret_cast<const RValue*>(at), out);
    }
}

// The word of a step's instruction.
inline uint32_t WordOf(const VMEntry* entry) { return VM_Read<uint32_t>(entry->at); }

// "ret" of a value in a called script; the outermost frame's return ends the run, by the handler.
VMStep ReturnValue(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    if (run->depth == 0)
        return VM_StepHandler(sp, entry, run);
    sp = VM_ReturnValue(run, sp);
    return {sp, run->ordinal};
}

// A step that leaves a value which a "ret" of a value returns next, or a built-in call takes next, runs
// that step at once, saving the loop a round ("return argument0", "return a + b", "f(a)"). The pushed
// value stays within the stack margin the loop checked.
[[gnu::always_inline]] inline VMStep ThenNext(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const VMEntry* following = entry + 1;
    if (following->step == ReturnValue)
        return ReturnValue(sp, following, run);
    if (following->step == VM_CallBuiltinStep)
        return VM_CallBuiltinStep(sp, following, run);
    return {sp, entry->next};
}

// Typed mode on two reals: the result is a value when either operand is one, else a raw real.
template <uint32_t Slot, uint32_t Left, uint32_t Right>
VMStep RealArith(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    constexpr int32_t rightSize = VM_TypeSlotSize[Right];
    double right;
    double left;
    if (!ReadReal<Right>(sp, &right) || !ReadReal<Left>(sp + rightSize, &left))
        return VM_StepHandler(sp, entry, run);
    uint8_t* after = sp + rightSize + VM_TypeSlotSize[Left];
    if constexpr (Left == VM_VAR || Right == VM_VAR) {
        after -= 16;
        VM_InitValue(after, VM_Arith<Slot>(left, right), VALUE_REAL);
        return ThenNext(after, entry, run);
    } else {
        after -= 8;
        VM_Write(after, VM_Arith<Slot>(left, right));
        return {after, entry->next};
    }
}

template <uint32_t Left, uint32_t Right>
VMStep RealSet(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    constexpr int32_t rightSize = VM_TypeSlotSize[Right];
    double right;
    double left;
    if (!ReadReal<Right>(sp, &right) || !ReadReal<Left>(sp + rightSize, &left))
        return VM_StepHandler(sp, entry, run);
    uint8_t* after = sp + rightSize + VM_TypeSlotSize[Left] - 4;
    VM_Write<int32_t>(after, VM_TestReal(static_cast<int>(VM_Mode(WordOf(entry))), left, right) ? 1 : 0);
    return {after, entry->next};
}

// The step of each operand pair, [left is a value][right is a value].
template <uint32_t Slot>
constexpr VMStepper ARITH[2][2] = {{RealArith<Slot, VM_DOUBLE, VM_DOUBLE>, RealArith<Slot, VM_DOUBLE, VM_VAR>},
    {RealArith<Slot, VM_VAR, VM_DOUBLE>, RealArith<Slot, VM_VAR, VM_VAR>}};
constexpr VMStepper SET[2][2] = {
    {RealSet<VM_DOUBLE, VM_DOUBLE>, RealSet<VM_DOUBLE, VM_VAR>}, {RealSet<VM_VAR, VM_DOUBLE>, RealSet<VM_VAR, VM_VAR>}};

bool IsRealPair(uint32_t word)
{
    const uint32_t right = VM_FirstType(word);
    const uint32_t left = VM_SecondType(word);
    return (right == VM_DOUBLE || right == VM_VAR) && (left == VM_DOUBLE || left == VM_VAR);
}

VMStep PushDouble(uint8_t* sp, const VMEntry* entry, VMExec*)
{
    sp -= 8;
    std::memcpy(sp, entry->at + 4, 8);
    return {sp, entry->next};
}

// A plain number is pushed as its 16 bytes; anything else, or nothing, takes the general handler.
[[gnu::always_inline]] inline VMStep PushPlainNumber(
    const RValue* value, uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    if (value == nullptr || !VM_IsPlainNumber(value))
        return VM_StepHandler(sp, entry, run);
    sp -= 16;
    std::memcpy(sp, value, 16);
    return ThenNext(sp, entry, run);
}

VMStep PushArgument(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    return PushPlainNumber(VM_PlainArgument(run, VM_Read<uint32_t>(entry->at + 4)), sp, entry, run);
}

VMStep PushLocal(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    return PushPlainNumber(VM_DenseLocal(run, VM_Read<uint32_t>(entry->at + 4)), sp, entry, run);
}

// An element of a local array, its index on the stack: the plain case of VM_ElementForRead is copied
// here, anything else is the general read's.
VMStep PushLocalElement(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const RValue* element = VM_ElementForRead(run, VM_Read<uint32_t>(entry->at + 4), VM_Read<int32_t>(sp));
    if (element == nullptr)
        return VM_StepHandler(sp, entry, run);
    // The index's four bytes and twelve more hold the element.
    sp -= 12;
    VM_CopyElement(run, element, sp);
    return ThenNext(sp, entry, run);
}

// A store into a local: a plain number over a value that owns nothing is copied. An array over an array
// or over a value that owns nothing takes over the count of the stack's copy, which the general store
// would add and then drop, and does the rest of its work: the default owner, the barrier with the
// locals as parent, the old value released. Anything else (an accessor, the locals made on first
// use) is the general store's.
VMStep PopLocal(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    RValue* slot = VM_DenseLocal(run, VM_Read<uint32_t>(entry->at + 4));
    const RValue* value = VM_ValueAt(sp);
    if (slot == nullptr)
        return VM_StepHandler(sp, entry, run);
    if (!slot->OwnsReference() && !value->OwnsReference()) {
        VM_CopyPlain(slot, value);
        return {sp + 16, entry->next};
    }
    const bool arrayValue = (value->kind & KIND_MASK) == VALUE_ARRAY && value->pRefArray != nullptr;
    if (!arrayValue || (slot->OwnsReference() && (slot->kind & KIND_MASK) != VALUE_ARRAY))
        return VM_StepHandler(sp, entry, run);
    Array_SetDefaultOwner(value->pRefArray);
    GC_WriteBarrier(run->locals, value->pRefArray);
    RValue old;
    VM_CopyPlain(&old, slot);
    VM_CopyPlain(slot, value);
    return {sp + 16, entry->next};  // old is released here
}

// A store into an element of a local array, its index on the stack above the value.
VMStep PopLocalElement(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    if (!VM_PlainElementStore(run, VM_Read<uint32_t>(entry->at + 4), VM_Read<int32_t>(sp), VM_ValueAt(sp + 4)))
        return VM_StepHandler(sp, entry, run);
    return {sp + 20, entry->next};
}

// "bt" and "bf": the int32 on top decides; the target is known since decoding.
template <bool OnTrue>
VMStep BranchIf(uint8_t* sp, const VMEntry* entry, VMExec*)
{
    VM_CountBranch();
    const bool truth = VM_Read<int32_t>(sp) != 0;
    return {sp + 4, truth == OnTrue ? entry->jump : entry->next};
}

VMStep ConvDoubleToVar(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const double number = VM_Read<double>(sp);
    sp -= 8;
    VM_InitValue(sp, number, VALUE_REAL);
    return ThenNext(sp, entry, run);
}

VMStep ConvVarToBool(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    double number;
    if (!ReadReal<VM_VAR>(sp, &number))
        return VM_StepHandler(sp, entry, run);
    sp += 12;
    VM_Write<int32_t>(sp, number > 0.5 ? 1 : 0);
    return {sp, entry->next};
}

// An array index: a value's real to an int.
VMStep ConvVarToInt(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    double number;
    if (!ReadReal<VM_VAR>(sp, &number))
        return VM_StepHandler(sp, entry, run);
    sp += 12;
    VM_Write<int32_t>(sp, Real_ToInt32(number));
    return {sp, entry->next};
}

VMStep ConvIntToVar(uint8_t* sp, const VMEntry* entry, VMExec*)
{
    const int32_t number = VM_Read<int32_t>(sp);
    sp -= 12;
    VM_InitValue(sp, number, VALUE_REAL);
    return {sp, entry->next};
}

// "b": its target is known since decoding.
VMStep Branch(uint8_t* sp, const VMEntry* entry, VMExec*)
{
    VM_CountBranch();
    return {sp, entry->jump};
}

}  // namespace

VMStep VM_PopValueStep(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    if (!VM_IsPlainNumber(VM_ValueAt(sp)))
        return VM_StepHandler(sp, entry, run);
    return {sp + 16, entry->next};
}

VMStep VM_StepHandler(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    run->ordinal = VM_OrdinalOf(run, entry) + 1;
    sp = entry->handler(WordOf(entry), sp, entry->at + 4, run);
    return {sp, VM_Settle(run, entry->next)};
}

VMStepper VM_FastStep(uint32_t word, uint32_t operandWord)
{
    const uint32_t slot = VM_Slot(word);
    const bool typedMode = VM_Mode(word) == 0;
    switch (slot) {
    case VM_PUSH:
        if (VM_FirstType(word) == VM_DOUBLE && (word & VM_OPERAND_BIT) != 0)
            return PushDouble;
        if (VM_FirstType(word) == VM_VAR && (word & VM_OPERAND_BIT) != 0 && VM_Immediate(word) == VM_SCOPE_ARGUMENT
            && VM_IsPlainReference(operandWord))
            return PushArgument;
        if (VM_FirstType(word) == VM_VAR && (word & VM_OPERAND_BIT) != 0 && VM_Immediate(word) == VM_SCOPE_LOCAL
            && VM_IsElementReference(operandWord))
            return PushLocalElement;
        return nullptr;
    case VM_PUSH_LOCAL:
        if (VM_FirstType(word) == VM_VAR && (word & VM_OPERAND_BIT) != 0 && VM_IsPlainReference(operandWord))
            return PushLocal;
        return nullptr;
    case VM_POP:
        if (VM_FirstType(word) != VM_VAR || VM_SecondType(word) != VM_VAR || (word & VM_OPERAND_BIT) == 0
            || VM_Immediate(word) != VM_SCOPE_LOCAL)
            return nullptr;
        if (VM_IsPlainReference(operandWord))
            return PopLocal;
        return VM_IsElementReference(operandWord) ? PopLocalElement : nullptr;
    case VM_POPZ:
        return VM_FirstType(word) == VM_VAR ? VM_PopValueStep : nullptr;
    case VM_ADD:
    case VM_SUB:
    case VM_MUL:
    case VM_DIV: {
        if (!typedMode || !IsRealPair(word))
            return nullptr;
        const bool leftValue = VM_SecondType(word) == VM_VAR;
        const bool rightValue = VM_FirstType(word) == VM_VAR;
        const VMStepper(*table)[2] = slot == VM_ADD ? ARITH<VM_ADD>
            : slot == VM_SUB                        ? ARITH<VM_SUB>
            : slot == VM_MUL                        ? ARITH<VM_MUL>
                                                    : ARITH<VM_DIV>;
        return table[leftValue][rightValue];
    }
    case VM_SET: {
        const uint32_t kind = VM_Mode(word);
        if (kind < 1 || kind > 6 || !IsRealPair(word))
            return nullptr;
        return SET[VM_SecondType(word) == VM_VAR][VM_FirstType(word) == VM_VAR];
    }
    case VM_CONV:
        if ((word & 0xF00) != 0)
            return nullptr;
        if (VM_FirstType(word) == VM_DOUBLE && VM_SecondType(word) == VM_VAR)
            return ConvDoubleToVar;
        if (VM_FirstType(word) == VM_VAR && VM_SecondType(word) == VM_BOOL)
            return ConvVarToBool;
        if (VM_FirstType(word) == VM_VAR && VM_SecondType(word) == VM_INT)
            return ConvVarToInt;
        if (VM_FirstType(word) == VM_INT && VM_SecondType(word) == VM_VAR)
            return ConvIntToVar;
        return nullptr;
    case VM_RET:
        return VM_FirstType(word) == VM_VAR ? ReturnValue : nullptr;
    case VM_B:
        return Branch;
    case VM_BT:
        return BranchIf<true>;
    case VM_BF:
        return BranchIf<false>;
    default:
        return nullptr;
    }
}
