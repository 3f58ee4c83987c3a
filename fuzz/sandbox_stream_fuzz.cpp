// The in-memory file stream over any file, as the file built-ins use it. The first byte picks the
// open mode (modulo six) and, in bit 7, the area the file lies in (0 bundle, 1 save); the rest is
// the file. It is read as text (numbers, line rests, line ends) up to its end, then at every edge
// offset from each seek origin, where what a read returns is checked against the file's bytes. A
// writable file then gets a line and a block at its end and is closed: the saved file must be the
// old one followed by exactly what was written.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"
#include "FuzzCheck.h"
#include "FuzzSandbox.h"

namespace {

constexpr const char* NAME = "input.txt";
constexpr const char* MODES[] = {"rt", "rb", "r+t", "r+b", "at", "a+b"};
constexpr int END_MARKER = 0xFF;

// As a script reads a text file line by line: a number, the rest of the line, the line end.
// Every step moves the position, so the walk ends one past the end at the latest.
void ReadAsText(LoadSaveFile* file)
{
    while (!LoadSave_FEof(file)) {
        const int before = LoadSave_FTell(file);
        double value = 0;
        LoadSave_FReadReal(file, &value);
        FuzzCheck(LoadSave_FTell(file) >= before);
        while (!LoadSave_FIsEoln(file))
            LoadSave_FGetc(file);
        LoadSave_FGetc(file);
        FuzzCheck(LoadSave_FTell(file) > before);
    }
}

// After a seek to any offset from any origin the position is never negative, and a block read and
// a byte read give the file's bytes from there, cut at its end.
void ReadAtEdges(LoadSaveFile* file, const std::string& content)
{
    const int size = static_cast<int>(content.size());
    for (const int origin : {0, 1, 2}) {
        for (const int offset : {INT32_MIN, -1, 0, 1, size / 2, size - 1, size, size + 1, INT32_MAX}) {
            const int position = LoadSave_FSeek(file, offset, origin);
            FuzzCheck(position >= 0 && position == LoadSave_FTell(file));
            char block[16];
            const int wanted = std::clamp(size - position, 0, static_cast<int>(sizeof block));
            FuzzCheck(LoadSave_FRead(block, 1, sizeof block, file) == wanted);
            FuzzCheck(content.compare(static_cast<size_t>(std::min(position, size)), wanted, block, wanted) == 0);
            const int byte = LoadSave_FGetc(file);
            const int at = position + wanted;
            FuzzCheck(byte == (at < size ? static_cast<uint8_t>(content[at]) : END_MARKER));
            LoadSave_FIsEoln(file);
            double value = 0;
            LoadSave_FReadReal(file, &value);
            FuzzCheck(LoadSave_FEof(file) == (LoadSave_FTell(file) >= size));
        }
    }
}

// The text as it is saved: each line feed not already after a carriage return gets one.
std::string WithLineEnds(const std::string& text)
{
    std::string converted;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r'))
            converted += '\r';
        converted += text[index];
    }
    return converted;
}

void AppendAndSave(LoadSaveFile* file, const std::string& content)
{
    const std::string line = content.substr(0, 64).c_str();
    const std::string block = content.substr(0, 8);
    LoadSave_FSeek(file, 0, 2);
    LoadSave_FPuts(file, line.c_str());
    FuzzCheck(LoadSave_FWrite(block.data(), 1, static_cast<int>(block.size()), file) == static_cast<int>(block.size()));
    FuzzCheck(LoadSave_FClose(file));

    int length = 0;
    char* saved = LoadSave_ReadSaveFile(NAME, &length);
    FuzzCheck(
        saved != nullptr && std::string(saved, static_cast<size_t>(length)) == content + WithLineEnds(line) + block);
    MEM_FREE(saved);
    LoadSave_DeleteSaveFile(NAME);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzSandbox_Start(), true);
    (void)ready;
    if (size < 1)
        return 0;
    const char* mode = MODES[(data[0] & 0x7F) % std::size(MODES)];
    const FuzzArea area = data[0] & 0x80 ? FuzzArea::Save : FuzzArea::Bundle;
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzSandbox_WriteInput(area, NAME, data + 1, size - 1);

    LoadSaveFile* file = LoadSave_FOpen(NAME, mode);
    FuzzCheck(file != nullptr);
    ReadAsText(file);
    ReadAtEdges(file, content);
    if (file->writable)
        AppendAndSave(file, content);
    else
        FuzzCheck(LoadSave_FClose(file));
    return 0;
}
