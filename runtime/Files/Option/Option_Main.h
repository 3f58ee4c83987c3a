#pragma once
// The settings of a run, from three sources read in this order: the command line (parsed at the
// top of every pass of the restart loop), the options INI beside the game data, and the game
// data's options chunk "OPTN". One process-wide record; it survives restarts except for what a
// parse or a new game-data load resets.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameDataView;

enum class VertexBufferMethod { Single = 0, Several = 1, None = 2 };

// Bits of the options chunk's flag word that the runtime reads (the others are kept as they are).
enum GameOptionBit : uint64_t {
    OPTION_FULL_SCREEN = 1ull << 0,
    OPTION_AUDIO_GROUPS = 1ull << 2,
    OPTION_SHOW_CURSOR = 1ull << 4,
    OPTION_WINDOW_PROCEDURE = 1ull << 9,
    OPTION_FREEZE_WHEN_INACTIVE = 1ull << 15,
    OPTION_ERROR_DIALOG = 1ull << 21,
    OPTION_NEWER_FORMAT_ONLY = 1ull << 23,
    OPTION_COLLISION_BOX_RULE = 1ull << 27,
    OPTION_FILE_SANDBOX_OFF = 1ull << 28,
    OPTION_ARRAY_COPY_ON_WRITE = 1ull << 29,
};

// What the options chunk sets; back to these defaults whenever game data is loaded again.
struct GameOptions {
    uint64_t flags = 0;
    int32_t optionA = 0;
    uint32_t windowColour = 0xFF000000u;
    int32_t optionB = 0;
    int32_t optionC = 0;
    uint32_t textOffset = 0;
    bool optionD = false;
    uint32_t drawColour = 0;
    uint32_t defaultDrawColour = 0;
    int32_t versionMajor = 0;
    int32_t versionMinor = 0;
    // The constants other than the ones the loader consumes, in file order; null texts are kept empty.
    std::vector<std::string> constantNames;
    std::vector<std::string> constantValues;

    bool Has(GameOptionBit bit) const { return (flags & bit) != 0; }
};

struct RunOptions {
    // ---- Command line ----
    bool interpreterPath = true;
    uint32_t debugFlags = 0;  // 2 for "-debug", OR 0x10 (the overlay's audio view) for "-audiodebug"
    bool debug = false;
    bool trace = false;
    bool vmTrace = false;
    bool extensionCallsOff = false;
    bool noErrorDialog = false;
    bool oldExecution = false;
    bool noAudio = false;
    bool inAWindow = false;
    bool minidump = false;
    bool fullMinidump = false;
    bool outputDebugString = false;
    std::string minidumpFolder;
    std::string gameFile;  // UTF-8; beside the program, from "-game", or chosen in the dialog
    std::string exitGame;
    std::string dirValue;
    std::string debugPathValue;
    bool recordInput = false;
    bool playbackInput = false;
    std::string inputFile;  // shared by "-record" and "-playback"
    bool steam = false;
    bool software = false;
    bool intel = false;
    bool networkDebug = false;
    bool vanillaGraphics = false;
    std::string outputFile;
    std::string debugOutputFile;
    bool headless = false;
    std::string profileDumpFile;
    int32_t profileSampleCount = 0;
    int32_t sleepMargin = 10;  // milliseconds kept free before a frame deadline
    bool sleepMarginFromCommandLine = false;
    VertexBufferMethod vertexBufferMethod = VertexBufferMethod::Single;
    bool vertexBufferFromCommandLine = false;
    bool compressTextures = false;
    bool manualVSync = false;
    bool manualVSyncFromCommandLine = false;
    bool noDirectInput = false;
    bool runTest = false;
    bool noSteamRestart = false;
    bool wallpaper = false;

    // ---- Options INI, section "DEFAULT" ----
    bool orientLandscape = false;
    bool orientLandscapeFlipped = false;
    bool orientPortrait = false;
    bool orientPortraitFlipped = false;

    // ---- Options chunk ----
    GameOptions game;
};

RunOptions& Options_State();

// Back to the defaults of a new process (tests, and the start of the program).
void Options_Reset();

// Reads the options chunk body at file offset body (length bytes). False for a layout version
// other than 2 and for a chunk whose tables or texts leave the file (the view records that fault).
bool OPTN_Load(const GameDataView& file, uint32_t body, uint32_t length, int formatVersion);

// ---- Options INI ----
class IniFile;
// The "Windows" keys (and a pre-graphics library named by any section), as the command line allows.
void Options_ApplyIni(const IniFile& ini);
// Options_ApplyIni, then the "DEFAULT" section.
void Options_LoadDefaultSection(const IniFile& ini);

// ---- Game file dialog ----
// Shows an open-file dialog and answers the chosen path as UTF-8, or none when cancelled.
using GameFileDialog = std::optional<std::string> (*)();
// The program installs its dialog; without one, asking answers none.
void Options_SetGameFileDialog(GameFileDialog dialog);
std::optional<std::string> Options_AskForGameFile();
