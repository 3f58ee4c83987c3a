// "GEN8": the general header (see GameData.h for where it sits).
//
// Offsets in the body: 0 quiet byte and format version (byte 1); 8 configuration name; 12 highest
// instance id; 16 highest tile id; 20 game id and four kept words; 40 project name; 44 project
// generation; from version 8: 60 width, 64 height, 68 window flags; 72-91 kept; from 10: 100
// display name; from 12: 112 the 64-bit option word. The room order (u32 count, indexes) sits
// where the version puts it, and from version 14 the game speed (f32) follows 40 bytes after it.

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/Option/Option_Main.h"
#include "Files/VM/VM_Debug.h"

namespace {

void (*s_registerBuiltins)() = nullptr;

constexpr uint32_t WINDOW_FULL_SCREEN = 0x1;
constexpr uint32_t WINDOW_STEAM = 0x1000;

// Where the room order's count lies for a format version.
uint32_t RoomOrderAt(int version)
{
    if (version < 8)
        return 44;
    if (version >= 14)
        return 128;
    switch (version) {
    case 10:
        return 104;
    case 11:
        return 112;
    case 12:
        return 120;
    case 13:
        return 124;
    default:
        return 100;
    }
}

bool ReadRoomOrder(const GameDataView& file, uint64_t body, GameDataState& state)
{
    const uint64_t countAt = body + RoomOrderAt(state.formatVersion);
    uint32_t count = 0;
    if (!file.U32(countAt, &count, "room order") || !file.Require(countAt + 4, uint64_t{count} * 4, "room order"))
        return false;
    state.roomOrder.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        file.S32(countAt + 4 + 4 * uint64_t{i}, &state.roomOrder[i], "room order");
    if (state.formatVersion >= 14 && state.currentGeneration) {
        float speed = 0;
        if (!file.F32(countAt + 4 + uint64_t{count} * 4 + 40, &speed, "game speed"))
            return false;
        state.gameSpeed = speed;
    }
    return true;
}

}  // namespace

void GameData_SetBuiltinRegistration(void (*registerAll)()) { s_registerBuiltins = registerAll; }

void GEN8_Load(const GameDataView& file, uint32_t body, uint32_t length)
{
    GameDataState& state = GameData_State();
    RunOptions& options = Options_State();
    uint32_t first = 0;
    uint32_t configuration = 0;
    uint32_t project = 0;
    if (!file.Require(body, length, "header") || !file.U32(body, &first, "header")
        || !file.U32(body + 8, &configuration, "header") || !file.S32(body + 12, &state.lastInstanceId, "header")
        || !file.S32(body + 16, &state.lastTileId, "header") || !file.S32(body + 20, &state.gameId, "header")
        || !file.U32(body + 40, &project, "header") || !file.S32(body + 44, &state.generation, "header"))
        return;
    state.header = body;
    state.quiet = static_cast<uint8_t>(first);
    state.formatVersion = static_cast<int>((first >> 8) & 0xFF);
    VM_SetGameDataVersion(state.formatVersion);
    state.currentGeneration = state.generation >= 2;
    Console_Settings().foldLineEnds = state.currentGeneration;
    const char* text = nullptr;
    if (!file.Text(configuration, &text, "configuration name"))
        return;
    state.configurationName = text != nullptr ? text : "Default";
    if (!file.Text(project, &state.projectName, "project name"))
        return;
    const int version = state.formatVersion;
    if (version >= 8) {
        if (!file.U32(body + 60, &state.windowWidth, "header") || !file.U32(body + 64, &state.windowHeight, "header")
            || !file.U32(body + 68, &state.windowFlags, "header"))
            return;
        if (options.inAWindow)
            state.windowFlags &= ~WINDOW_FULL_SCREEN;
        if ((state.windowFlags & WINDOW_STEAM) != 0)
            options.steam = true;
    }
    if (version >= 10) {
        uint32_t display = 0;
        if (!file.U32(body + 100, &display, "header") || !file.Text(display, &text, "display name"))
            return;
        if (text != nullptr)
            state.displayName = text;
    }
    if (version >= 12 && !file.U64(body + 112, &state.optionWord, "header"))
        return;
    ReadRoomOrder(file, body, state);
}

bool GameData_ScanHeader(const GameDataView& file, const GameDataChunk& chunk)
{
    LoaderConsole->Output("Get Header Information\n");
    GEN8_Load(file, chunk.body, chunk.length);
    if (file.Damaged())
        return false;
    // The miscellaneous family registers by these two.
    g_ExternalFunctionsOff = Options_State().steam;
    g_ExtendedFeatures = GameData_State().generation > 1;
    LoaderConsole->Output("InitKRLFunctions\n");
    if (s_registerBuiltins != nullptr)
        s_registerBuiltins();
    return true;
}

bool GameData_ReadHeader(const GameDataView& file, const GameDataChunk& chunk)
{
    GEN8_Load(file, chunk.body, chunk.length);
    return !file.Damaged();
}
