#include "Files/GameData/GameData.h"

#include <utility>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/IO/MappedFile.h"
#include "Files/Option/Option_Main.h"
#include "Files/VM/VM_CodeSource.h"

namespace {

constexpr uint32_t FORM = GameData_ChunkId("FORM");
constexpr uint32_t AGRP = GameData_ChunkId("AGRP");

// Both passes: an id outside the known set is logged and refuses the load, the walk goes on.
bool KnownOrRefused(const GameDataChunk& chunk, bool* result)
{
    if (GameData_FindChunk(chunk.id) != nullptr)
        return true;
    const ChunkIdText id = GameData_IdText(chunk.id);
    DebugConsole->Output("unknown Chunk %s:%d\n", id.text, static_cast<int>(chunk.length));
    GameData_Refuse("unknown chunk \"%s\" at offset %u", id.text, chunk.offset);
    *result = false;
    return false;
}

// A damaged chunk stops the walk: nothing after it can be trusted.
bool Ran(bool loaded, const GameDataView& file, bool* result)
{
    if (loaded && !file.Damaged())
        return true;
    *result = false;
    return !file.Damaged();
}

bool PreScanChunk(const GameDataView& file, const GameDataChunk& chunk, void* context)
{
    bool* result = static_cast<bool*>(context);
    if (chunk.length == 0 || !KnownOrRefused(chunk, result))
        return true;
    const GameDataChunkLoader scan = GameData_FindChunk(chunk.id)->preScan;
    return scan == nullptr || Ran(scan(file, chunk), file, result);
}

bool ProcessChunk(const GameDataView& file, const GameDataChunk& chunk, void* context)
{
    bool* result = static_cast<bool*>(context);
    const ChunkIdText id = GameData_IdText(chunk.id);
    LoaderConsole->Output("Process Chunk: %s   %u  (%4.2fMB)\n", id.text, chunk.length, chunk.length / 1048576.0);
    if (chunk.length == 0 || !KnownOrRefused(chunk, result))
        return true;
    const ChunkHandling& handling = *GameData_FindChunk(chunk.id);
    if (!handling.ownedElsewhere)
        return Ran(handling.process(file, chunk), file, result);
    if (chunk.id == AGRP && !Options_State().game.Has(OPTION_AUDIO_GROUPS))
        return true;
    const GameDataChunkLoader loader = GameData_RegisteredLoader(chunk.id);
    if (loader == nullptr) {
        DebugConsole->Output("Chunk %s has no loader yet: skipped\n", id.text);
        return true;
    }
    return Ran(loader(file, chunk), file, result);
}

// The "FORM" header and the length it gives for the rest of the file.
bool ContainerFits(const GameDataView& file, uint32_t* length)
{
    uint32_t magic = 0;
    if (file.Size() < 8 || !file.U32(0, &magic, "container header") || magic != FORM)
        return GameData_Refuse("the file is not game data (no \"FORM\" header)");
    file.U32(4, length, "container header");
    return file.Size() == uint64_t{*length} + 8;
}

// The size fault is the load's one failure text (no separate error is raised), so a start that fails
// on it says so in one line.
void RefuseContainerSize(const GameDataView& file, uint32_t length)
{
    GameData_Refuse("the file is %zu bytes but its \"FORM\" header promises %llu", file.Size(),
        static_cast<unsigned long long>(length) + 8);
}

bool Finish(const GameDataView& file, bool result)
{
    if (file.Damaged())
        GameData_Refuse("%s", file.DamageText().c_str());
    return result && !file.Damaged();
}

}  // namespace

GameDataState& GameData_State()
{
    static GameDataState state;
    return state;
}

void GameData_SetFile(const uint8_t* bytes, size_t size) { GameData_SetFile(std::vector<uint8_t>(bytes, bytes + size)); }

namespace {

// Clears the kept state for a new file, keeping its paths.
GameDataState& FreshState()
{
    GameDataState& state = GameData_State();
    std::string path = std::move(state.gameFilePath);
    std::string iniPath = std::move(state.iniPath);
    // The interpreter's code and texts view the bytes dropped here: they go with them, so nothing of
    // the last game data is read once the next one replaces it.
    VM_ClearCodeSource();
    state = GameDataState{};
    state.gameFilePath = std::move(path);
    state.iniPath = std::move(iniPath);
    return state;
}

}  // namespace

void GameData_SetFile(std::vector<uint8_t> bytes)
{
    GameDataState& state = FreshState();
    state.bytes = std::move(bytes);
    state.file = GameDataView(state.bytes.data(), state.bytes.size());
}

void GameData_SetFile(std::shared_ptr<MappedFile> mapped)
{
    GameDataState& state = FreshState();
    state.mapped = std::move(mapped);
    state.file = GameDataView(state.mapped->Data(), state.mapped->Size());
}

bool GameData_PreScan()
{
    GameDataState& state = GameData_State();
    const GameDataView& file = state.file;
    uint32_t length = 0;
    if (!ContainerFits(file, &length)) {
        RefuseContainerSize(file, length);
        return Finish(file, false);
    }
    bool result = true;
    const bool walked = GameData_WalkChunks(file, PreScanChunk, &result);
    return Finish(file, walked && result);
}

bool GameData_ProcessChunks()
{
    GameDataState& state = GameData_State();
    const GameDataView& file = state.file;
    LoaderConsole->Output(
        "initialise everything! %p, %u\n", static_cast<void*>(file.Base()), static_cast<unsigned>(file.Size()));
    Options_State().game = GameOptions{};
    state.texturePages = 0;
    state.textures.clear();
    state.globalCode.clear();
    state.gameEndCode.clear();
    state.features.clear();

    GC_SetLoaderRunning(true);
    GameData_PrepareGlobals(g_CompiledLink, state.variableWords >= 8);
    bool result = true;
    uint32_t length = 0;
    if (!ContainerFits(file, &length)) {
        // Nothing can be read from a file whose container does not match its size.
        RefuseContainerSize(file, length);
        result = false;
    } else {
        result = GameData_WalkChunks(file, ProcessChunk, &result) && result;
    }
    if (!file.Damaged())
        GameData_LinkCompiledNames(g_CompiledLink);
    GC_SetLoaderRunning(false);
    return Finish(file, result);
}

bool LoadGameData()
{
    LoaderConsole->Output("LoadGameData()\n");
    return GameData_ProcessChunks();
}

bool GameData_LoadFromMemory(const uint8_t* bytes, size_t size)
{
    GameData_SetFile(bytes, size);
    return GameData_PreScan() && LoadGameData();
}

const std::string& GameData_FailureText() { return GameData_State().failure; }
