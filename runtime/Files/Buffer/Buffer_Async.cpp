#include "Files/Buffer/Buffer_Async.h"

#include <cstring>
#include <iterator>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// ---- Files ----

constexpr int BUFFER_ASYNC_PATH_SIZE = 1024;

int EntryCount(const BufferAsyncEntry* entries)
{
    int count = 0;
    for (; entries; entries = entries->next)
        ++count;
    return count;
}

// A name with the long-path prefix is a whole path already.
bool HasLongPathPrefix(const char* name) { return std::strncmp(name, "\\\\?\\", 4) == 0; }

std::string JoinPath(const char* folder, const char* name)
{
    if (HasLongPathPrefix(name) || folder[0] == '\0')
        return name;
    return std::string(folder) + "/" + name;
}

// The whole file from the save area, else from the bundle; found tells whether either had it, so a
// file that exists but cannot be read is not looked for elsewhere.
char* ReadFromAreas(const char* name, int* length, bool* found)
{
    *found = true;
    if (LoadSave_SaveFileExists(name))
        return LoadSave_ReadSaveFile(name, length);
    if (LoadSave_BundleFileExists(name))
        return LoadSave_ReadBundleFile(name, length);
    *found = false;
    return nullptr;
}

void SaveEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT* request)
{
    char folder[BUFFER_ASYNC_PATH_SIZE];
    LoadSave_SavePath(folder, sizeof folder, request->groupName);
    for (const BufferAsyncEntry* entry = request->entries; entry; entry = entry->next) {
        const std::string path = JoinPath(folder, entry->fileName);
        if (!LoadSave_WriteSaveFile(path.c_str(), entry->data, entry->count))
            request->status = 0;
    }
}

void LoadEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT* request)
{
    for (const BufferAsyncEntry* entry = request->entries; entry; entry = entry->next) {
        int length = 0;
        bool found = false;
        char* bytes = ReadFromAreas(JoinPath(request->groupName, entry->fileName).c_str(), &length, &found);
        if (!found)
            bytes = ReadFromAreas(entry->fileName, &length, &found);
        if (!bytes) {
            request->status = 0;
            continue;
        }
        if (IBuffer* buffer = Buffer_Get(entry->bufferId))
            IBuffer_CopyMemory(buffer, reinterpret_cast<const uint8_t*>(bytes), length, 0, entry->count, entry->offset,
                true, false, false);
        MEM_FREE(bytes);
    }
}

// Gives back the use count each load entry holds on its buffer.
void ReleaseLoadBuffers(const BufferAsyncEntry* entries)
{
    for (; entries; entries = entries->next) {
        const int id = entries->bufferId;
        if (id < 0 || id >= Buffer_TableCapacity()) {
            DebugConsole->Output("Attempting to dec buffer ref count on buffer with invalid index %d\n", id);
            continue;
        }
        IBuffer* buffer = Buffer_Get(id);
        if (!buffer) {
            DebugConsole->Output("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n", id);
            continue;
        }
        if (--buffer->useCount < 0)
            DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
    }
}

// True when a load group of several files finds one of them in the bundle, which it may not mix with
// files of the save area.
bool MixesBundleFiles(const BufferAsyncEntry* entries)
{
    const int count = EntryCount(entries);
    int bundleFiles = 0;
    if (count > 1) {
        for (const BufferAsyncEntry* entry = entries; entry && bundleFiles == 0; entry = entry->next) {
            DebugConsole->Output("LOAD: checking file %s\n", entry->fileName);
            if (LoadSave_BundleFileExists(entry->fileName))
                bundleFiles = 1;
        }
    }
    DebugConsole->Output("LOAD: numFiles %d, numBundleFiles %d\n", count, bundleFiles);
    return bundleFiles > 0;
}

// The poll of a request: all its file work at once, on the main thread; then it is done.
void Work(HTTP_REQ_CONTEXT* context)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(context);
    if (request->save)
        SaveEntries(request);
    else
        LoadEntries(request);
    request->state = ASYNC_STATE_DONE;
}

// Releases a load request's buffers and builds the event map.
int Complete(HTTP_REQ_CONTEXT* context, void*, int* map)
{
    const auto* request = static_cast<const ASYNC_SAVE_LOAD_REQ_CONTEXT*>(context);
    if (!request->save)
        ReleaseLoadBuffers(request->entries);
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(request->id), nullptr},
        {"status", static_cast<double>(request->status), nullptr},
        {"error", static_cast<double>(request->error), nullptr},
    };
    *map = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    return BUFFER_ASYNC_EVENT_SUBTYPE;
}

}  // namespace

// ---- Entries and requests ----

BufferAsyncEntry* BufferAsync_NewEntry(int bufferId, const char* fileName, const uint8_t* bytes, int count, int offset)
{
    uint8_t* data = nullptr;
    if (bytes && count > 0) {
        data = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(count)));
        std::memcpy(data, bytes, static_cast<size_t>(count));
    }
    return new BufferAsyncEntry{nullptr, bufferId, String_Duplicate(fileName), data, count, offset};
}

void BufferAsync_FreeEntries(BufferAsyncEntry* entries)
{
    while (entries) {
        BufferAsyncEntry* next = entries->next;
        MEM_FREE(entries->fileName);
        MEM_FREE(entries->data);
        delete entries;
        entries = next;
    }
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(
    BufferAsyncEntry* entries, const char* groupName, bool save, bool group)
    : HTTP_REQ_CONTEXT(nullptr, 0, Complete, nullptr, nullptr, true), entries(entries),
      groupName(String_Duplicate(groupName)), save(save), group(group)
{
    poll = Work;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT()
{
    BufferAsync_FreeEntries(entries);
    MEM_FREE(groupName);
}

int BufferAsync_Submit(bool save, BufferAsyncEntry* entries, const char* groupName, bool group)
{
    if (!save && MixesBundleFiles(entries)) {
        // Released before the report, which does not return once errors are thrown.
        ReleaseLoadBuffers(entries);
        BufferAsync_FreeEntries(entries);
        Error_Raise("Do not mix buffer loads from bundle and savedata in one group.");
        return -1;
    }
    return (new ASYNC_SAVE_LOAD_REQ_CONTEXT(entries, groupName, save, group))->id;
}
