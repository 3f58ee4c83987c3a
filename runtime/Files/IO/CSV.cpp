#include "Files/IO/CSV.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/JSON_Builtins.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// Cuts the text into lines in place: every line end becomes NUL; the starts of non-empty lines. The
// text ends at its first NUL, which size bounds.
std::vector<char*> SplitLines(char* text, int size)
{
    const char* end = text + String_LengthBounded(text, size);
    std::vector<char*> lines;
    for (char* position = text; position < end;) {
        const size_t length = std::strcspn(position, "\r\n");
        if (length > 0)
            lines.push_back(position);
        position += length;
        if (position < end)
            *position++ = '\0';
    }
    return lines;
}

// Walks one line's fields: field(text) for each, in order. The fields are cut out of the line in
// place, each ended by a NUL. A field with no quote character, as most are, is taken as it stands;
// one with quotes goes through them a character at a time, writing behind what it reads.
template <typename Field>
void ForEachField(char* line, Field field)
{
    bool pairOpen = false;  // the line's next pair quote is the second of its pair
    char* start = line;
    for (;;) {
        char* end = start + std::strcspn(start, ",\"");
        if (*end != '"') {
            const bool last = *end == '\0';
            *end = '\0';
            field(static_cast<const char*>(start));
            if (last)
                return;
            start = end + 1;
            continue;
        }
        char* out = start;
        bool quoting = false;
        char previous = ',';  // the character read before, as the line holds it
        for (char* character = start;; ++character) {
            const char here = *character;
            if (here == '\0' || (here == ',' && !quoting)) {
                *out = '\0';
                field(static_cast<const char*>(start));
                if (here == '\0')
                    return;
                start = character + 1;
                break;
            }
            if (here != '"') {
                *out++ = here;
            } else if (!quoting && previous == ',') {
                quoting = true;
            } else if (quoting && (character[1] == ',' || character[1] == '\0')) {
                quoting = false;
            } else {
                // The second of a pair is kept.
                if (pairOpen)
                    *out++ = '"';
                pairOpen = !pairOpen;
            }
            previous = here;
        }
    }
}

int ColumnCount(const char* line)
{
    std::string copy = line;
    int columns = 0;
    ForEachField(copy.data(), [&](const char*) { ++columns; });
    return columns;
}

}  // namespace

void Grid_SetCellText(CDS_Grid* grid, int column, int row, const char* text)
{
    if (grid == nullptr || text == nullptr || !grid->Inside(column, row))
        return;
    // A string is nothing the collector traces, so it goes straight into the cell.
    RValue* cell = grid->Cell(column, row);
    cell->FreeOwned();
    RValue::InitString(cell, text);
}

namespace {

// Short texts, which most cells of a big file are, share one string each: a file of commas costs a
// value a cell, not a string a cell.
class ShortTexts {
public:
    void Store(CDS_Grid* grid, int column, int row, const char* text)
    {
        const size_t length = std::strlen(text);
        if (length > SHARED_LENGTH || !grid->Inside(column, row)) {
            Grid_SetCellText(grid, column, row, text);
            return;
        }
        uint32_t key = static_cast<uint32_t>(length) << 24;
        for (size_t at = 0; at < length; ++at)
            key |= static_cast<uint32_t>(static_cast<unsigned char>(text[at])) << (8 * at);
        auto found = m_texts.find(key);
        if (found == m_texts.end()) {
            if (m_texts.size() >= SHARED_TEXTS) {
                Grid_SetCellText(grid, column, row, text);
                return;
            }
            found = m_texts.emplace(key, RValue()).first;
            RValue::InitString(&found->second, text);
        }
        *grid->Cell(column, row) = found->second;
    }

private:
    static constexpr size_t SHARED_LENGTH = 3;
    static constexpr size_t SHARED_TEXTS = 65536;
    std::unordered_map<uint32_t, RValue> m_texts;
};

}  // namespace

bool CSV_FillGrid(char** lines, int lineCount, int columnCount, int grid)
{
    CDS_Grid* target = g_DsGrids.Get(grid);
    if (target == nullptr)
        return false;
    ShortTexts shared;
    for (int row = 0; row < lineCount; ++row) {
        int column = 0;
        ForEachField(lines[row], [&](const char* text) {
            if (column < columnCount)
                shared.Store(target, column, row, text);
            ++column;
        });
    }
    return true;
}

int CSV_LoadText(char* text, int size)
{
    std::vector<char*> lines = SplitLines(text, size);
    if (lines.empty())
        return -1;
    const int columns = ColumnCount(lines[0]);
    const int rows = static_cast<int>(lines.size());
    if (int64_t{columns} * rows > CSV_CELL_LIMIT) {
        Runner_DebugOutput("load_csv: %d columns by %d rows is more than %lld cells; not loaded\n", columns, rows,
            static_cast<long long>(CSV_CELL_LIMIT));
        return -1;
    }
    const int grid = DsGrid_Create(columns, rows);
    if (!CSV_FillGrid(lines.data(), rows, columns, grid)) {
        if (g_DsGrids.Valid(grid))
            g_DsGrids.Destroy(grid);
        return -1;
    }
    return grid;
}

int CSV_Load(const char* name)
{
    int size = 0;
    char* text = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &size, SANDBOX_TEXT_LIMIT)
        : LoadSave_BundleFileExists(name)      ? LoadSave_ReadBundleFile(name, &size, SANDBOX_TEXT_LIMIT)
                                               : nullptr;
    if (text == nullptr)
        return -1;
    const int grid = size > 0 ? CSV_LoadText(text, size) : -1;
    MEM_FREE(text);
    return grid;
}

void F_LoadCsv(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (args[0].Kind() != VALUE_STRING) {
        Error_Raise("load_csv - parameter should be a filename");
        return;
    }
    result = static_cast<double>(CSV_Load(RValue::GetText(&args[0])));
}
