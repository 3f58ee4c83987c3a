/*
 * Finds the source line that belongs to a bytecode offset. DebugInfo_Find picks the entry for the
 * offset, and the entry's position counts characters, not bytes, in the source text.
 * SourceLine_Number searches a table of line starts for that position, while SourceLine_Text walks
 * the text itself. Tables are cached by the text's address, so a text must keep its address and
 * contents until SourceLines_ClearCache is called.
 */
#include "Files/VM/VM_SourceLines.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

constexpr char LINE_DIRECTIVE[] = "#line ";
constexpr size_t LINE_TEXT_SIZE = 256;

std::unordered_map<const char*, std::unique_ptr<SourceLines>>& Cache()
{
    // The key is the pointer and not the characters, so equal texts at two addresses get a table
    // each.
    static std::unordered_map<const char*, std::unique_ptr<SourceLines>> cache(128);
    return cache;
}

// The length in bytes of the UTF-8 character that starts with the byte (a stray byte counts as one).
size_t CharacterLength(unsigned char lead)
{
    // 0xE2 gives 3 and 0xC3 gives 2. Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 on give
    // 1, so a walk always moves forward.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The next character's start: never past the terminating NUL.
const char* NextCharacter(const char* at)
{
    size_t length = CharacterLength(static_cast<unsigned char>(*at));
    // A character cut short by the end of the text stops at the NUL. The callers do not pass the
    // NUL itself.
    for (size_t i = 1; i < length; ++i) {
        if (at[i] == '\0')
            return at + i;
    }
    return at + length;
}

// A "#line <file> <n>" line: the file name and the number, when the line is one.
bool ReadDirective(const char* line, std::string* file, int32_t* number)
{
    if (std::strncmp(line, LINE_DIRECTIVE, sizeof LINE_DIRECTIVE - 1) != 0)
        return false;
    const char* name = line + sizeof LINE_DIRECTIVE - 1;
    const char* end = name;
    // The name ends at the first blank or line end, so a file name with spaces is cut at the first
    // one.
    while (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\n' && *end != '\r')
        ++end;
    const char* digits = end;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    *file = std::string(name, end);
    *number = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    return true;
}

const SourceLines& LinesOf(const char* text)
{
    // A new key gets a null pointer, which is filled once. The table lives behind the pointer, so
    // references to it survive a rehash of the map.
    std::unique_ptr<SourceLines>& lines = Cache()[text];
    if (lines == nullptr)
        lines = std::make_unique<SourceLines>(SourceLines_Build(text));
    return *lines;
}

}  // namespace

SourceLines SourceLines_Build(const char* text)
{
    SourceLines lines;
    int32_t newlines = 0;
    for (const char* at = text; *at != '\0'; at = NextCharacter(at))
        newlines += *at == '\n' ? 1 : 0;
    lines.lineCount = newlines + 1;
    // The file names are kept apart first: the entries point into them once none is added any more.
    std::vector<int32_t> fileOf;
    lines.entries.push_back({0, 1, nullptr});
    fileOf.push_back(-1);
    int32_t characters = 0;
    int32_t line = 1;
    int32_t currentFile = -1;
    for (const char* at = text; *at != '\0'; at = NextCharacter(at), ++characters) {
        if (*at != '\n')
            continue;
        // The directive may stand one character after the newline (behind a carriage return).
        std::string file;
        int32_t number = 0;
        if (at[1] != '\0' && ReadDirective(NextCharacter(at + 1), &file, &number)) {
            lines.files.push_back(file);
            currentFile = static_cast<int32_t>(lines.files.size() - 1);
            // With 10 in the directive, line becomes 9, this entry gets 10 and the next newline
            // gives 11.
            line = number - 1;
        }
        lines.entries.push_back({characters, line + 1, nullptr});
        fileOf.push_back(currentFile);
        ++line;
    }
    lines.entries.push_back({characters, line, nullptr});
    fileOf.push_back(currentFile);
    for (size_t i = 0; i < lines.entries.size(); ++i)
        lines.entries[i].file = fileOf[i] >= 0 ? lines.files[static_cast<size_t>(fileOf[i])].c_str() : nullptr;
    return lines;
}

// Expects the entries in ascending order of offset and returns the last one at or before the given
// offset: with 0, 8 and 20, offset 12 finds 8. An offset beyond the last entry finds the last.
const DebugInfoEntry* DebugInfo_Find(const CodeDebugInfo& info, int32_t offset)
{
    if (info.count <= 0 || info.entries[0].offset > offset)
        return nullptr;
    const DebugInfoEntry* found = &info.entries[0];
    for (int32_t i = 1; i < info.count && info.entries[i].offset <= offset; ++i)
        found = &info.entries[i];
    return found;
}

int32_t SourceLine_Number(const DebugInfoEntry* entry, const char* text, std::string* file)
{
    if (file != nullptr)
        file->clear();
    if (entry == nullptr || text == nullptr)
        return -1;
    const SourceLines& lines = LinesOf(text);
    const std::vector<SourceLineEntry>& entries = lines.entries;
    // The line whose start is at or before the position and whose successor's start is after it.
    if (entries.size() < 2 || entry->position < entries.front().position || entry->position >= entries.back().position)
        return -1;
    size_t low = 0;
    size_t high = entries.size() - 1;
    // Keeps entries[low].position <= position < entries[high].position. With starts 0, 1 and 3,
    // position 2 moves low to 1 and stops there.
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (entries[middle].position <= entry->position)
            low = middle;
        else
            high = middle;
    }
    if (file != nullptr && entries[low].file != nullptr)
        *file = entries[low].file;
    return entries[low].line;
}

const char* SourceLine_Text(const DebugInfoEntry* entry, const char* text)
{
    // Shared by all calls, so the returned text lasts only until the next one.
    static char line[LINE_TEXT_SIZE];
    if (entry == nullptr || text == nullptr)
        return "<unknown source line>";
    int32_t length = 0;
    for (const char* at = text; *at != '\0'; at = NextCharacter(at))
        ++length;
    // A position past the end is moved to the last character. An empty text gives -1, so the loop
    // is skipped and the result is empty.
    const int32_t target = entry->position < length ? entry->position : length - 1;
    const char* start = text;
    const char* at = text;
    for (int32_t i = 0; i < target && *at != '\0'; ++i) {
        if (*at == '\n')
            start = at + 1;
        at = NextCharacter(at);
    }
    size_t used = 0;
    // Copies at most 255 bytes, which leaves room for the NUL.
    for (const char* copy = start; *copy != '\0' && *copy != '\n' && used < LINE_TEXT_SIZE - 1; ++copy)
        line[used++] = *copy;
    line[used] = '\0';
    return line;
}

void SourceLines_ClearCache() { Cache().clear(); }
