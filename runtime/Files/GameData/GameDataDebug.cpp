// The ".wzdebug" file: a chunk container like the game data. "DBGI": u32 count t, t u32 values
// (index table), u32 count u, u offsets; "SCPT": u32, then the script table; "INST": u32 count, then
// the instance table.

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/IO/Sandbox.h"

namespace {

struct DebugInformation {
    std::vector<uint8_t> bytes;
    GameDataView file;
    uint32_t indexCount = 0;
    uint32_t indexTable = 0;
    uint32_t offsetCount = 0;
    uint32_t offsetTable = 0;
    uint32_t scripts = 0;
    uint32_t instanceCount = 0;
    uint32_t instances = 0;
};

DebugInformation s_debug;

bool ReadDebugChunk(const GameDataView& file, const GameDataChunk& chunk, void*)
{
    const ChunkIdText id = GameData_IdText(chunk.id);
    LoaderConsole->Output("Process Chunk: %s   %d\n", id.text, static_cast<int>(chunk.length));
    const uint64_t body = chunk.body;
    if (chunk.id == GameData_ChunkId("DBGI")) {
        if (!file.U32(body, &s_debug.indexCount, "debug index")
            || !file.Require(body + 4, uint64_t{s_debug.indexCount} * 4, "debug index"))
            return false;
        const uint64_t offsets = body + 4 + uint64_t{s_debug.indexCount} * 4;
        if (!file.U32(offsets, &s_debug.offsetCount, "debug offsets")
            || !file.Require(offsets + 4, uint64_t{s_debug.offsetCount} * 4, "debug offsets"))
            return false;
        s_debug.indexTable = chunk.body + 4;
        s_debug.offsetTable = static_cast<uint32_t>(offsets + 4);
    } else if (chunk.id == GameData_ChunkId("SCPT")) {
        s_debug.scripts = chunk.body + 4;
    } else if (chunk.id == GameData_ChunkId("INST")) {
        if (!file.U32(body, &s_debug.instanceCount, "debug instances"))
            return false;
        s_debug.instances = chunk.body + 4;
    }
    return true;
}

}  // namespace

bool GameData_KeepDebugInformation(std::vector<uint8_t> bytes)
{
    s_debug = DebugInformation{};
    GameDataView file(bytes.data(), bytes.size());
    uint32_t length = 0;
    if (bytes.size() < 8 || !file.U32(4, &length, "debug container") || bytes.size() != uint64_t{length} + 8)
        return false;
    s_debug.bytes = std::move(bytes);
    s_debug.file = GameDataView(s_debug.bytes.data(), s_debug.bytes.size());
    if (GameData_WalkChunks(s_debug.file, ReadDebugChunk, nullptr) && !s_debug.file.Damaged())
        return true;
    s_debug = DebugInformation{};
    return false;
}

void GameData_ReadDebugInformation(const std::string& gamePath)
{
    s_debug = DebugInformation{};
    const size_t dot = gamePath.rfind('.');
    const std::string path = gamePath.substr(0, dot) + ".wzdebug";
    if (!LoadSave_BundleFileExists(path.c_str()))
        return;
    int size = 0;
    char* data = LoadSave_ReadBundleFile(path.c_str(), &size);
    if (data == nullptr)
        return;
    std::vector<uint8_t> bytes(data, data + size);
    MemoryManager_Free(data);
    GameData_KeepDebugInformation(std::move(bytes));
}

const std::vector<uint8_t>& GameData_DebugInformationBytes() { return s_debug.bytes; }

const uint8_t* Code_GetEntry(int codeIndex)
{
    const GameDataView& file = s_debug.file;
    uint32_t slot = 0;
    uint32_t offset = 0;
    if (s_debug.indexTable == 0 || codeIndex < 0 || static_cast<uint32_t>(codeIndex) >= s_debug.indexCount
        || !file.U32(s_debug.indexTable + 4ull * static_cast<uint32_t>(codeIndex), &slot, "debug index")
        || slot >= s_debug.offsetCount || !file.U32(s_debug.offsetTable + 4ull * slot, &offset, "debug offsets")
        || offset == 0 || offset >= file.Size())
        return nullptr;
    return file.Base() + offset;
}

bool Code_GetDebugInfo(int codeIndex, CodeDebugInfo* out)
{
    *out = CodeDebugInfo{};
    const uint8_t* entry = Code_GetEntry(codeIndex);
    if (entry == nullptr)
        return false;
    const GameDataView& file = s_debug.file;
    const uint64_t at = static_cast<uint64_t>(entry - file.Base());
    uint32_t source = 0;
    uint32_t count = 0;
    if (!file.Contains(at, 8))
        return false;
    file.U32(at, &source, "debug entry");
    file.U32(at + 4, &count, "debug entry");
    if (count > INT32_MAX / sizeof(DebugInfoEntry) || !file.Contains(at + 8, uint64_t{count} * sizeof(DebugInfoEntry))
        || (at + 8) % alignof(DebugInfoEntry) != 0)
        return false;
    const char* text = nullptr;
    if (source != 0 && !file.Text(source, &text, "debug source"))
        return false;
    out->source = text;
    out->entries = reinterpret_cast<const DebugInfoEntry*>(entry + 8);
    out->count = static_cast<int32_t>(count);
    return true;
}
