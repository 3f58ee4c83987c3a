#pragma once
// The game-data file: a "FORM" container {"FORM", u32 length L of the rest, chunks}, each chunk
// {four letters, u32 body length n, n bytes}, back to back; the file size must be L + 8. Integers
// are little-endian and every offset counts from the first byte of the file.
//
// Loading runs in two passes over one kept copy of the file:
//   - the pre-scan (before the window exists) reads the header, the string and code tables, the
//     variable links and the extension records;
//   - the second pass dispatches every chunk, in file order, to its loader.
// Both passes share one table of known chunk ids: an id outside it refuses the load in either pass.
// Chunks owned by later parts of the runtime (sprites, rooms, objects, ...) reach the loader that
// part registers; a known id without a loader yet is skipped with one log line.
//
// The file is never trusted: a chunk, table or text that leaves the file refuses the load with a
// "Failed to load the game: ..." text naming what was read and where, and nothing past the end of
// the file is read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameDataExtensions.h"
#include "Files/GameData/GameDataView.h"

class MappedFile;

// ---- Chunks and their loaders ----

struct GameDataChunk {
    uint32_t id;      // the four letters as the file's little-endian u32
    uint32_t offset;  // of the chunk's id
    uint32_t body;    // file offset of the body
    uint32_t length;  // body length
};

// Reads a chunk body; false refuses the load. A loader that finds a fault in the file reports it
// through the view (Require, U32, ... or Damage) so the failure text says where.
using GameDataChunkLoader = bool (*)(const GameDataView& file, const GameDataChunk& chunk);

// Installs the second-pass loader of a chunk owned outside this file's own set (for example "OBJT"
// or "ROOM"). False for an id that is not a known chunk id or that this loader reads itself.
bool GameData_RegisterChunkLoader(const char* id, GameDataChunkLoader loader);
// Removes every registered loader (tests).
void GameData_ClearChunkLoaders();

// The four letters of an id as the u32 the file holds.
constexpr uint32_t GameData_ChunkId(const char (&id)[5])
{
    return uint32_t(uint8_t(id[0])) | uint32_t(uint8_t(id[1])) << 8 | uint32_t(uint8_t(id[2])) << 16
        | uint32_t(uint8_t(id[3])) << 24;
}

// ---- Kept state ----

// A texture of "TXTR" as the graphics code will create it: index i of the table is texture i.
struct GameDataTexture {
    uint32_t index;
    uint32_t flags;  // bit 0 goes to the texture creation; 0x10 marks a mipmapped texture
    uint32_t mip;
    uint32_t dataSize;
    uint32_t width;
    uint32_t height;
    uint32_t group;
    uint32_t data;  // file offset of the image data, 0 for none
};

// A texture group of "TGIN": its pages (page numbers of "TXTR") copied, the other lists in place.
struct GameDataTextureGroup {
    const char* name = "";
    const char* folder = "";
    const char* suffix = "";
    uint32_t loadType = 0;  // 0: pages inside the game data; 1: pages in files of their own
    std::vector<int32_t> pages;
    uint32_t sprites = 0, fonts = 0, tilesets = 0;  // offsets of {count, count u32 indices}; 0 none
};

// An image of "EMBI": its name and the offset of its texture-page entry.
struct GameDataEmbeddedImage {
    const char* name = "";
    uint32_t entry = 0;
};

struct GameDataState {
    // The whole file, kept for the run (texts are used in place): a copy in bytes, or the mapped file
    // itself, whose pages are read only where the run touches them. Texture pages borrow their pixels
    // from a mapped file and hold it alive.
    std::vector<uint8_t> bytes;
    std::shared_ptr<MappedFile> mapped;
    GameDataView file;
    std::string gameFilePath;  // UTF-8
    std::string iniPath;
    std::string failure;  // why the last load was refused; empty when it was not

    // "GEN8" header
    uint32_t header = 0;  // body offset, 0 before one was read
    uint8_t quiet = 0;
    int formatVersion = 0;
    const char* configurationName = "Default";
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    int32_t gameId = 0;
    const char* projectName = nullptr;
    int32_t generation = 0;
    bool currentGeneration = false;
    uint32_t windowWidth = 800;
    uint32_t windowHeight = 480;
    uint32_t windowFlags = 2;
    const char* displayName = "Made with Kestrune";
    uint64_t optionWord = ~uint64_t{0};
    std::vector<int32_t> roomOrder;
    double gameSpeed = 0;  // frames per second; 0 when the header carries none

    // Tables of the pre-scan: offsets of their first entry, counts checked against the file.
    uint32_t stringCount = 0;
    uint32_t stringTable = 0;
    bool codePresent = false;
    uint32_t codeCount = 0;
    uint32_t codeTable = 0;
    uint32_t variableBlock = 0;
    uint32_t variableWords = 0;

    // Second pass
    uint32_t texturePages = 0;                          // "TPAG" body
    std::vector<GameDataTexture> textures;              // "TXTR"
    std::vector<GameDataTextureGroup> textureGroups;    // "TGIN"
    std::vector<GameDataEmbeddedImage> embeddedImages;  // "EMBI"
    std::vector<int32_t> globalCode;                    // "GLOB": code indexes run at game start
    std::vector<int32_t> gameEndCode;                   // "KREN": code indexes run at game end
    std::vector<const char*> features;                  // "FEAT"
    std::vector<ExtensionPackageRecord> extensions;     // "EXTN", read by the pre-scan
};

GameDataState& GameData_State();

// ---- Passes ----

// Takes a copy of the file as the game data (replacing any earlier one) and clears the kept state.
void GameData_SetFile(const uint8_t* bytes, size_t size);
void GameData_SetFile(std::vector<uint8_t> bytes);
// The same with a mapped file (not null) in place of a copy.
void GameData_SetFile(std::shared_ptr<MappedFile> mapped);
// First pass; false refuses the load (the failure text says why).
bool GameData_PreScan();
// Second pass; false when a chunk was unknown or a loader refused its chunk.
bool GameData_ProcessChunks();
// Logs "LoadGameData()" and runs the second pass.
bool LoadGameData();
// Both passes over bytes, as start-up runs them (also the fuzzing entry).
bool GameData_LoadFromMemory(const uint8_t* bytes, size_t size);
// The "Failed to load the game: ..." text of the last refused load.
const std::string& GameData_FailureText();

// ---- After the load ----

// The room the game starts in: the first of the room order, room 0 when the order is empty.
int32_t GameData_FirstRoom();
// Checks, once the chunks and so the room table are loaded, that every room of the room order and the
// first room are rooms of the game (roomExists tells which indexes hold one). False refuses the start:
// the failure text names the index.
bool GameData_CheckRooms(bool (*roomExists)(int32_t index));

// The registration of every built-in family, run by the pre-scan once the header is read; installed
// by the program's start-up.
void GameData_SetBuiltinRegistration(void (*registerAll)());

// ---- Loaders of this file's own chunks ----
void GEN8_Load(const GameDataView& file, uint32_t body, uint32_t length);
