#pragma once
// The state of the rollback game: one process-wide record, shared by the built-ins (configuration
// before a game), the session listener and the frame stepper (the game while it runs). The session
// reset puts the fields it names back to their start values; the rest is configuration that lives
// for the run.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Files/Rollback/Rollback_Session.h"
#include "Files/Support/Support_Random.h"

class WZObjectBase;

enum RollbackMode : int32_t {
    ROLLBACK_MODE_SINGLE_PLAYER = 0,
    ROLLBACK_MODE_SYNC_TEST = 1,
    ROLLBACK_MODE_MULTIPLAYER = 2,
    ROLLBACK_MODE_NONE = 3,
};

constexpr int ROLLBACK_MAX_PLAYERS = 4;

// A value serialised for the players' exchange of preferences (the back end takes at most 800 bytes).
struct PlayerPrefs {
    bool valid = false;
    std::vector<uint8_t> data;
};

struct RollbackPlayerInfo {
    int32_t playerId = 0;
    std::string name;
    std::string avatarUrl;
    int32_t avatarSprite = -1;
    std::string status;
    bool guest = false;
    std::string userId;
};

struct RollbackState {
    // ---- Flags ----
    bool firstStart = true;
    bool startEventPosted = false;
    bool created = false;
    bool resetRequested = false;
    bool connected = false;
    bool running = false;

    // ---- Configuration ----
    int32_t playerCount = 0;
    int32_t localPlayerId = -1;
    int32_t inputFrameDelay = -1;
    int32_t extraNetworkLatency = 0;
    int32_t randomSeed = 0;
    int32_t playerObject = -1;
    std::string playerLayer;
    int32_t mode = ROLLBACK_MODE_NONE;
    bool displayEvents = true;
    bool randomInput = true;
    bool manualStart = false;
    // Recorded for a networked back end; the local ones do not read it.
    bool lateJoin = false;
    bool usePreferences = false;
    PlayerPrefs localPreferences;
    // The multiplayer service's host; "api_env" on the command line overrides it.
    std::string apiHost = "api.kestrune.invalid";

    // ---- Players ----
    // Player id -> the id of the player's instance, -1 while it has none.
    std::map<int32_t, int32_t> playerInstances;
    std::map<int32_t, RollbackPlayerInfo> playerInfo;
    std::map<int32_t, PlayerPrefs> playerPreferences;
    // Players whose objects are still to be created.
    std::set<int32_t> readyPlayers;

    // ---- The running game ----
    std::unique_ptr<RollbackSession> session;
    int64_t currentFrame = 0;
    int64_t eventId = 0;
    // The struct of the current session event; a collector root while it is held.
    WZObjectBase* eventParam = nullptr;
    // Timing_Time microseconds until which a time synchronisation holds the game; 0 none.
    int64_t timeSyncDeadline = 0;
    // The game's random state, current only while the game updates.
    RandomState gameRandom{};
};

RollbackState& Rollback_State();
// The event parameter, rooted for the collector (null releases the old one).
void Rollback_SetEventParam(WZObjectBase* param);
// A new empty plain struct (event parameters, input and information structs).
WZObjectBase* Rollback_NewStruct();
// Managed mode: the runtime's rules for managed instances on or off, and managed instances out of
// (back in) collision handling.
void Rollback_SetManagedMode(bool on);
