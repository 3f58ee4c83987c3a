// "VARI" and "FUNC": the names that data-file bytecode uses, each with a chain of the places that
// use it. The first place's file offset is in the entry; each place holds the distance to the next.
// The loader writes the resolved id over every place.
//
// "VARI", format 15 and above: {global count, instance count, flags}, then 20-byte entries {name,
// instance kind, variable id, occurrences, first place} until a name of 0; the word 4 bytes after a
// place keeps its top 5 bits and takes the id in the low 27, its low 28 bits (signed) lead on.
// Older: 12-byte entries {name, occurrences, first place} to the end, 29-bit distances.
// "FUNC", format 15 and above: count, then 12-byte entries {name, occurrences, first place}; the
// place itself is the chain word and takes the function index. Older: entries to the end of the
// chunk, the chain word 4 bytes after the place.

#include <cstdint>

#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameDataCodeLocals.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

constexpr int NEW_FORMAT = 15;
constexpr int OLD_FORMAT_KIND = INT32_MIN;   // entries of older formats carry no instance kind
constexpr int32_t VARIABLE_ID_USES_ID = -6;  // an entry whose variable id is -6 resolves with that id as kind

int32_t SignExtend(uint32_t value, int bits)
{
    const int64_t sign = int64_t{1} << (bits - 1);
    const int64_t field = static_cast<int64_t>(value) & (sign * 2 - 1);
    return static_cast<int32_t>((field ^ sign) - sign);
}

// How a chain is walked and patched.
struct Chain {
    uint32_t wordShift;  // where the chain word lies after a place
    int distanceBits;    // the low bits of the word, as read, that lead to the next place
    uint32_t keptMask;   // bits of the word the id leaves alone
};

// A chain may loop, so every place spends four bytes of a budget as large as the file.
class ChainWalker {
public:
    explicit ChainWalker(const GameDataView& file) : m_file(file), m_budget(file.Size() / 4) { }

    bool Patch(uint32_t first, uint32_t occurrences, uint32_t id, const Chain& chain)
    {
        if (occurrences > m_budget) {
            m_file.Damage("link chain", first);
            return false;
        }
        m_budget -= occurrences;
        int64_t place = first;
        for (uint32_t i = 0; i < occurrences; ++i) {
            uint32_t word = 0;
            if (place < 0 || !m_file.U32(static_cast<uint64_t>(place) + chain.wordShift, &word, "link chain")) {
                m_file.Damage("link chain", static_cast<uint64_t>(place < 0 ? 0 : place));
                return false;
            }
            m_file.WriteU32(static_cast<uint64_t>(place) + chain.wordShift,
                (word & chain.keptMask) | (id & ~chain.keptMask), "link chain");
            place += SignExtend(word, chain.distanceBits);
        }
        return true;
    }

private:
    const GameDataView& m_file;
    uint64_t m_budget;
};

// Format 15 and above resolves through the game data's name tables, older formats through the
// compiled-name list.
bool ResolveVariable(const GameDataView& file, uint32_t nameOffset, int instanceKind, int* id)
{
    const char* name = nullptr;
    if (!file.Text(nameOffset, &name, "variable name"))
        return false;
    *id = instanceKind == OLD_FORMAT_KIND ? Variable_FindOrAddLinkName(name) : Variable_ResolveName(name, instanceKind);
    if (*id < 0)
        return GameData_Refuse("Unable to find variable %s", name != nullptr ? name : "");
    return true;
}

bool ResolveFunction(const GameDataView& file, uint32_t nameOffset, int* index)
{
    const char* name = nullptr;
    if (!file.Text(nameOffset, &name, "function name"))
        return false;
    if (!Function_Find(name, index))
        return GameData_Refuse("Unable to find function %s", name != nullptr ? name : "");
    return true;
}

bool VariablesOfNewFormat(const GameDataView& file, const GameDataChunk& chunk)
{
    static constexpr Chain CHAIN{4, 28, 0xF8000000u};
    ChainWalker walker(file);
    const uint64_t end = uint64_t{chunk.body} + chunk.length;
    const uint32_t entries = (chunk.length - 12) / 20;
    uint32_t globalCount = 0, instanceCount = 0, flags = 0;
    file.U32(chunk.body, &globalCount, "variable counts");
    file.U32(chunk.body + 4ull, &instanceCount, "variable counts");
    file.U32(chunk.body + 8ull, &flags, "variable counts");
    // Every counted variable has an entry, so larger counts are damage, not a reason to allocate.
    if (globalCount > entries || instanceCount > entries) {
        file.Damage("variable counts", chunk.body);
        return false;
    }
    Variable_Init(static_cast<int>(globalCount), static_cast<int>((chunk.length + 7) / 20), static_cast<int>(flags));
    Variable_SetNewFormat(true);
    for (uint64_t entry = uint64_t{chunk.body} + 12; entry + 20 <= end; entry += 20) {
        uint32_t name = 0, occurrences = 0, first = 0;
        int32_t kind = 0, variableId = 0;
        file.U32(entry, &name, "variable entry");
        if (name == 0)
            return true;
        int id = -1;
        file.S32(entry + 4, &kind, "variable entry");
        file.S32(entry + 8, &variableId, "variable entry");
        file.U32(entry + 12, &occurrences, "variable entry");
        file.U32(entry + 16, &first, "variable entry");
        if (!ResolveVariable(file, name, variableId == VARIABLE_ID_USES_ID ? variableId : kind, &id)
            || !walker.Patch(first, occurrences, static_cast<uint32_t>(id), CHAIN))
            return false;
    }
    return true;
}

bool VariablesOfOldFormat(const GameDataView& file, const GameDataChunk& chunk)
{
    static constexpr Chain CHAIN{4, 29, 0xF8000000u};
    ChainWalker walker(file);
    const uint64_t end = uint64_t{chunk.body} + chunk.length;
    Variable_SetNewFormat(false);
    for (uint64_t entry = chunk.body; entry + 12 <= end; entry += 12) {
        uint32_t name = 0, occurrences = 0, first = 0;
        int id = -1;
        file.U32(entry, &name, "variable entry");
        file.U32(entry + 4, &occurrences, "variable entry");
        file.U32(entry + 8, &first, "variable entry");
        if (!ResolveVariable(file, name, OLD_FORMAT_KIND, &id)
            || !walker.Patch(first, occurrences, static_cast<uint32_t>(id), CHAIN))
            return false;
    }
    return true;
}

bool LinkFunctions(const GameDataView& file, uint64_t entry, uint64_t end, const Chain& chain)
{
    ChainWalker walker(file);
    for (; entry + 12 <= end; entry += 12) {
        uint32_t name = 0, occurrences = 0, first = 0;
        int index = -1;
        file.U32(entry, &name, "function entry");
        file.U32(entry + 4, &occurrences, "function entry");
        file.U32(entry + 8, &first, "function entry");
        if (!ResolveFunction(file, name, &index)
            || !walker.Patch(first, occurrences, static_cast<uint32_t>(index), chain))
            return false;
    }
    return true;
}

}  // namespace

bool GameData_ScanVariables(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("VARI_Load()\n");
    GameDataState& state = GameData_State();
    state.variableBlock = chunk.body;
    state.variableWords = chunk.length / 4;
    if (chunk.length < 32) {
        Variable_Init(0, 0, 0);
        return true;
    }
    return state.formatVersion >= NEW_FORMAT ? VariablesOfNewFormat(file, chunk) : VariablesOfOldFormat(file, chunk);
}

bool GameData_ReadFunctions(const GameDataView& file, const GameDataChunk& chunk)
{
    const uint64_t end = uint64_t{chunk.body} + chunk.length;
    if (GameData_State().formatVersion < NEW_FORMAT)
        return LinkFunctions(file, chunk.body, end, Chain{4, 32, 0});
    uint32_t count = 0;
    if (!file.U32(chunk.body, &count, "function table") || uint64_t{chunk.body} + 4 + uint64_t{count} * 12 > end) {
        file.Damage("function table", chunk.body);
        return false;
    }
    const uint64_t links = uint64_t{chunk.body} + 4 + uint64_t{count} * 12;
    return LinkFunctions(file, uint64_t{chunk.body} + 4, links, Chain{0, 32, 0}) && CodeLocals_Load(file, links, end);
}
