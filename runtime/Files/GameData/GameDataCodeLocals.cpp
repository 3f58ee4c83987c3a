/*
 * Parses the code-locals block into a table of owned strings and looks entries up by code name.
 * Loading fills a separate table and swaps it in only once the whole block has been read, so
 * lookups never see part of a block.
 */
#include "Files/GameData/GameDataCodeLocals.h"

#include <utility>

#include "Files/GameData/GameDataView.h"

namespace {

constexpr uint64_t ENTRY_BYTES = 8;
constexpr uint64_t LOCAL_BYTES = 8;

std::vector<CodeLocals> s_table;

// The text at a name offset; false when it leaves the file.
bool NameAt(const GameDataView& file, uint64_t at, std::string* out)
{
    uint32_t offset = 0;
    const char* text = nullptr;
    if (!file.U32(at, &offset, "code locals") || !file.Text(offset, &text, "code locals"))
        return false;
    *out = text != nullptr ? text : "";
    return true;
}

bool Read(const GameDataView& file, uint64_t at, uint64_t end, std::vector<CodeLocals>* table)
{
    uint32_t count = 0;
    // Also ensures that end - at below cannot wrap.
    if (at + 4 > end || !file.U32(at, &count, "code locals"))
        return false;
    at += 4;
    // Every entry takes 8 bytes at least: a count past that cannot be in the block.
    if (count > (end - at) / ENTRY_BYTES)
        return false;
    table->reserve(count);
    for (uint32_t entry = 0; entry < count; ++entry) {
        uint32_t locals = 0;
        CodeLocals record;
        if (at + ENTRY_BYTES > end || !file.U32(at, &locals, "code locals") || !NameAt(file, at + 4, &record.codeName))
            return false;
        at += ENTRY_BYTES;
        // Bounds the count before resize allocates for it; dividing avoids an overflowing product.
        // With 16 bytes left, 2 locals fit and 3 are refused.
        if (locals > (end - at) / LOCAL_BYTES)
            return false;
        record.localNames.resize(locals);
        for (std::string& name : record.localNames) {
            // Skips the local's index, which is not kept.
            if (!NameAt(file, at + 4, &name))
                return false;
            at += LOCAL_BYTES;
        }
        table->push_back(std::move(record));
    }
    return true;
}

}  // namespace

bool CodeLocals_Load(const GameDataView& file, uint64_t start, uint64_t end)
{
    // Cleared first, so a refused block does not leave the previous game's names behind.
    s_table.clear();
    std::vector<CodeLocals> table;
    if (!Read(file, start, end, &table)) {
        file.Damage("code locals", start);
        return false;
    }
    s_table = std::move(table);
    return true;
}

const CodeLocals* CodeLocals_Find(const char* codeName)
{
    if (codeName == nullptr)
        return nullptr;
    // Compares the text, not the pointer; the first of duplicate names wins. The result points
    // into the table and is invalid after the next load or clear.
    for (const CodeLocals& entry : s_table)
        if (entry.codeName == codeName)
            return &entry;
    return nullptr;
}

void CodeLocals_Clear() { s_table.clear(); }
