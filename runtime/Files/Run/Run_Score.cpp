/*
 * Keeps one in-memory score table and moves it between the game, a byte image and the save area.
 * Adding a score shifts entries and sets a changed flag; saving turns the table into an image with
 * the writer and clears the flag, and loading hands the file's bytes to the reader and clears it
 * too. The writer and reader work on the table they are given, so they can be used without
 * touching the shared one. They must agree on padding and on the name limit, or a saved file would
 * not load back.
 */
#include "Files/Run/Run_Score.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr const char* FILE_NAME = "hiscore.dat";
constexpr uint32_t MAGIC = 0x43534948;  // "HISC"
constexpr size_t HEADER_SIZE = 8;
constexpr uint8_t PADDING = 0xF0;

HighScoreTable s_table;
bool s_changed = false;

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t GetU32(const uint8_t* at)
{
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// Adding 3 and clearing the two low bits rounds up: 5 gives 8, 8 stays 8, 0 stays 0.
size_t RoundUp4(size_t length) { return (length + 3) & ~size_t{3}; }

// The name as saved: at most the limit's bytes, cut before a character that would not fit whole.
std::string_view SavedName(const std::string& name)
{
    size_t length = name.size();
    if (length > HIGHSCORE_NAME_LIMIT) {
        length = HIGHSCORE_NAME_LIMIT;
        // A byte of the form 10xxxxxx continues a UTF-8 character, so a cut in front of it would
        // split that character. The cut steps back until the first dropped byte starts one.
        while (length > 0 && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    return std::string_view(name).substr(0, length);
}

}  // namespace

void HighScore_Clear()
{
    for (HighScoreEntry& entry : s_table)
        entry = {"<nobody>", 0};
}

void HighScore_Add(const char* name, int32_t score)
{
    for (int place = 0; place < HIGHSCORE_PLACES; ++place) {
        if (s_table[place].score >= score)
            continue;
        // Moves from the bottom up, so no entry is overwritten before it has been moved; the last
        // place drops out. Adding 100 to 100, 50, 0 stops at index 1 and sends the 50 to index 2.
        for (int below = HIGHSCORE_PLACES - 1; below > place; --below)
            s_table[below] = std::move(s_table[below - 1]);
        s_table[place] = {std::string(name ? name : ""), score};
        s_changed = true;
        return;
    }
}

const char* HighScore_GetName(int place)
{
    if (place < 1 || place > HIGHSCORE_PLACES || !s_table[place - 1].name)
        return nullptr;
    // The pointer refers to the table's own string, so it must be used before the table next
    // changes.
    return s_table[place - 1].name->c_str();
}

int32_t HighScore_GetValue(int place)
{
    if (place < 1 || place > HIGHSCORE_PLACES)
        return 0;
    return s_table[place - 1].score;
}

bool HighScore_Changed() { return s_changed; }

std::vector<uint8_t> HighScore_Write(const HighScoreTable& table)
{
    std::vector<uint8_t> out;
    PutU32(out, MAGIC);
    // Holds the place of the total size, which is known once the entries are written.
    PutU32(out, 0);
    for (const HighScoreEntry& entry : table) {
        // No name and an empty name both become length 0, which reads back as no name.
        const std::string_view name = entry.name ? SavedName(*entry.name) : std::string_view();
        PutU32(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        out.resize(out.size() + RoundUp4(name.size()) - name.size(), PADDING);
        PutU32(out, static_cast<uint32_t>(entry.score));
    }
    const uint32_t size = static_cast<uint32_t>(out.size());
    std::memcpy(out.data() + 4, &size, 4);
    return out;
}

bool HighScore_Read(const uint8_t* data, size_t size, HighScoreTable& table)
{
    if (data == nullptr || size < HEADER_SIZE || GetU32(data) != MAGIC)
        return false;
    // The size field bounds the entries: nothing after it is read.
    const size_t end = GetU32(data + 4);
    // With the end at 8 or more, and each step below checked before it advances, "end - at" cannot
    // wrap below zero.
    if (end > size || end < HEADER_SIZE)
        return false;
    // Works on a copy, so a refusal halfway changes nothing and places not reached keep their old
    // entries.
    HighScoreTable read = table;
    size_t at = HEADER_SIZE;
    for (HighScoreEntry& entry : read) {
        if (end - at < 4)
            return false;
        const uint32_t length = GetU32(data + at);
        at += 4;
        if (length > HIGHSCORE_NAME_LIMIT) {
            entry.name.reset();
            break;
        }
        if (end - at < RoundUp4(length) + 4)
            return false;
        if (length == 0)
            entry.name.reset();
        else
            entry.name.emplace(reinterpret_cast<const char*>(data + at), length);
        at += RoundUp4(length);
        entry.score = static_cast<int32_t>(GetU32(data + at));
        at += 4;
    }
    table = std::move(read);
    return true;
}

void HighScore_Load()
{
    int size = 0;
    char* data = LoadSave_ReadSaveFile(FILE_NAME, &size);
    if (data != nullptr) {
        HighScore_Read(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(size), s_table);
        MEM_FREE(data);
    }
    s_changed = false;
}

void HighScore_Save()
{
    if (!s_changed)
        return;
    // A failed write keeps the old file whole; the table is not offered again.
    const std::vector<uint8_t> image = HighScore_Write(s_table);
    LoadSave_WriteSaveFile(FILE_NAME, image.data(), static_cast<int>(image.size()));
    s_changed = false;
}
