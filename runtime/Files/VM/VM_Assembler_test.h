#pragma once
// A test-side assembler for the interpreter's instruction words, written from the instruction
// table: typed pushes, variable references, operators, branches with labels, calls and with blocks.

#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/VM/VM_Opcodes.h"

namespace vm_test {

// Variable reference operand bits.
constexpr uint32_t REF_FOR_WRITE = 0x10000000u;
constexpr uint32_t REF_SCOPE_IMMEDIATE = 0x20000000u;
constexpr uint32_t REF_NO_INDEX = 0x80000000u;

struct Label {
    int32_t at = -1;
    std::vector<int32_t> uses;
};

class Assembler {
public:
    std::vector<uint8_t> bytes;

    int32_t Here() const { return static_cast<int32_t>(bytes.size()); }

    static uint32_t Word(uint32_t slot, uint32_t first = 0, uint32_t second = 0, uint32_t low = 0, bool operand = false)
    {
        const uint32_t opcode = (VM_SlotOpcode[slot] & ~0x40u) | (operand ? 0x40u : 0u);
        return opcode << 24 | (second & 0xF) << 20 | (first & 0xF) << 16 | (low & 0xFFFF);
    }

    Assembler& Raw(uint32_t word)
    {
        Put(&word, 4);
        return *this;
    }
    Assembler& Raw64(uint64_t value)
    {
        Put(&value, 8);
        return *this;
    }

    // ---- Pushes ----
    Assembler& PushD(double value)
    {
        Raw(Word(VM_PUSH, VM_DOUBLE, 0, 0, true));
        Put(&value, 8);
        return *this;
    }
    Assembler& PushInt(int32_t value)
    {
        return Raw(Word(VM_PUSH, VM_INT, 0, 0, true)).Raw(static_cast<uint32_t>(value));
    }
    Assembler& PushLong(int64_t value)
    {
        return Raw(Word(VM_PUSH, VM_LONG, 0, 0, true)).Raw64(static_cast<uint64_t>(value));
    }
    Assembler& PushBool(bool value) { return Raw(Word(VM_PUSH, VM_BOOL, 0, 0, true)).Raw(value ? 1 : 0); }
    Assembler& PushString(int32_t index)
    {
        return Raw(Word(VM_PUSH, VM_STRING, 0, 0, true)).Raw(static_cast<uint32_t>(index));
    }
    Assembler& PushI(int16_t value) { return Raw(Word(VM_PUSH_I, VM_INT, 0, static_cast<uint16_t>(value))); }
    Assembler& PushVar(int16_t scope, int32_t id, uint32_t extra = 0)
    {
        return Raw(Word(VM_PUSH, VM_VAR, 0, static_cast<uint16_t>(scope), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE | REF_NO_INDEX | extra);
    }
    // An element: the index is on the stack.
    Assembler& PushElement(int16_t scope, int32_t id)
    {
        return Raw(Word(VM_PUSH, VM_VAR, 0, static_cast<uint16_t>(scope), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE);
    }
    Assembler& PushLocal(int32_t id)
    {
        return Raw(Word(VM_PUSH_LOCAL, VM_VAR, 0, static_cast<uint16_t>(-7), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE | REF_NO_INDEX);
    }
    Assembler& PushGlobal(int32_t id)
    {
        return Raw(Word(VM_PUSH_GLOBAL, VM_VAR, 0, static_cast<uint16_t>(-5), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE | REF_NO_INDEX);
    }
    Assembler& PushBuiltin(int32_t id)
    {
        return Raw(Word(VM_PUSH_BUILTIN, VM_VAR, 0, static_cast<uint16_t>(-6), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE | REF_NO_INDEX);
    }

    // ---- Stores: a value of `type` on the stack goes into the variable ----
    Assembler& Pop(int16_t scope, int32_t id, uint32_t type = VM_VAR)
    {
        return Raw(Word(VM_POP, VM_VAR, type, static_cast<uint16_t>(scope), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE | REF_NO_INDEX);
    }
    Assembler& PopElement(int16_t scope, int32_t id, uint32_t type = VM_VAR)
    {
        return Raw(Word(VM_POP, VM_VAR, type, static_cast<uint16_t>(scope), true))
            .Raw(static_cast<uint32_t>(id) | REF_SCOPE_IMMEDIATE);
    }

    // ---- Operators (the right operand is on top) ----
    Assembler& Op(uint32_t slot, uint32_t left, uint32_t right, uint32_t mode = 0)
    {
        return Raw(Word(slot, right, left, mode << 8));
    }
    Assembler& Unary(uint32_t slot, uint32_t type, uint32_t mode = 0) { return Raw(Word(slot, type, 0, mode << 8)); }
    Assembler& Set(uint32_t kind, uint32_t left, uint32_t right) { return Raw(Word(VM_SET, right, left, kind << 8)); }
    Assembler& Conv(uint32_t from, uint32_t to, uint32_t mode = 0) { return Raw(Word(VM_CONV, from, to, mode)); }
    Assembler& Dup(uint32_t type, uint16_t immediate) { return Raw(Word(VM_DUP, type, 0, immediate)); }
    Assembler& Popz(uint32_t type) { return Raw(Word(VM_POPZ, type)); }
    // "break" keeps its whole opcode byte 0xFF: words from 0xFF000000 on are the break forms.
    Assembler& Break(int16_t operation) { return Raw(0xFF000000u | VM_EMPTY << 16 | static_cast<uint16_t>(operation)); }

    // ---- Calls and returns ----
    Assembler& Call(int32_t function, uint16_t argc)
    {
        return Raw(Word(VM_CALL, VM_INT, 0, argc, true)).Raw(static_cast<uint32_t>(function));
    }
    Assembler& CallValue(uint16_t argc) { return Raw(Word(VM_CALL, VM_VAR, 0, argc)); }
    Assembler& Ret(uint32_t type = VM_VAR) { return Raw(Word(VM_RET, type)); }
    Assembler& Exit() { return Raw(Word(VM_EXIT, VM_INT)); }

    // ---- Branches ----
    Assembler& Mark(Label& label)
    {
        label.at = Here();
        for (int32_t use : label.uses)
            Patch(use, label.at);
        return *this;
    }
    Assembler& Branch(uint32_t slot, Label& label, uint32_t typeByte = 0)
    {
        const int32_t at = Here();
        Raw(static_cast<uint32_t>(VM_SlotOpcode[slot] & ~0x40u) << 24 | typeByte << 16);
        if (label.at >= 0)
            Patch(at, label.at);
        else
            label.uses.push_back(at);
        return *this;
    }
    Assembler& B(Label& label) { return Branch(VM_B, label); }
    Assembler& Bt(Label& label) { return Branch(VM_BT, label); }
    Assembler& Bf(Label& label) { return Branch(VM_BF, label); }
    Assembler& PushEnv(Label& popEnv) { return Branch(VM_PUSHENV, popEnv); }
    Assembler& PopEnv(Label& blockStart) { return Branch(VM_POPENV, blockStart); }

private:
    void Put(const void* data, size_t size)
    {
        const auto* from = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    }
    void Patch(int32_t at, int32_t target)
    {
        uint32_t word;
        std::memcpy(&word, &bytes[static_cast<size_t>(at)], 4);
        word = (word & 0xFF800000u) | (static_cast<uint32_t>((target - at) / 4) & 0x7FFFFF);
        std::memcpy(&bytes[static_cast<size_t>(at)], &word, 4);
    }
};

}  // namespace vm_test
