// "CODE" in the second pass: bytecode of formats before 15 is rewritten in place to the current
// opcode numbering; newer formats are only checked. Every block is then verified as the interpreter
// will read it (operands inside the block, branch targets on instructions, string indexes inside the
// string table) and handed to the interpreter with the string table; a malformed block refuses the
// load.
//
// Instruction word: opcode in bits 24-28 (bits 29-31 kept), bit 30 set when an operand follows,
// operand type in bits 16-19 (types 0 and 3: 8 bytes; 1, 2, 4, 5, 6: 4 bytes; others: none).

#include "Files/GameData/GameDataChunks.h"

#include <vector>

#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_CodeSource.h"

namespace {

constexpr uint8_t OPCODE_MAP[32] = {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 21, 21, 21,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
constexpr uint32_t OPCODE_COMPARE = 21;

uint32_t OperandSize(uint32_t word)
{
    if ((word & 0x40000000u) == 0)
        return 0;
    switch ((word >> 16) & 0xF) {
    case 0:
    case 3:
        return 8;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
        return 4;
    default:
        return 0;
    }
}

uint32_t Translate(uint32_t word)
{
    const uint32_t opcode = OPCODE_MAP[(word >> 24) & 0x1F];
    uint32_t translated = (word & ~0x1F000000u) | opcode << 24;
    if (opcode == OPCODE_COMPARE)
        translated = (translated & ~0xFF00u) | (((word >> 24) - 16) & 0xFF) << 8;
    return translated;
}

bool TranslateEntry(const GameDataView& file, uint64_t entry, VMCodeRecord* record)
{
    int32_t length = 0;
    if (!file.S32(entry + 4, &length, "code entry"))
        return false;
    if (length <= 0)
        return true;
    const uint64_t start = entry + 8;
    record->block = file.Base() + start;
    record->size = length;
    if (!file.Require(start, static_cast<uint32_t>(length), "bytecode"))
        return false;
    for (uint64_t at = start; at + 4 <= start + static_cast<uint32_t>(length);) {
        uint32_t word = 0;
        file.U32(at, &word, "bytecode");
        file.WriteU32(at, Translate(word), "bytecode");
        at += 4 + OperandSize(word);
    }
    return true;
}

bool CheckEntry(const GameDataView& file, uint64_t entry, VMCodeRecord* record)
{
    int32_t length = 0;
    int32_t distance = 0;
    uint32_t skip = 0;
    uint32_t counts = 0;
    if (!file.S32(entry + 4, &length, "code entry") || !file.U32(entry + 8, &counts, "code entry")
        || !file.S32(entry + 12, &distance, "code entry") || !file.U32(entry + 16, &skip, "code entry"))
        return false;
    if (skip != 0 || length <= 0)
        return true;
    const int64_t start = static_cast<int64_t>(entry) + 12 + distance;
    if (start < 0) {
        file.Damage("bytecode", entry);
        return false;
    }
    if (!file.Require(static_cast<uint64_t>(start), static_cast<uint32_t>(length), "bytecode"))
        return false;
    record->block = file.Base() + start;
    record->size = length;
    record->localsCount = static_cast<int32_t>(counts & 0xFFFF);
    record->argumentWord = static_cast<int32_t>(counts >> 16);
    return true;
}

// The string table's texts ({u32 length, text} at each offset; 0 names no text).
bool ReadStrings(const GameDataView& file, std::vector<const char*>& texts)
{
    const GameDataState& state = GameData_State();
    texts.assign(state.stringCount, nullptr);
    for (uint32_t i = 0; i < state.stringCount; ++i) {
        uint32_t offset = 0;
        if (!file.U32(uint64_t{state.stringTable} + 4 * uint64_t{i}, &offset, "string table"))
            return false;
        if (offset != 0 && !file.Text(offset + 4, &texts[i], "string"))
            return false;
    }
    return true;
}

bool VerifyBlock(uint32_t entry, const VMCodeRecord& record, int32_t stringCount)
{
    if (record.block == nullptr)
        return true;
    VMLimits limits;
    limits.stringCount = stringCount;
    int32_t at = 0;
    const char* fault = VM_Verify(record.block, record.size, limits, &at);
    if (fault == nullptr)
        return true;
    return GameData_Refuse("the bytecode of code entry %u is malformed at byte %d: %s", entry, at, fault);
}

}  // namespace

bool GameData_TranslateCode(const GameDataView& file, const GameDataChunk& chunk)
{
    const GameDataState& state = GameData_State();
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "code table"))
        return false;
    std::vector<const char*> strings;
    if (!ReadStrings(file, strings))
        return false;
    std::vector<VMCodeRecord> records(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = 0;
        file.U32(uint64_t{chunk.body} + 4 + 4 * uint64_t{i}, &entry, "code table");
        uint32_t name = 0;
        const bool fine = file.U32(entry, &name, "code entry") && file.Text(name, &records[i].name, "code name")
            && (state.formatVersion < 15 ? TranslateEntry(file, entry, &records[i])
                                         : CheckEntry(file, entry, &records[i]));
        if (!fine || !VerifyBlock(i, records[i], static_cast<int32_t>(strings.size())))
            return false;
    }
    VM_SetStringTable(std::move(strings));
    VM_SetCodeRecords(std::move(records));
    return true;
}
