#pragma once
// Bytecode chunks: "CODE" entries and the name links of "FUNC" and "VARI".
//
// "CODE": u32 count, count offsets of entries. Entry, format 15 and above: {u32 name, u32
// bytecode length, u16 locals count, u16 argument count, s32 distance from this field to the
// bytecode, u32 0}, the bytecode following at entry + 20; older formats: {u32 name, u32 length}
// and the bytecode at entry + 8.
//
// "FUNC" and "VARI" list names with the places in the bytecode that use them. Those places form
// a chain: the first place's file offset is in the entry, and each place holds the distance to
// the next one until the loader overwrites it with the resolved id. The writer fills the chain
// distances into the bytecode; the last place keeps the bytes it was given.

#include "Writer.h"

namespace gamedata {

struct CodeEntry {
    std::string name;
    std::vector<uint8_t> bytecode;
    uint16_t localsCount = 0;
    uint16_t argumentCount = 0;
};

// Where the bytecode of each entry landed, for the links that point into it.
struct CodeChunk {
    std::vector<RecordHandle> entries;
    uint32_t bytecodeStart = 0;  // bytes from an entry's start to its bytecode
};

// One place in the bytecode: an entry of the code chunk and a byte position in its bytecode,
// counted the way the loader walks the chain (format 15 "FUNC": the operand word itself;
// "VARI" and older "FUNC": the instruction word, whose operand follows 4 bytes later).
struct CodeReference {
    size_t entry = 0;
    uint32_t position = 0;
};

struct FunctionLink {
    std::string name;
    std::vector<CodeReference> occurrences;
};

struct CodeLocals {
    std::string codeName;
    std::vector<std::pair<int32_t, std::string>> locals;  // {index, name}
};

struct VariableLink {
    std::string name;
    int32_t instanceKind = -1;
    int32_t variableId = 0;
    std::vector<CodeReference> occurrences;
};

struct VariableTable {
    uint32_t globalCount = 0;
    uint32_t instanceCount = 0;
    uint32_t flags = 0;
    std::vector<VariableLink> variables;
};

CodeChunk AddCodeChunk(GameDataWriter& writer, std::span<const CodeEntry> entries, uint8_t formatVersion);

// Format 15 and above appends the code-locals table after the links.
void AddFunctionChunk(GameDataWriter& writer, const CodeChunk& code, std::span<const FunctionLink> functions,
    std::span<const CodeLocals> locals, uint8_t formatVersion);

// Format 15 and above writes the header and ends the table with an all-zero entry.
void AddVariableChunk(GameDataWriter& writer, const CodeChunk& code, const VariableTable& table, uint8_t formatVersion);

}  // namespace gamedata
