#pragma once
// VMBuffer: the bytecode of one code unit and its decoded tables.
//
//   entries   one step per instruction in instruction order, plus one spare entry: what the fast loop
//             runs (see VMEntry)
//   handlers  the general-signature handler of each instruction, in the same order: the fast form of a
//             word that has one with that signature, else its slot's handler
//   offsets   the offset of each instruction, in the same order; the spare entry holds the code size
//   follows   the ordinal that most likely runs after each instruction: the next one, past a whole
//             fused sequence for a superinstruction, the callee's first for a script call; a step that
//             runs a general handler checks it against the run's and goes on without waiting to read
//             that back
//   sites     one kept registry entry per built-in call by index, so a call looks its built-in up once
//   index     one int32 per 4-byte word: the ordinal of the instruction that starts there, else -1;
//             the entry at the end of the code (size / 4) names the spare handler, so a branch to the
//             end of the code is an ordinary target
//
// Blocks are outside input (the game data's code chunk, the debugger link): Decode verifies a block
// before it builds anything (VM_Verify), and a block that fails never runs. Buffers over one block
// share one pair of tables through the decode cache; the tables are counted, so they are freed (and
// their cache entry dropped) when the last buffer that uses them lets go, and no buffer is ever left
// holding freed tables.

#include <cstdint>

struct VMExec;
struct VMEntry;
struct BuiltinSite;
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);

// What a step answers in two registers: the stack pointer and the ordinal that runs next.
struct VMStep {
    uint8_t* sp;
    int64_t ordinal;  // as wide as the pointer: a step that ends in another step's call is a plain jump
};
using VMStepper = VMStep (*)(uint8_t* sp, const VMEntry* entry, VMExec* run);

// One instruction as the fast loop runs it, all in one 32-byte entry: the step, the handler it falls
// back on (or wraps), the word and the ordinals that can follow. A step hands the next ordinal back
// in a register, so the loop never waits for a stored one; only the general handlers it wraps keep
// the run's ordinal current (their callees read it).
struct VMEntry {
    VMStepper step;
    VMHandler handler;
    const uint8_t* at;  // the instruction word
    int32_t next;       // as the follows table
    int32_t jump;       // the target's ordinal of "b" and of a fused conditional branch; a built-in call's
                        // place in the sites table; else -1
};

// What a block's operands may name; a limit below 0 is not checked.
struct VMLimits {
    int32_t stringCount = -1;       // ".s" operands of "push"
    int32_t debugStringCount = -1;  // ".ds" operands of "push"
};

// The code flags of a bytecode record (bits 12-15 of its argument word).
constexpr uint32_t VM_CODE_USES_ARGUMENTS = 0x1;
constexpr uint32_t VM_CODE_KEEPS_LOCALS = 0x2;
constexpr uint32_t VM_CODE_NO_LOCALS = 0x4;

class VMBuffer {
public:
    // The block stays the caller's unless ownsBlock (then it is a Mem_Alloc block freed here).
    VMBuffer(const uint8_t* block, int32_t size, int32_t localsCount, int32_t argumentWord, bool ownsBlock);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Builds (or shares) the tables; false, with the reason in *error when given, for a block that
    // fails verification.
    bool Decode(const VMLimits& limits = VMLimits{}, const char** error = nullptr);
    void FreeDecoded();

    int32_t ArgumentCount() const { return argumentWord & 0x0FFF; }
    uint32_t CodeFlags() const { return (static_cast<uint32_t>(argumentWord) >> 12) & 0xF; }

    int32_t size;
    int32_t localsCount;
    int32_t argumentWord;
    const uint8_t* block;
    VMEntry* entries = nullptr;
    VMHandler* handlers = nullptr;
    int32_t* offsets = nullptr;
    int32_t* follows = nullptr;
    int32_t* index = nullptr;
    BuiltinSite* sites = nullptr;
    int32_t instructionCount = 0;
    bool ownsBlock;

private:
    struct VMDecoded* Build() const;
    struct VMDecoded* m_decoded = nullptr;
};

// ---- Verification ----
// Checks a block before anything reads it: size a multiple of 4; every operand inside the block;
// every branch and with-block target on an instruction start or the end of the code; string
// operands inside their tables. Null when the block is sound, else the reason (static text).
// *failedAt, when given, receives the offset of the faulty instruction.
const char* VM_Verify(const uint8_t* block, int32_t size, const VMLimits& limits, int32_t* failedAt = nullptr);

// Whether the word's slot branches (b, bt, bf, pushenv, and popenv's next-iteration form).
bool VM_WordBranches(uint32_t word);

// ---- Decode cache (tests) ----
int VM_DecodeCacheCount();
