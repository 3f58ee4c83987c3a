#include "Files/VM/VM_StackCheck.h"

#include <cstring>
#include <optional>
#include <vector>

#include "Files/VM/VM_Opcodes.h"
#include "Files/VM/VM_Scopes.h"

namespace {

// More slots than any expression needs: a deeper stack is refused before it could outgrow the run's.
constexpr size_t MAX_SLOTS = 256;

// One slot of the stack as the check sees it: its type (an int pushed from a constant keeps the
// constant, which a variable push may take as its scope).
struct Slot {
    uint32_t type;
    std::optional<int32_t> constant;
    bool operator==(const Slot& other) const { return type == other.type && constant == other.constant; }
};
using Stack = std::vector<Slot>;

uint32_t WordAt(const uint8_t* block, int32_t offset)
{
    uint32_t word;
    std::memcpy(&word, block + offset, 4);
    return word;
}

bool IsRawNumber(uint32_t type)
{
    return type == VM_DOUBLE || type == VM_FLOAT || type == VM_INT || type == VM_LONG || type == VM_BOOL;
}

int32_t SizeOf(uint32_t type) { return VM_TypeSlotSize[type & 0xF]; }

// A slot read as the type: the same type, or raw numbers of one size (their bits are never followed).
bool Reads(const Slot& slot, uint32_t type)
{
    if (slot.type == type)
        return true;
    return IsRawNumber(slot.type) && IsRawNumber(type) && SizeOf(slot.type) == SizeOf(type);
}

class Checker {
public:
    Checker(const uint8_t* block, int32_t size)
        : m_block(block), m_size(size), m_states(static_cast<size_t>(size / 4) + 1)
    {
    }

    const char* Run()
    {
        Reach(0, {});
        while (!m_pending.empty() && m_fault == nullptr) {
            const int32_t offset = m_pending.back();
            m_pending.pop_back();
            Step(offset, *m_states[static_cast<size_t>(offset / 4)]);
        }
        return m_fault;
    }

private:
    void Fail(const char* reason)
    {
        if (m_fault == nullptr)
            m_fault = reason;
    }

    // The code at the offset runs with this stack; paths that meet must agree.
    void Reach(int32_t offset, const Stack& stack)
    {
        if (offset == m_size) {
            Leave(stack);
            return;
        }
        std::optional<Stack>& state = m_states[static_cast<size_t>(offset / 4)];
        if (!state) {
            state = stack;
            m_pending.push_back(offset);
        } else if (*state != stack) {
            Fail("paths that meet leave different stacks");
        }
    }

    // The run takes the top 16 bytes as its result: they must be a value, or there must be none.
    void Leave(const Stack& stack)
    {
        int32_t bytes = 0;
        for (const Slot& slot : stack)
            bytes += SizeOf(slot.type);
        if (bytes >= 16 && stack.back().type != VM_VAR)
            Fail("the code ends with bytes on the stack that are not a value");
    }

    bool Pop(Stack& stack, uint32_t type)
    {
        if (stack.empty() || !Reads(stack.back(), type)) {
            Fail("an instruction finds another type on the stack than it reads");
            return false;
        }
        stack.pop_back();
        return true;
    }

    void Push(Stack& stack, uint32_t type, std::optional<int32_t> constant = std::nullopt)
    {
        if (stack.size() >= MAX_SLOTS) {
            Fail("the code's stack grows too deep");
            return;
        }
        stack.push_back({type, constant});
    }

    // A variable read: its index, then its scope off the stack as the operand says, then the instance or
    // the object and key that the scope takes from the stack.
    void PushVariable(Stack& stack, uint32_t word, uint32_t operand)
    {
        const bool reads = (operand & 0x10000000u) != 0;
        const bool noIndex = (operand & 0x80000000u) != 0;
        if ((!noIndex || (noIndex && reads)) && !Pop(stack, VM_INT))
            return;
        int32_t scope = 0;
        if ((operand & 0x20000000u) != 0) {
            scope = VM_Immediate(word);
        } else {
            if (stack.empty() || !stack.back().constant) {
                Fail("a variable's scope is not a constant");
                return;
            }
            scope = *stack.back().constant;
            if (!Pop(stack, VM_INT))
                return;
        }
        if ((operand & 0x40000000u) != 0)
            scope += 100000;
        if (scope == VM_SCOPE_STACK_INSTANCE && !Pop(stack, VM_VAR))
            return;
        if (scope == VM_SCOPE_OBJECT_KEY && !(Pop(stack, VM_VAR) && Pop(stack, VM_VAR)))
            return;
        Push(stack, VM_VAR);
    }

    void PushConstant(Stack& stack, uint32_t word, int32_t offset)
    {
        const uint32_t type = VM_FirstType(word);
        switch (type) {
        case VM_DOUBLE:
        case VM_FLOAT:
        case VM_LONG:
        case VM_BOOL:
            Push(stack, type);
            return;
        case VM_INT:
            Push(stack, VM_INT, static_cast<int32_t>(WordAt(m_block, offset + 4)));
            return;
        case VM_EMPTY:
            Push(stack, VM_INT, VM_Immediate(word));
            return;
        case VM_STRING:
        case VM_DEBUG_STRING:
            Push(stack, VM_STRING);
            return;
        case VM_VAR:
            PushVariable(stack, word, WordAt(m_block, offset + 4));
            return;
        default:
            Fail("a push of a type the check does not know");
        }
    }

    void Convert(Stack& stack, uint32_t word)
    {
        const uint32_t target = VM_SecondType(word);
        if (!Pop(stack, VM_FirstType(word)))
            return;
        if ((word & 0x300) != 0)
            Push(stack, (word & 0x100) != 0 ? VM_BOOL : VM_VAR);
        else if (target == VM_VAR || IsRawNumber(target))
            Push(stack, target);
        else
            Fail("a conversion to a type the check does not know");
    }

    // An operator's result is a value when an operand is one; a raw result's size depends on the
    // operands' contents, so those are refused.
    void Operator(Stack& stack, uint32_t word, bool binary)
    {
        const uint32_t top = VM_FirstType(word);
        const uint32_t below = VM_SecondType(word);
        const bool asValue = binary ? top == VM_VAR || below == VM_VAR : top == VM_VAR || top == VM_STRING;
        if (!asValue) {
            Fail("an operator without a value operand");
            return;
        }
        if (Pop(stack, top) && (!binary || Pop(stack, below)))
            Push(stack, VM_VAR);
    }

    void Step(int32_t offset, Stack stack)
    {
        const uint32_t word = WordAt(m_block, offset);
        const int32_t next = offset + 4 + static_cast<int32_t>(VM_OperandSize(word));
        const uint32_t slot = VM_Slot(word);
        switch (slot) {
        case VM_PUSH:
            PushConstant(stack, word, offset);
            break;
        case VM_PUSH_LOCAL:
        case VM_PUSH_GLOBAL:
        case VM_PUSH_BUILTIN:
            Push(stack, VM_VAR);
            break;
        case VM_PUSH_I:
            Push(stack, VM_INT, VM_Immediate(word));
            break;
        case VM_CONV:
            Convert(stack, word);
            break;
        case VM_MUL:
        case VM_DIV:
        case VM_REM:
        case VM_MOD:
        case VM_ADD:
        case VM_SUB:
        case VM_AND:
        case VM_OR:
        case VM_XOR:
        case VM_SHL:
        case VM_SHR:
            Operator(stack, word, true);
            break;
        case VM_NEG:
        case VM_NOT:
            Operator(stack, word, false);
            break;
        case VM_SET:
            if (Pop(stack, VM_FirstType(word)) && Pop(stack, VM_SecondType(word)))
                Push(stack, VM_BOOL);
            break;
        case VM_B:
            Reach(offset + VM_BranchOffset(word), stack);
            return;
        case VM_BT:
        case VM_BF:
            if (Pop(stack, VM_BOOL))
                Reach(offset + VM_BranchOffset(word), stack);
            break;
        case VM_CALL:
            if (VM_FirstType(word) != VM_INT || VM_OperandSize(word) < 4) {
                Fail("a call of a function value");
                break;
            }
            for (uint32_t argument = 0; argument < (word & 0xFFFF) && m_fault == nullptr; ++argument)
                Pop(stack, VM_VAR);
            Push(stack, VM_VAR);
            break;
        case VM_RET:
            // The result is made a value of its kind, written over the top and taken as the run's.
            if (Pop(stack, VM_FirstType(word)))
                Push(stack, VM_VAR);
            Leave(stack);
            return;
        case VM_EXIT:
            Leave(stack);
            return;
        case VM_POPZ:
            Pop(stack, VM_FirstType(word));
            break;
        default:
            Fail("an instruction the check does not know");
            break;
        }
        if (m_fault == nullptr)
            Reach(next, stack);
    }

    const uint8_t* m_block;
    int32_t m_size;
    std::vector<std::optional<Stack>> m_states;  // one a word: the stack an instruction starting there finds
    std::vector<int32_t> m_pending;
    const char* m_fault = nullptr;
};

}  // namespace

const char* VM_CheckStack(const uint8_t* block, int32_t size)
{
    if (size <= 0)
        return nullptr;
    return Checker(block, size).Run();
}
