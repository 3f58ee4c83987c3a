// Superinstructions: one step over the commonest short sequences, two operand pushes (a local, a real
// constant, an argument) and an operator, then a store to a local (and a "b" after it), a conditional
// branch on a comparison, or nothing; and the read or store of a local array's element indexed by a
// local. Every instruction of a sequence keeps its own entry, so a branch
// into the middle of one lands as before. The fused step takes the whole sequence only when each step
// is the plain real case (no conversion, report, release or allocation); otherwise it runs just the
// first instruction through that instruction's own handler, and the rest follow one by one.

#include "Files/VM/VM_Fused.h"

#include "Files/Code/Function_Registry.h"
#include "Files/VM/VM_Fast.h"
#include "Files/VM/VM_Frames.h"
#include "Files/VM/VM_Operands.h"

namespace {

enum class Source { Local, Constant, Argument };
enum class Tail { Store, Branch, Push };

// Beside a branch's comparison kind in Op: the branch is "bt" (else "bf").
constexpr uint32_t BRANCH_ON_TRUE = 8;

template <Source S>
constexpr int32_t SOURCE_BYTES = S == Source::Constant ? 12 : 8;

// The real a push instruction at `at` would push; false when that push is not the plain real case.
template <Source S>
[[gnu::always_inline]] inline bool Fetch(const VMExec* run, const uint8_t* at, double* out)
{
    if constexpr (S == Source::Constant) {
        *out = VM_Read<double>(at + 4);
        return true;
    } else if constexpr (S == Source::Local) {
        return VM_RealOf(VM_DenseLocal(run, VM_Read<uint32_t>(at + 4)), out);
    } else {
        return VM_RealOf(VM_PlainArgument(run, VM_Read<uint32_t>(at + 4)), out);
    }
}

// The general call of the script call at `call` (out of line, reached by a jump, so the step saves no
// register for it).
[[gnu::noinline]] VMStep CallGeneral(uint8_t* sp, const VMEntry* call, VMExec* run)
{
    sp = DoCallScriptFast(VM_Read<uint32_t>(call->at), sp, call->at + 4, run);
    return {sp, run->ordinal};
}

// The entry work of a frame just opened (out of line, reached by a jump).
[[gnu::noinline]] VMStep EnterFrame(uint8_t* frame, VMExec* run)
{
    VM_EnterCode(run, reinterpret_cast<VMFrame*>(frame));
    return {frame, run->ordinal};
}

// Op, known since decoding: the arithmetic operator's slot, or a branch's comparison kind (1-6) with
// BRANCH_ON_TRUE for "bt".
template <Source A, Source B, Tail T, uint32_t Op>
VMStep Fused(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const uint8_t* at = entry->at;
    const uint8_t* second = at + SOURCE_BYTES<A>;
    const uint8_t* op = second + SOURCE_BYTES<B>;
    const uint8_t* tail = op + 4;
    double left;
    double right;
    // Otherwise the first instruction runs alone, by its own handler.
    if (!Fetch<A>(run, at, &left) || !Fetch<B>(run, second, &right))
        return VM_StepHandler(sp, entry, run);
    if constexpr (T == Tail::Branch) {
        const bool truth = VM_TestReal(static_cast<int>(Op & ~BRANCH_ON_TRUE), left, right);
        VM_CountBranch();
        return {sp, ((Op & BRANCH_ON_TRUE) != 0) == truth ? entry->jump : entry->next};
    } else if constexpr (T == Tail::Store) {
        RValue* slot = VM_DenseLocal(run, VM_Read<uint32_t>(tail + 4));
        if (slot == nullptr || slot->OwnsReference())
            return VM_StepHandler(sp, entry, run);
        slot->val = VM_Arith<Op>(left, right);
        slot->flags = 0;
        slot->kind = VALUE_REAL;
        if (entry->jump >= 0) {
            VM_CountBranch();
            return {sp, entry->jump};
        }
        return {sp, entry->next};
    } else {
        const double result = VM_Arith<Op>(left, right);
        if constexpr (A == Source::Constant && B == Source::Constant) {
            sp -= 8;
            VM_Write(sp, result);
        } else {
            sp -= 16;
            VM_InitValue(sp, result, VALUE_REAL);
        }
        // A script call that takes the value runs at once, saving the loop a round: the pushed value
        // and the callee's frame stay within the stack margin the loop checked.
        const int32_t after = VM_OrdinalOf(run, entry) + VM_FUSED_PUSH_SPAN;
        const VMEntry* call = entry + VM_FUSED_PUSH_SPAN;
        if (call->handler != DoCallScriptFast)
            return {sp, after};
        run->ordinal = after + 1;
        const int argc = static_cast<int>(VM_Read<uint32_t>(call->at) & 0xFFFF);
        CCode* code = VM_DirectScript(VM_Read<int32_t>(call->at + 4) - FUNCTION_INDEX_SCRIPT_BASE, argc);
        if (code == nullptr)
            return CallGeneral(sp, call, run);
        uint8_t* const frame = VM_SwitchToFrame(code, code->vmBuffer, argc, sp, run, nullptr);
        if (__builtin_expect(VM_EntryNeedsWork(code, code->vmBuffer->CodeFlags(), run->self), 0))
            return EnterFrame(frame, run);
        return {frame, 0};  // a frame opens at its code's first instruction
    }
}

template <Source A, Source B, Tail T>
VMStepper PickOperator(uint32_t slot)
{
    switch (slot) {
    case VM_ADD:
        return Fused<A, B, T, VM_ADD>;
    case VM_SUB:
        return Fused<A, B, T, VM_SUB>;
    case VM_MUL:
        return Fused<A, B, T, VM_MUL>;
    default:
        return Fused<A, B, T, VM_DIV>;
    }
}

template <Source A, Source B, uint32_t OnTrue>
VMStepper PickComparison(uint32_t kind)
{
    switch (kind) {
    case 1:
        return Fused<A, B, Tail::Branch, 1 | OnTrue>;
    case 2:
        return Fused<A, B, Tail::Branch, 2 | OnTrue>;
    case 3:
        return Fused<A, B, Tail::Branch, 3 | OnTrue>;
    case 4:
        return Fused<A, B, Tail::Branch, 4 | OnTrue>;
    case 5:
        return Fused<A, B, Tail::Branch, 5 | OnTrue>;
    default:
        return Fused<A, B, Tail::Branch, 6 | OnTrue>;
    }
}

// op: the arithmetic operator's slot, or a branch's comparison kind with BRANCH_ON_TRUE.
// "push.l i; conv.v.i; push a[]" or "... pop a[]": an element of a local array indexed by a local
// that holds a real, read or stored in one step when the read or store is the plain case.
enum class Access { Read, Store };
constexpr int32_t INDEXED_SPAN = 3;
constexpr int32_t INDEXED_ACCESS_AT = 12;  // the element's instruction, after the push and the conv

template <Access A>
VMStep LocalIndexed(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const uint8_t* at = entry->at;
    double number;
    if (!VM_RealOf(VM_DenseLocal(run, VM_Read<uint32_t>(at + 4)), &number))
        return VM_StepHandler(sp, entry, run);
    const int32_t index = Real_ToInt32(number);
    const uint32_t array = VM_Read<uint32_t>(at + INDEXED_ACCESS_AT + 4);
    // Not entry->next: that is the callee's first instruction when a direct script call follows.
    const int32_t after = VM_OrdinalOf(run, entry) + INDEXED_SPAN;
    if constexpr (A == Access::Read) {
        if (const RValue* element = VM_ElementForRead(run, array, index); element != nullptr) {
            sp -= 16;
            VM_CopyElement(run, element, sp);
            return {sp, after};
        }
    } else if (VM_PlainElementStore(run, array, index, VM_ValueAt(sp))) {
        return {sp + 16, after};
    }
    // The index goes on the stack as the conversion leaves it, and the element's general handler runs.
    sp -= 4;
    VM_Write<int32_t>(sp, index);
    return VM_StepHandler(sp, entry + INDEXED_SPAN - 1, run);
}

// The indexed read, a push (a local, a real constant, an argument), "set" and "bt" or "bf": a real
// element compared with a real decides the branch in one step. Op: the comparison kind, with
// BRANCH_ON_TRUE for "bt". Anything else runs the read alone, and the rest follow one by one.
constexpr int32_t INDEXED_COMPARE_SPAN = INDEXED_SPAN + VM_FUSED_PUSH_SPAN;
constexpr int32_t INDEXED_SOURCE_AT = INDEXED_ACCESS_AT + 8;

template <Source B, uint32_t Op>
VMStep IndexedCompare(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    const uint8_t* at = entry->at;
    double number;
    double left;
    double right;
    if (!VM_RealOf(VM_DenseLocal(run, VM_Read<uint32_t>(at + 4)), &number)
        || !VM_RealOf(VM_ElementForRead(run, VM_Read<uint32_t>(at + INDEXED_ACCESS_AT + 4), Real_ToInt32(number)),
            &left)
        || !Fetch<B>(run, at + INDEXED_SOURCE_AT, &right))
        return LocalIndexed<Access::Read>(sp, entry, run);
    const bool truth = VM_TestReal(static_cast<int>(Op & ~BRANCH_ON_TRUE), left, right);
    VM_CountBranch();
    return {sp, ((Op & BRANCH_ON_TRUE) != 0) == truth ? entry->jump : entry->next};
}

template <Source B, uint32_t OnTrue>
VMStepper PickIndexedComparison(uint32_t kind)
{
    switch (kind) {
    case 1:
        return IndexedCompare<B, 1 | OnTrue>;
    case 2:
        return IndexedCompare<B, 2 | OnTrue>;
    case 3:
        return IndexedCompare<B, 3 | OnTrue>;
    case 4:
        return IndexedCompare<B, 4 | OnTrue>;
    case 5:
        return IndexedCompare<B, 5 | OnTrue>;
    default:
        return IndexedCompare<B, 6 | OnTrue>;
    }
}

template <uint32_t OnTrue>
VMStepper PickIndexedComparison(Source source, uint32_t kind)
{
    switch (source) {
    case Source::Local:
        return PickIndexedComparison<Source::Local, OnTrue>(kind);
    case Source::Constant:
        return PickIndexedComparison<Source::Constant, OnTrue>(kind);
    default:
        return PickIndexedComparison<Source::Argument, OnTrue>(kind);
    }
}

template <Source A, Source B>
VMStepper Pick(Tail tail, uint32_t op)
{
    switch (tail) {
    case Tail::Store:
        return PickOperator<A, B, Tail::Store>(op);
    case Tail::Branch:
        return (op & BRANCH_ON_TRUE) != 0 ? PickComparison<A, B, BRANCH_ON_TRUE>(op & ~BRANCH_ON_TRUE)
                                          : PickComparison<A, B, 0>(op);
    default:
        return PickOperator<A, B, Tail::Push>(op);
    }
}

template <Source A>
VMStepper Pick(Source second, Tail tail, uint32_t op)
{
    switch (second) {
    case Source::Local:
        return Pick<A, Source::Local>(tail, op);
    case Source::Constant:
        return Pick<A, Source::Constant>(tail, op);
    default:
        return Pick<A, Source::Argument>(tail, op);
    }
}

VMStepper Pick(Source first, Source second, Tail tail, uint32_t op)
{
    switch (first) {
    case Source::Local:
        return Pick<Source::Local>(second, tail, op);
    case Source::Constant:
        return Pick<Source::Constant>(second, tail, op);
    default:
        return Pick<Source::Argument>(second, tail, op);
    }
}

// ---- Matching ----

struct Reader {
    const uint8_t* block;
    int32_t size;
    bool Has(int32_t offset, int32_t bytes) const { return offset >= 0 && offset + bytes <= size; }
    uint32_t Word(int32_t offset) const { return VM_Read<uint32_t>(block + offset); }
};

// The push at offset as a source: its kind, the type it pushes and its size in bytes.
bool MatchSource(const Reader& code, int32_t offset, Source* source, uint32_t* type, int32_t* bytes)
{
    if (!code.Has(offset, 8))
        return false;
    const uint32_t word = code.Word(offset);
    if ((word & VM_OPERAND_BIT) == 0)
        return false;
    const uint32_t slot = VM_Slot(word);
    if (slot == VM_PUSH_LOCAL && VM_FirstType(word) == VM_VAR) {
        *source = Source::Local;
        *type = VM_VAR;
        *bytes = 8;
        return true;
    }
    if (slot != VM_PUSH)
        return false;
    if (VM_FirstType(word) == VM_DOUBLE && code.Has(offset, 12)) {
        *source = Source::Constant;
        *type = VM_DOUBLE;
        *bytes = 12;
        return true;
    }
    if (VM_FirstType(word) == VM_VAR && VM_Immediate(word) == VM_SCOPE_ARGUMENT
        && VM_IsPlainReference(code.Word(offset + 4))) {
        *source = Source::Argument;
        *type = VM_VAR;
        *bytes = 8;
        return true;
    }
    return false;
}

bool IsStoreToLocal(const Reader& code, int32_t offset)
{
    if (!code.Has(offset, 8))
        return false;
    const uint32_t word = code.Word(offset);
    return VM_Slot(word) == VM_POP && (word & VM_OPERAND_BIT) != 0 && VM_FirstType(word) == VM_VAR
        && VM_SecondType(word) == VM_VAR && VM_Immediate(word) == VM_SCOPE_LOCAL
        && VM_IsPlainReference(code.Word(offset + 4));
}

bool IsBranch(const Reader& code, int32_t offset) { return code.Has(offset, 4) && VM_Slot(code.Word(offset)) == VM_B; }

bool IsConditionalBranch(const Reader& code, int32_t offset)
{
    if (!code.Has(offset, 4))
        return false;
    const uint32_t slot = VM_Slot(code.Word(offset));
    return slot == VM_BT || slot == VM_BF;
}

// "push.l i; conv.v.i" and then a read or store of an element of a local array.
// After an indexed read: a push, "set" on a value and what the push gives, and "bt" or "bf" make an
// indexed comparison; otherwise the read stands alone.
VMStepper MatchIndexedCompare(const Reader& code, int32_t offset, int32_t* covered)
{
    Source source;
    uint32_t type;
    int32_t bytes;
    if (!MatchSource(code, offset, &source, &type, &bytes) || !code.Has(offset + bytes, 4))
        return LocalIndexed<Access::Read>;
    const uint32_t set = code.Word(offset + bytes);
    const uint32_t kind = VM_Mode(set);
    if (VM_Slot(set) != VM_SET || (set & VM_OPERAND_BIT) != 0 || kind < 1 || kind > 6 || VM_SecondType(set) != VM_VAR
        || VM_FirstType(set) != type || !IsConditionalBranch(code, offset + bytes + 4))
        return LocalIndexed<Access::Read>;
    *covered = INDEXED_COMPARE_SPAN;
    return VM_Slot(code.Word(offset + bytes + 4)) == VM_BT ? PickIndexedComparison<BRANCH_ON_TRUE>(source, kind)
                                                            : PickIndexedComparison<0>(source, kind);
}

VMStepper MatchLocalIndexed(const Reader& code, int32_t offset, int32_t* covered)
{
    if (!code.Has(offset, INDEXED_ACCESS_AT + 8))
        return nullptr;
    const uint32_t push = code.Word(offset);
    if (VM_Slot(push) != VM_PUSH_LOCAL || VM_FirstType(push) != VM_VAR || (push & VM_OPERAND_BIT) == 0
        || !VM_IsPlainReference(code.Word(offset + 4)))
        return nullptr;
    const uint32_t conv = code.Word(offset + 8);
    if (VM_Slot(conv) != VM_CONV || (conv & VM_OPERAND_BIT) != 0 || VM_Mode(conv) != 0 || VM_FirstType(conv) != VM_VAR
        || VM_SecondType(conv) != VM_INT)
        return nullptr;
    const uint32_t access = code.Word(offset + INDEXED_ACCESS_AT);
    if ((access & VM_OPERAND_BIT) == 0 || VM_FirstType(access) != VM_VAR || VM_Immediate(access) != VM_SCOPE_LOCAL
        || !VM_IsElementReference(code.Word(offset + INDEXED_ACCESS_AT + 4)))
        return nullptr;
    if (VM_Slot(access) == VM_PUSH) {
        *covered = INDEXED_SPAN;
        return MatchIndexedCompare(code, offset + INDEXED_SOURCE_AT, covered);
    }
    if (VM_Slot(access) == VM_POP && VM_SecondType(access) == VM_VAR) {
        *covered = INDEXED_SPAN;
        return LocalIndexed<Access::Store>;
    }
    return nullptr;
}

}  // namespace

VMStepper VM_FusedStep(const uint8_t* block, int32_t size, int32_t offset, int32_t* covered)
{
    const Reader code{block, size};
    if (const VMStepper indexed = MatchLocalIndexed(code, offset, covered); indexed != nullptr)
        return indexed;
    Source first;
    Source second;
    uint32_t leftType;
    uint32_t rightType;
    int32_t firstBytes;
    int32_t secondBytes;
    if (!MatchSource(code, offset, &first, &leftType, &firstBytes)
        || !MatchSource(code, offset + firstBytes, &second, &rightType, &secondBytes))
        return nullptr;
    const int32_t opAt = offset + firstBytes + secondBytes;
    if (!code.Has(opAt, 4))
        return nullptr;
    const uint32_t op = code.Word(opAt);
    if ((op & VM_OPERAND_BIT) != 0 || VM_SecondType(op) != leftType || VM_FirstType(op) != rightType)
        return nullptr;
    const uint32_t slot = VM_Slot(op);
    const uint32_t mode = VM_Mode(op);
    if (slot == VM_SET) {
        if (mode < 1 || mode > 6 || !IsConditionalBranch(code, opAt + 4))
            return nullptr;
        *covered = VM_FUSED_PUSH_SPAN + 1;
        const bool onTrue = VM_Slot(code.Word(opAt + 4)) == VM_BT;
        return Pick(first, second, Tail::Branch, mode | (onTrue ? BRANCH_ON_TRUE : 0));
    }
    if ((slot != VM_ADD && slot != VM_SUB && slot != VM_MUL && slot != VM_DIV) || mode != 0)
        return nullptr;
    // Two constants give a raw real, which a store of a value does not take.
    const bool valueResult = leftType == VM_VAR || rightType == VM_VAR;
    const Tail tail = valueResult && IsStoreToLocal(code, opAt + 4) ? Tail::Store : Tail::Push;
    *covered = tail == Tail::Store ? VM_FUSED_PUSH_SPAN + 1 : VM_FUSED_PUSH_SPAN;
    // A store that a "b" follows goes on at the branch's target (a loop's last statement).
    if (tail == Tail::Store && IsBranch(code, opAt + 12))
        *covered += 1;
    return Pick(first, second, tail, slot);
}

bool VM_IsIndexedStep(VMStepper step)
{
    return step == LocalIndexed<Access::Read> || step == LocalIndexed<Access::Store>;
}
