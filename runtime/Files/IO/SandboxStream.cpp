#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/String.h"

// A LoadSaveFile holds its whole file in a grow buffer; reads, seeks and writes touch no disk.

namespace {

constexpr uint8_t END_MARKER = 0xFF;
// The longest number text that a real read looks at.
constexpr int REAL_TEXT_LIMIT = 512;

struct OpenMode {
    bool text = false;
    bool read = false;
    bool write = false;
    bool append = false;
};

OpenMode ParseMode(const char* mode)
{
    OpenMode parsed;
    for (const char* letter = mode; *letter; ++letter) {
        switch (*letter) {
        case 't':
            parsed.text = true;
            break;
        case 'r':
            parsed.read = true;
            break;
        case 'w':
            parsed.write = true;
            break;
        case 'a':
            parsed.read = parsed.write = parsed.append = true;
            break;
        case '+':
            parsed.write = true;
            break;
        default:
            break;
        }
    }
    return parsed;
}

bool StartsWithByteOrderMark(const IBuffer* buffer)
{
    return buffer->size >= 3 && buffer->data[0] == 0xEF && buffer->data[1] == 0xBB && buffer->data[2] == 0xBF;
}

}  // namespace

LoadSaveFile* LoadSave_FOpen(const char* name, const char* mode)
{
    if (!name || !mode)
        return nullptr;
    const OpenMode parsed = ParseMode(mode);
    LoadSaveFile* file = nullptr;

    if (parsed.read) {
        int length = 0;
        const int64_t limit = parsed.text ? SANDBOX_TEXT_LIMIT : SANDBOX_FILE_LIMIT;
        char* bytes = LoadSave_ReadBundleFile(name, &length, limit);
        if (!bytes)
            bytes = LoadSave_ReadSaveFile(name, &length, limit);
        // A file there that could not be read whole (too large, unreadable) is never replaced by
        // what a writer adds to an empty start.
        if (!bytes && parsed.write && (LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name)))
            return nullptr;
        if (bytes) {
            // Zero-filled one byte past the data, so a number read never runs off the file's end.
            auto* buffer = new Buffer_Standard(length, buffer_grow, 1);
            std::memcpy(buffer->data, bytes, static_cast<size_t>(length));
            buffer->usedSize = length;
            MEM_FREE(bytes);
            file = new LoadSaveFile{buffer, parsed.text, nullptr, false};
            if (parsed.text && StartsWithByteOrderMark(buffer))
                buffer->position = 3;
        }
    }
    if (parsed.write) {
        if (file && parsed.append)
            file->buffer->position = file->buffer->size;
        if (!file)
            file = new LoadSaveFile{new Buffer_Standard(0, buffer_grow, 1), parsed.text, nullptr, false};
        file->saveName = String_Duplicate(name);
        file->writable = true;
    }
    return file;
}

bool LoadSave_FClose(LoadSaveFile* file)
{
    if (!file)
        return false;
    bool saved = true;
    if (file->writable && file->saveName)
        saved = file->buffer->Save(file->saveName, 0, file->buffer->usedSize);
    if (file->saveName)
        MEM_FREE(file->saveName);
    delete file->buffer;
    delete file;
    return saved;
}

int LoadSave_FRead(void* destination, int size, int count, LoadSaveFile* file)
{
    return file->buffer->ReadBytes(destination, size, count);
}

int LoadSave_FWrite(const void* source, int size, int count, LoadSaveFile* file)
{
    return file->buffer->WriteBytes(source, size, count);
}

int LoadSave_FSeek(LoadSaveFile* file, int offset, int origin) { return file->buffer->Seek(origin, offset); }

int LoadSave_FTell(LoadSaveFile* file) { return file->buffer->position; }

bool LoadSave_FEof(LoadSaveFile* file) { return file->buffer->position >= file->buffer->size; }

int LoadSave_FGetc(LoadSaveFile* file)
{
    IBuffer* buffer = file->buffer;
    if (buffer->position >= buffer->size) {
        // One further, but never past the last position there is.
        if (buffer->position < INT32_MAX)
            ++buffer->position;
        return END_MARKER;
    }
    return buffer->data[buffer->position++];
}

bool LoadSave_FIsEoln(LoadSaveFile* file)
{
    const IBuffer* buffer = file->buffer;
    if (buffer->position >= buffer->size)
        return true;
    const uint8_t byte = buffer->data[buffer->position];
    return byte == '\r' || byte == '\n';
}

std::string_view LoadSave_FUnread(LoadSaveFile* file)
{
    const IBuffer* buffer = file->buffer;
    if (buffer->position >= buffer->size)
        return {};
    return std::string_view(reinterpret_cast<const char*>(buffer->data) + buffer->position,
        static_cast<size_t>(buffer->size - buffer->position));
}

void LoadSave_FReadReal(LoadSaveFile* file, double* out)
{
    IBuffer* buffer = file->buffer;
    while (buffer->position < buffer->size && std::isspace(buffer->data[buffer->position]))
        ++buffer->position;
    *out = 0.0;
    if (buffer->position >= buffer->size)
        return;
    // The number is parsed from a bounded, terminated copy in the C locale.
    char text[REAL_TEXT_LIMIT + 1];
    const int length = std::min(buffer->size - buffer->position, REAL_TEXT_LIMIT);
    std::memcpy(text, buffer->data + buffer->position, static_cast<size_t>(length));
    text[length] = 0;
    char* end = text;
    const double value = Text_ToReal(text, &end);
    if (end == text)
        return;
    *out = value;
    buffer->position += static_cast<int>(end - text);
}

int LoadSave_FPuts(LoadSaveFile* file, const char* text)
{
    // Lone line feeds are written as CR LF; pairs already in the text stay as they are. The text goes
    // to the buffer in runs between the lone line feeds.
    int written = 0;
    const char* run = text;
    for (const char* feed = std::strchr(text, '\n'); feed != nullptr; feed = std::strchr(feed + 1, '\n')) {
        if (feed != text && feed[-1] == '\r')
            continue;
        written += file->buffer->WriteBytes(run, 1, static_cast<int>(feed - run));
        written += file->buffer->WriteBytes("\r", 1, 1);
        run = feed;
    }
    return written + file->buffer->WriteBytes(run, 1, static_cast<int>(std::strlen(run)));
}
