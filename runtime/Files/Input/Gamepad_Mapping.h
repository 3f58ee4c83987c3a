#pragma once
// Gamepad mappings: which raw axis, button or hat bit of one controller model plays which role of the
// standard layout. Records are texts in the game-controller mapping format ("GUID,name,key:value,..."),
// one a line; the database holds them newest first, so a later record wins over an earlier one for
// the same GUID. A raw pad with a mapping is read in the mapped layout: buttons 0..15 are entries
// 0..15, button 16 is "back", axes 0..3 are leftx, lefty, rightx, righty, then the raw controls that
// the mapping does not name. Main thread only.

#include <cstdint>
#include <string>

class GamepadSlot;

constexpr int GAMEPAD_MAPPING_ENTRIES = 29;
constexpr int GAMEPAD_MAPPED_BUTTONS = 17;
constexpr int GAMEPAD_MAPPED_AXES = 4;

constexpr int32_t GAMEPAD_PLATFORM_WINDOWS = 0;
constexpr int32_t GAMEPAD_PLATFORM_MAC = 1;
constexpr int32_t GAMEPAD_PLATFORM_ANDROID = 4;
constexpr int32_t GAMEPAD_PLATFORM_LINUX = 6;
// Only mappings of this system's platform are ever found.
constexpr int32_t GAMEPAD_PLATFORM_HERE = GAMEPAD_PLATFORM_LINUX;

enum GamepadEntryType : int32_t {
    GAMEPAD_ENTRY_NONE = 0,
    GAMEPAD_ENTRY_AXIS = 1,
    GAMEPAD_ENTRY_BUTTON = 2,
    GAMEPAD_ENTRY_HAT = 3,
};

constexpr int32_t GAMEPAD_ENTRY_PLUS = 1;
constexpr int32_t GAMEPAD_ENTRY_MINUS = 2;
constexpr int32_t GAMEPAD_ENTRY_TILDE = 4;

struct GamepadMappingEntry {
    int32_t type = GAMEPAD_ENTRY_NONE;
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t flags = 0;
};

struct GamepadMapping {
    GamepadMapping* next = nullptr;
    std::string guid;
    std::string name;
    int32_t platform = GAMEPAD_PLATFORM_WINDOWS;
    // True for database entries, which live as long as the process; false for a slot's own.
    bool registered = false;
    GamepadMappingEntry entries[GAMEPAD_MAPPING_ENTRIES];

    // The record text: GUID, name, the platform, then every entry in key order (signs and "~" are
    // not written).
    std::string ToText() const;
};

// The key of an entry ("a", "b", ..., "back").
const char* GamepadMapping_KeyName(int entry);

// One record into a new unregistered mapping; null without two commas.
GamepadMapping* GamepadMapping_Parse(const char* record);
// Records separated by runs of CR and LF ("#" begins a comment line) into the database; the number
// added. Records that do not parse are logged.
int GamepadMappings_Load(const char* text, int length);
// The whole file of that name from the save area, else the bundle; 0 when it is in neither.
int GamepadMappings_LoadFile(const char* name);
// Marks the mapping registered and links it at the head of the database.
void GamepadMappings_Add(GamepadMapping* mapping);
// The newest mapping of this platform whose GUID text equals the text (any case); null for none.
GamepadMapping* GamepadMapping_Find(const char* guidText);
// The database, newest first.
GamepadMapping* GamepadMappings_Head();
// Frees every database mapping (process end; tests).
void GamepadMappings_Clear();

// The value of one layout position (entry) from the raw controls.
float GamepadMapping_Value(const GamepadMapping& mapping, int entry, const float* axes, int axisCount,
    const float* buttons, int buttonCount, const int32_t* hats, int hatCount);
// Updates the slot in the mapped layout; the slot's hats are not changed.
void GamepadMapping_Apply(const GamepadMapping& mapping, GamepadSlot& slot, const float* axes, int axisCount,
    const float* buttons, int buttonCount, const int32_t* hats, int hatCount);
