/*
 * Lets scripts set up, start, read and leave a rollback game, with one shared RollbackState behind
 * these calls. Configuration calls store their choices there or in the input definition, and
 * several refuse once created is set. F_RollbackCreateGame turns the choices into a session, and
 * later calls go to that session if there is one. The input and information getters need the
 * running flag. The two registration functions at the end make the functions and variables known
 * by name.
 */
#include "Files/Rollback/Rollback_Builtins.h"

#include <cstring>

#include "Files/Base/Object.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_Random.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Instance/Instance.h"
#include "Files/Option/CommandLine.h"
#include "Files/Rollback/Rollback_Input.h"
#include "Files/Rollback/Rollback_Listener.h"
#include "Files/Rollback/Rollback_PlayerPrefs.h"
#include "Files/Rollback/Rollback_State.h"
#include "Files/Run/Step.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

constexpr int AVATAR_SIZE = 64;

RollbackState& State() { return Rollback_State(); }

// A configuration built-in after a game was created or joined reports and does nothing.
bool RefusedAfterCreation(const char* name)
{
    // A true result means the error has been raised already, so a caller just returns.
    if (!State().created)
        return false;
    Error_Raise("%s must be called before rollback_create_game and rollback_join_game.", name);
    return true;
}

WZObjectBase* StructArgument(int argc, RValue* args, int index)
{
    return argc > index && args[index].Kind() == VALUE_OBJECT ? args[index].pObj : nullptr;
}

void ReturnObject(RValue& result, WZObjectBase* object) { RValue::SetObject(&result, object); }

void StartManagedGame()
{
    Rollback_SetManagedMode(true);
    State().created = true;
    Random_SeedLock = true;
}

// What the session says, also to the on-screen event display while events are displayed (which this
// system does not draw).
void Announce(const char* text) { DebugConsole->Output("%s\n", text); }

// A 64 x 64 image of a filled circle of radius 32 in the drawing colour.
void DrawAvatarPlaceholder(int32_t sprite)
{
    const uint32_t colour = Draw_State().colour;
    // The drawing colour has red in its lowest byte and the pixels want it in bits 16 to 23, so
    // red and blue change places: 0x112233 becomes 0xFF332211, fully opaque.
    const uint32_t argb = 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    std::vector<uint32_t> pixels(AVATAR_SIZE * AVATAR_SIZE, 0);
    const float centre = AVATAR_SIZE / 2.0f;
    for (int y = 0; y < AVATAR_SIZE; ++y)
        for (int x = 0; x < AVATAR_SIZE; ++x) {
            // Distances run from pixel centres to the image's middle at 32. Pixel (0, 0) is 31.5
            // away on both axes, 1984.5 against a limit of 1024, and stays 0; pixel (0, 31) gives
            // 992.5 and is filled.
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            if (dx * dx + dy * dy <= centre * centre)
                pixels[static_cast<size_t>(y * AVATAR_SIZE + x)] = argb;
        }
    if (CSprite* record = Sprite_Get(sprite))
        record->LoadFromPixels(pixels.data(), AVATAR_SIZE, AVATAR_SIZE, SpriteImageOptions{});
}

// The player id argument, or the calling instance's player_id; player 0 after the report.
int32_t PlayerArgument(CInstance* self, int argc, RValue* args, const char* builtin)
{
    if (argc > 0)
        return WZGI32(args, 0);
    RValue* id = self != nullptr ? self->FindMember("player_id") : nullptr;
    // A member can exist and still hold VALUE_UNSET, the mark
    // RollbackDeserializer::ForgetVariables leaves on variables it has emptied, so finding it is
    // not enough.
    if (id == nullptr || id->kind == VALUE_UNSET) {
        Error_Raise("Could not find player_id on this instance, you need to pass it in to %s().", builtin);
        return 0;
    }
    return Real_ToInt32(id->Kind() == VALUE_REAL ? id->val : id->ToReal());
}

bool SendFailed(int32_t result) { return result != ROLLBACK_OK; }

// ---- Variables ----

bool Get_rollback_current_frame(CInstance*, int, RValue* out)
{
    *out = State().currentFrame;
    return true;
}

bool Get_rollback_confirmed_frame(CInstance*, int, RValue* out)
{
    *out = State().session ? static_cast<int64_t>(State().session->GetCurrentFrame()) : int64_t{-1};
    return true;
}

bool Get_rollback_event_id(CInstance*, int, RValue* out)
{
    *out = State().eventId;
    return true;
}

bool Get_rollback_event_param(CInstance*, int, RValue* out)
{
    RValue::SetObject(out, State().eventParam);
    return true;
}

bool Get_rollback_game_running(CInstance*, int, RValue* out)
{
    *out = State().running;
    return true;
}

bool Get_rollback_api_server(CInstance*, int, RValue* out)
{
    // A value given as api_env replaces the configured host; it must come without a scheme, which
    // is put in front of either.
    const std::string environment = Rollback_GetCommandLineValue("api_env");
    RValue::SetString(out, ("https://" + (environment.empty() ? State().apiHost : environment)).c_str());
    return true;
}

}  // namespace

// ---- Configuration ----

void F_RollbackUseManualStart(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (!RefusedAfterCreation("rollback_use_manual_start"))
        State().manualStart = true;
}

void F_RollbackUseLateJoin(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (!RefusedAfterCreation("rollback_use_late_join"))
        State().lateJoin = true;
}

void F_RollbackUsePlayerPrefs(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (RefusedAfterCreation("rollback_use_player_prefs"))
        return;
    State().usePreferences = true;
    // Called without an argument, the function only turns the option on; localPreferences keep
    // whatever they held, and creation sends them only if they are valid.
    if (argc > 0)
        PlayerPrefs_FromValue(&State().localPreferences, &args[0]);
}

void F_RollbackDefineInput(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (RefusedAfterCreation("rollback_define_input"))
        return;
    if (WZObjectBase* definition = StructArgument(argc, args, 0))
        RollbackInput_Define(definition);
}

void F_RollbackDefineMockInput(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (RefusedAfterCreation("rollback_define_mock_input"))
        return;
    // Checked before the player number is read: a struct at index 1 also proves that args[0]
    // exists.
    WZObjectBase* definition = StructArgument(argc, args, 1);
    if (definition == nullptr)
        return;
    const double player = args[0].Kind() == VALUE_REAL ? args[0].val : args[0].ToReal();
    RollbackInput_DefineMock(Real_ToInt32(player), definition);
}

void F_RollbackDefinePlayer(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    const int32_t object = WZGI32(args, 0);
    // Defining the same object again stays allowed after creation, so with object 5 in use a call
    // with 5 passes and may still change the layer, while 6 is refused.
    if (State().created && object != State().playerObject) {
        Error_Raise("rollback_define_player must be called before rollback_create_game and rollback_join_game.");
        return;
    }
    if (argc >= 2 && args[1].Kind() == VALUE_STRING)
        State().playerLayer = RValue::GetText(&args[1]);
    State().playerObject = object;
}

void F_RollbackDefineInputFrameDelay(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Allowed at any time: the value is stored whether or not a session exists, and an existing
    // session gets it at once.
    State().inputFrameDelay = WZGI32(args, 0);
    if (State().session)
        State().session->SetInputFrameDelay(State().inputFrameDelay);
}

void F_RollbackDefineExtraNetworkLatency(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    State().extraNetworkLatency = WZGI32(args, 0);
    if (State().session)
        State().session->SetExtraLatency(State().extraNetworkLatency);
}

void F_RollbackUseRandomInput(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // F_RollbackCreateGame hands the stored value to a new sync-test session, so a choice made
    // before creation is not lost.
    State().randomInput = WZGB(args, 0);
    if (State().session)
        State().session->SetRandomInput(State().randomInput);
}

void F_RollbackDisplayEvents(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    State().displayEvents = argc > 0 ? WZGB(args, 0) : true;
}

// ---- The game ----

void F_RollbackCreateGame(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    RollbackState& state = State();
    StartManagedGame();
    if (self != nullptr && (self->flags & INSTANCE_FLAG_MANAGED) == 0)
        DebugConsole->Output("Warning: Function rollback_create_game is called from an unmanaged instance.\n");
    state.playerCount = WZGI32(args, 0);
    // Leaving out the second argument means sync test. With false there, a count of 1 gives single
    // player and any other count multiplayer, which is refused further down; so (2) tests two
    // players locally and (2, false) starts no session.
    state.mode = argc < 2 || WZGB(args, 1) ? ROLLBACK_MODE_SYNC_TEST
        : state.playerCount == 1           ? ROLLBACK_MODE_SINGLE_PLAYER
                                           : ROLLBACK_MODE_MULTIPLAYER;
    if (argc > 2)
        WZGS(args, 2);
    // A count outside the range would size every per-player table by it: nothing starts.
    if (state.playerCount < 1 || state.playerCount > ROLLBACK_MAX_PLAYERS) {
        Error_Raise("rollback_create_game, number of players set to %d but must be in the range 1 to 4.",
            state.playerCount);
        return;
    }
    RollbackInput_SetDefaults();
    // The back end's input record holds 30 bytes a player.
    if (RollbackInput_Size() < 1 || RollbackInput_Size() > GAMEINPUT_MAX_BYTES) {
        Error_Raise("rollback_create_game, the input definition takes %d bytes but must take 1 to %d.",
            RollbackInput_Size(), GAMEINPUT_MAX_BYTES);
        return;
    }
    if (state.mode == ROLLBACK_MODE_MULTIPLAYER) {
        Error_Raise("Multiplayer rollback games are only supported in the engine's online build target.");
        return;
    }
    const bool syncTest = state.mode == ROLLBACK_MODE_SYNC_TEST;
    Announce(syncTest ? "Starting in local synctest mode, all events will fire twice." : "Starting in single player mode.");
    // Built only after every refusal above, so a refused call leaves the session pointer as it
    // was.
    state.session = std::make_unique<RollbackSession>();
    if (syncTest) {
        state.session->StartSyncTest(Rollback_GetSessionListener(), state.playerCount, RollbackInput_Size(),
            state.manualStart, state.usePreferences);
        // SyncTestBackend starts with random input on, so the stored value has to be passed even
        // when it is false.
        state.session->SetRandomInput(state.randomInput);
    } else {
        state.session->StartSinglePlayer(Rollback_GetSessionListener(), state.manualStart, state.usePreferences);
    }
    Run_SetStepCallback(Rollback_FrameStepper);
    if (syncTest)
        Run_SetDeferManagedDestroy(1);
    state.localPlayerId = 0;
    // Single player has exactly one player; a sync test fills all its seats on this machine, with
    // every player but the first marked as a guest.
    const int32_t players = syncTest ? state.playerCount : 1;
    for (int32_t player = 0; player < players; ++player) {
        Rollback_AddPlayerInfo(player, player != 0);
        int32_t handle = 0;
        // Player numbers start at 1 here while ids start at 0: id 1 is added as number 2, for
        // which SyncTestBackend::AddPlayer returns handle 1.
        state.session->AddPlayer({player == 0 ? 0 : 1, player + 1}, &handle);
        if (!state.localPreferences.valid)
            continue;
        const auto& prefs = state.localPreferences.data;
        // A sync test sends the same local preferences once for each player, tagged with that
        // player's id; single player has one sender and needs no tag.
        const int32_t sent = syncTest
            ? state.session->SendTaggedCustomData(prefs.data(), static_cast<uint32_t>(prefs.size()), player)
            : state.session->SendCustomData(prefs.data(), static_cast<uint32_t>(prefs.size()));
        if (SendFailed(sent))
            Error_Raise("rollback_create_game failed to set the default player preferences.");
    }
}

void F_RollbackJoinGame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = false;
    StartManagedGame();
    DebugConsole->Output("Warning: joining multiplayer rollback games is only possible in the engine's online build "
                         "target.\n");
}

void F_RollbackStartGame(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (State().session && !State().running)
        State().session->StartGame();
}

void F_RollbackLeaveGame(RValue&, CInstance*, CInstance*, int, RValue*)
{
    Rollback_SetManagedMode(false);
    Rollback_LeaveGame();
}

void F_RollbackChat(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (State().mode == ROLLBACK_MODE_MULTIPLAYER && !State().connected) {
        Error_Raise("Could not call rollback_chat before fully connected to the game. Try waiting for the "
                    "rollback_game_info event.");
        return;
    }
    WZGS(args, 0);
    if (argc >= 2)
        WZGI32(args, 1);
}

void F_RollbackGetInput(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    // Set first so that the early return also leaves a defined result, a null object.
    ReturnObject(result, nullptr);
    if (!State().running) {
        Error_Raise("Do not read player input before the game has started. Call to rollback_get_input().");
        return;
    }
    const int32_t player = PlayerArgument(self, argc, args, "rollback_get_input");
    ReturnObject(result, RollbackInput_GetStruct(player, State().mode == ROLLBACK_MODE_SYNC_TEST));
}

void F_RollbackGetInfo(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    ReturnObject(result, nullptr);
    if (!State().running) {
        Error_Raise("Do not read player info before the game has started. Call to rollback_get_info().");
        return;
    }
    ReturnObject(result, Rollback_GetPlayerInfo(PlayerArgument(self, argc, args, "rollback_get_info")));
}

void F_RollbackSetPlayerPrefs(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RollbackState& state = State();
    if (!state.usePreferences)
        Error_Raise("rollback_use_player_prefs must be called before rollback_set_player_prefs.");
    if (state.running) {
        Error_Raise("rollback_set_player_prefs has to be called before rollback_start_game.");
        return;
    }
    PlayerPrefs prefs;
    PlayerPrefs_FromValue(&prefs, &args[0]);
    // Before there is a session the preferences wait in localPreferences, from where
    // F_RollbackCreateGame sends them. With a local session they go out at once and
    // localPreferences stay unchanged.
    if ((state.mode == ROLLBACK_MODE_MULTIPLAYER && !state.connected) || !state.session) {
        state.localPreferences = std::move(prefs);
        return;
    }
    if (SendFailed(state.session->SendCustomData(prefs.data.data(), static_cast<uint32_t>(prefs.data.size()))))
        Error_Raise("rollback_set_player_prefs failed to set the preferences.");
}

void F_RollbackGetPlayerPrefs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RollbackState& state = State();
    if (!state.usePreferences)
        Error_Raise("rollback_use_player_prefs must be called before rollback_get_player_prefs.");
    const int32_t player = argc > 0 ? WZGI32(args, 0) : state.localPlayerId;
    // Undefined is the answer for a player with no valid preferences on record.
    result.kind = VALUE_UNDEFINED;
    // Until a multiplayer game is connected, the local player's own preferences are answered from
    // localPreferences, not from playerPreferences.
    if (state.mode == ROLLBACK_MODE_MULTIPLAYER && !state.connected && player == state.localPlayerId
        && state.localPreferences.valid) {
        PlayerPrefs_ToValue(state.localPreferences, &result);
        return;
    }
    // find is used and not the index operator, which would add an empty entry for an unknown
    // player.
    const auto found = state.playerPreferences.find(player);
    if (found != state.playerPreferences.end() && found->second.valid)
        PlayerPrefs_ToValue(found->second, &result);
}

void F_RollbackSyncOnFrame(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // False without a session. The sync-test back end ignores the 0 and takes its own current
    // frame.
    result = false;
    if (State().session)
        result = State().session->SyncOnFrame(0) == ROLLBACK_OK;
}

// ---- Players ----

void Rollback_AddPlayerInfo(int32_t playerId, bool guest)
{
    RollbackPlayerInfo& info = State().playerInfo[playerId];
    info.playerId = playerId;
    info.name = "player " + std::to_string(playerId);
    info.avatarUrl.clear();
    info.status = "JOINED";
    info.guest = guest;
    info.userId.clear();
    // The placeholder takes the drawing colour in force at this moment, so players added under
    // different colours get different avatars.
    info.avatarSprite = Sprite_CreateEmpty();
    DrawAvatarPlaceholder(info.avatarSprite);
}

WZObjectBase* Rollback_GetPlayerInfo(int32_t playerId)
{
    RollbackState& state = State();
    // Made before any check, because every path returns it: on an error the caller gets an empty
    // struct, not null.
    WZObjectBase* out = Rollback_NewStruct();
    if (playerId < 0 || playerId >= state.playerCount) {
        Error_Raise("Info player_id %d is out of range.", playerId);
        return out;
    }
    const auto found = state.playerInfo.find(playerId);
    if (found != state.playerInfo.end()) {
        const RollbackPlayerInfo& info = found->second;
        out->AddString("player_name", info.name.c_str(), 0);
        out->AddString("player_avatar_url", info.avatarUrl.c_str(), 0);
        out->AddReal("player_avatar_sprite", info.avatarSprite, 0);
        out->AddString("player_type", info.guest ? "Guest" : "User", 0);
        out->AddString("player_user_id", info.userId.c_str(), 0);
    } else if (state.playerCount == 1 || state.mode == ROLLBACK_MODE_SYNC_TEST) {
        // Without a record a local game still answers, with the name as the only member, such as
        // "local player 1".
        out->AddString("player_name", ("local player " + std::to_string(playerId)).c_str(), 0);
    } else {
        Error_Raise("Failed to get user info for player_id %d.", playerId);
    }
    return out;
}

std::string Rollback_GetCommandLineValue(const char* key)
{
    const size_t keyLength = std::strlen(key);
    for (int index = 1; index < CommandLine_ParameterCount(); ++index) {
        // The first parameter that starts with the key and has an equals sign wins. For the key
        // api_env, api_env=a=b gives a=b and api_environment=c gives c; a bare api_env is passed
        // over and the search goes on.
        const char* parameter = CommandLine_Parameter(index);
        if (parameter == nullptr || std::strncmp(parameter, key, keyLength) != 0)
            continue;
        if (const char* equals = std::strchr(parameter, '='))
            return equals + 1;
    }
    return {};
}

// ---- Registration ----

void Rollback_RegisterFunctions()
{
// The list in the header also declares the functions, so a new built-in needs a row there and a
// definition here. A row gives name, argument count and function, while Function_Add takes the
// function second.
#define ROLLBACK_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    ROLLBACK_BUILTINS(ROLLBACK_REGISTER)
#undef ROLLBACK_REGISTER
}

void Rollback_RegisterVariables()
{
// The name becomes both the script's text and, with Get_ in front, the getter, so
// rollback_event_id needs a Get_rollback_event_id above. The null stands where a setter would go,
// which makes the variable read-only.
#define ROLLBACK_REGISTER(name) Variable_BuiltIn_Add(#name, Get_##name, nullptr);
    ROLLBACK_VARIABLES(ROLLBACK_REGISTER)
#undef ROLLBACK_REGISTER
}
