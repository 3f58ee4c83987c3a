#include "Files/VM/VM_Buffer.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Function_Registry.h"
#include "Files/VM/VM_Fast.h"
#include "Files/VM/VM_Fused.h"
#include "Files/VM/VM_Handlers.h"
#include "Files/VM/VM_Opcodes.h"
#include "Files/Value/String.h"

// The tables of one block, shared by every buffer over it.
struct VMDecoded {
    VMEntry* entries;
    VMHandler* handlers;
    int32_t* offsets;
    int32_t* follows;
    int32_t* index;
    BuiltinSite* sites;
    int32_t count;
    int32_t size;
    int32_t users;
};

namespace {

// Block address -> its tables.
std::unordered_map<const uint8_t*, VMDecoded*>& DecodeCache()
{
    static std::unordered_map<const uint8_t*, VMDecoded*> cache;
    return cache;
}

uint32_t WordAt(const uint8_t* block, int32_t offset)
{
    uint32_t word;
    std::memcpy(&word, block + offset, 4);
    return word;
}

uint32_t OperandWordAt(const uint8_t* block, int32_t offset) { return WordAt(block, offset + 4); }

// The pre-decoded forms: a superinstruction over the sequence that starts here, else the fast steps
// and fast handlers of the general handler's commonest cases. The entry's handler is the one the
// instruction runs alone: a fast step falls back on its slot's.
void ChooseForms(VMEntry* entry, uint32_t word, const uint8_t* block, int32_t size, int32_t offset, int32_t* covered)
{
    const uint32_t slot = VM_Slot(word);
    *covered = 1;
    entry->step = VM_StepHandler;
    entry->handler = VM_SlotHandlers[slot];
    if (const VMStepper fused = VM_FusedStep(block, size, offset, covered); fused != nullptr) {
        entry->step = fused;
        return;
    }
    if (slot == VM_POP && VM_FirstType(word) == VM_VAR && VM_SecondType(word) == VM_VAR && VM_Immediate(word) == -7
        && (word & VM_OPERAND_BIT) != 0)
        entry->handler = DoPopLocalFast;  // its fast step as well, below
    // Its fast step as well, below.
    if (slot == VM_CONV && (word & 0xF00) == 0 && ((word >> 16) & 0xFF) == 0x52)
        entry->handler = DoConvIntToVar;
    if (slot == VM_CALL && VM_FirstType(word) == VM_INT && (word & VM_OPERAND_BIT) != 0) {
        const int32_t function = static_cast<int32_t>(OperandWordAt(block, offset));
        if (function >= 0 && function < 100000) {
            entry->handler = DoCallBuiltinFast;
            entry->step = VM_CallBuiltinStep;
            return;
        }
        if (function >= 100000 && function <= 500000 && function != 499999) {
            entry->handler = DoCallScriptFast;
            return;
        }
    }
    const uint32_t operandWord = VM_OperandSize(word) >= 4 ? OperandWordAt(block, offset) : 0;
    if (const VMStepper fast = VM_FastStep(word, operandWord); fast != nullptr)
        entry->step = fast;
}

}  // namespace

// ---- Verification ----

bool VM_WordBranches(uint32_t word)
{
    const uint32_t slot = VM_Slot(word);
    if (slot == VM_B || slot == VM_BT || slot == VM_BF || slot == VM_PUSHENV)
        return true;
    return slot == VM_POPENV && ((word >> 16) & 0xFF) != 0xF0;
}

namespace {

// The operand bytes an instruction's handler reads whether or not the word announces them: a word
// that announces fewer would have its handler read past the instruction, maybe past the code.
uint32_t OperandBytesRead(uint32_t word)
{
    switch (VM_Slot(word)) {
    case VM_PUSH:
        return VM_TypeOperandSize[VM_FirstType(word)];
    case VM_PUSH_LOCAL:
    case VM_PUSH_GLOBAL:
    case VM_PUSH_BUILTIN:
        return 4;
    case VM_CALL:
        return VM_FirstType(word) == VM_INT ? 4 : 0;
    default:
        return 0;
    }
}

}  // namespace

const char* VM_Verify(const uint8_t* block, int32_t size, const VMLimits& limits, int32_t* failedAt)
{
    if (size < 0 || size % 4 != 0 || (size > 0 && block == nullptr)) {
        if (failedAt != nullptr)
            *failedAt = 0;
        return "code size is not a whole number of words";
    }
    std::vector<bool> starts(static_cast<size_t>(size / 4) + 1, false);
    int32_t offset = 0;
    const char* fault = nullptr;
    while (offset < size && fault == nullptr) {
        starts[static_cast<size_t>(offset / 4)] = true;
        const uint32_t word = WordAt(block, offset);
        const uint32_t operandSize = VM_OperandSize(word);
        if (static_cast<int64_t>(offset) + 4 + operandSize > size) {
            fault = "operand past the end of the code";
            break;
        }
        if (OperandBytesRead(word) > operandSize) {
            fault = "instruction without the operand it reads";
            break;
        }
        // A push of a type without an inline operand has no operand word to check.
        if (VM_Slot(word) == VM_PUSH && operandSize >= 4) {
            const int32_t operand = static_cast<int32_t>(OperandWordAt(block, offset));
            const uint32_t type = VM_FirstType(word);
            const int32_t limit = type == VM_STRING ? limits.stringCount
                : type == VM_DEBUG_STRING           ? limits.debugStringCount
                                                    : -1;
            if ((type == VM_STRING || type == VM_DEBUG_STRING) && limit >= 0 && (operand < 0 || operand >= limit))
                fault = "string index out of range";
        }
        if (fault == nullptr)
            offset += 4 + static_cast<int32_t>(operandSize);
    }
    if (fault == nullptr) {
        starts[static_cast<size_t>(size / 4)] = true;
        for (offset = 0; offset < size; offset += 4 + static_cast<int32_t>(VM_OperandSize(WordAt(block, offset)))) {
            const uint32_t word = WordAt(block, offset);
            if (!VM_WordBranches(word))
                continue;
            const int64_t target = int64_t{offset} + VM_BranchOffset(word);
            if (target < 0 || target > size || !starts[static_cast<size_t>(target / 4)]) {
                fault = "branch target outside the code or inside an instruction";
                break;
            }
        }
    }
    if (fault != nullptr && failedAt != nullptr)
        *failedAt = offset;
    return fault;
}

// ---- VMBuffer ----

VMBuffer::VMBuffer(const uint8_t* codeBlock, int32_t codeSize, int32_t locals, int32_t arguments, bool owns)
    : size(codeSize), localsCount(locals), argumentWord(arguments), block(codeBlock), ownsBlock(owns)
{
}

VMBuffer::~VMBuffer()
{
    FreeDecoded();
    if (ownsBlock)
        Mem_Free(const_cast<uint8_t*>(block));
}

bool VMBuffer::Decode(const VMLimits& limits, const char** error)
{
    if (m_decoded != nullptr)
        return true;
    auto& cache = DecodeCache();
    VMDecoded* decoded = nullptr;
    auto found = cache.find(block);
    if (found != cache.end() && found->second->size == size) {
        decoded = found->second;
    } else {
        const char* fault = VM_Verify(block, size, limits);
        if (fault != nullptr) {
            if (error != nullptr)
                *error = fault;
            return false;
        }
        decoded = Build();
        // A block read with another size keeps tables of its own, outside the cache.
        if (found == cache.end())
            cache[block] = decoded;
    }
    ++decoded->users;
    m_decoded = decoded;
    entries = decoded->entries;
    handlers = decoded->handlers;
    offsets = decoded->offsets;
    follows = decoded->follows;
    index = decoded->index;
    sites = decoded->sites;
    instructionCount = decoded->count;
    return true;
}

VMDecoded* VMBuffer::Build() const
{
    int32_t count = 0;
    for (int32_t offset = 0; offset < size; offset += 4 + static_cast<int32_t>(VM_OperandSize(WordAt(block, offset))))
        ++count;
    auto* decoded = new VMDecoded{};
    decoded->entries = static_cast<VMEntry*>(MEM_ALLOC(sizeof(VMEntry) * static_cast<size_t>(count + 1)));
    decoded->handlers = static_cast<VMHandler*>(MEM_ALLOC(sizeof(VMHandler) * static_cast<size_t>(count + 1)));
    decoded->offsets = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * static_cast<size_t>(count + 1)));
    decoded->follows = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * static_cast<size_t>(count + 1)));
    decoded->index = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t) * static_cast<size_t>(size / 4 + 1)));
    for (int32_t i = 0; i <= size / 4; ++i)
        decoded->index[i] = -1;
    VMEntry* const entries = decoded->entries;
    int32_t ordinal = 0;
    for (int32_t offset = 0; offset < size; ++ordinal) {
        const uint32_t word = WordAt(block, offset);
        decoded->index[offset / 4] = ordinal;
        decoded->offsets[ordinal] = offset;
        int32_t covered = 1;
        VMEntry& entry = entries[ordinal];
        ChooseForms(&entry, word, block, size, offset, &covered);
        entry.at = block + offset;
        // A direct script call goes on at the callee's first instruction.
        entry.next = entry.handler == DoCallScriptFast ? 0 : ordinal + covered;
        entry.jump = ordinal + covered - 1;  // for now the last instruction the step covers
        offset += 4 + static_cast<int32_t>(VM_OperandSize(word));
    }
    // The end of the code is a branch target like any other; its spare handler never runs.
    decoded->index[size / 4] = count;
    decoded->offsets[count] = size;
    entries[count] = {VM_StepHandler, VM_SlotHandlers[VM_EXIT], block + size, count, -1};
    for (ordinal = 0; ordinal < count; ++ordinal) {
        VMEntry& entry = entries[ordinal];
        // A fused push whose value feeds a direct script call runs the call itself.
        if (entry.next == ordinal + VM_FUSED_PUSH_SPAN && entries[entry.next].handler == DoCallScriptFast
            && !VM_IsIndexedStep(entry.step))
            entry.next = 0;
        // The target of a step that ends in a branch ("b", a fused conditional branch); verified.
        const int32_t last = decoded->offsets[entry.jump];
        const uint32_t word = WordAt(block, last);
        const bool branches = entry.step != VM_StepHandler && VM_WordBranches(word);
        entry.jump = branches ? decoded->index[(last + VM_BranchOffset(word)) / 4] : -1;
        decoded->handlers[ordinal] = entry.handler;
        decoded->follows[ordinal] = entry.next;
    }
    int32_t siteCount = 0;
    for (ordinal = 0; ordinal < count; ++ordinal) {
        if (entries[ordinal].step == VM_CallBuiltinStep)
            entries[ordinal].jump = siteCount++;
    }
    decoded->sites = new BuiltinSite[static_cast<size_t>(siteCount)];
    decoded->handlers[count] = entries[count].handler;
    decoded->follows[count] = count;
    decoded->count = count;
    decoded->size = size;
    return decoded;
}

void VMBuffer::FreeDecoded()
{
    VMDecoded* decoded = m_decoded;
    m_decoded = nullptr;
    entries = nullptr;
    handlers = nullptr;
    offsets = nullptr;
    follows = nullptr;
    index = nullptr;
    sites = nullptr;
    if (decoded == nullptr || --decoded->users > 0)
        return;
    auto& cache = DecodeCache();
    if (auto found = cache.find(block); found != cache.end() && found->second == decoded)
        cache.erase(found);
    MEM_FREE(decoded->entries);
    MEM_FREE(decoded->handlers);
    MEM_FREE(decoded->offsets);
    MEM_FREE(decoded->follows);
    MEM_FREE(decoded->index);
    delete[] decoded->sites;
    delete decoded;
}

int VM_DecodeCacheCount() { return static_cast<int>(DecodeCache().size()); }
