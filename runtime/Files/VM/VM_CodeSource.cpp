/*
 * Keeps the code records and two string tables in one shared store, filled whole by the setters
 * and read by index, where a bad index gives null.
 */
#include "Files/VM/VM_CodeSource.h"

#include <utility>

#include "Files/VM/VM_Internal.h"

namespace {

struct CodeSource {
    std::vector<VMCodeRecord> records;
    // Only the pointers are held, so the texts must outlive their table.
    std::vector<const char*> strings;
    std::vector<const char*> debugStrings;
};

CodeSource& Source()
{
    // Built on first use, so a setter can run even during static initialization.
    static CodeSource source;
    return source;
}

const char* Entry(const std::vector<const char*>& table, int32_t index)
{
    // With 3 entries, indexes -1 and 3 both give null.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void VM_SetCodeRecords(std::vector<VMCodeRecord> records) { Source().records = std::move(records); }

const VMCodeRecord* VM_CodeRecord(int32_t codeIndex)
{
    const auto& records = Source().records;
    if (codeIndex < 0 || static_cast<size_t>(codeIndex) >= records.size())
        return nullptr;
    // Points into the vector, so it dangles once the records are replaced or cleared.
    const VMCodeRecord* record = &records[static_cast<size_t>(codeIndex)];
    // A record without a block counts as absent.
    return record->block != nullptr ? record : nullptr;
}

void VM_SetStringTable(std::vector<const char*> texts) { Source().strings = std::move(texts); }
void VM_SetDebugStringTable(std::vector<const char*> texts) { Source().debugStrings = std::move(texts); }
int32_t VM_StringCount() { return static_cast<int32_t>(Source().strings.size()); }

const char* VM_String(int32_t index) { return Entry(Source().strings, index); }
const char* VM_DebugString(int32_t index) { return Entry(Source().debugStrings, index); }

void VM_ClearCodeSource() { Source() = CodeSource{}; }
