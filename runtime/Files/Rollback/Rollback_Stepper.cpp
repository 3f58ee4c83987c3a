// The rollback frame stepper: the engine's frame step while a rollback game exists. The game updates
// only when the back end has every player's input; its random generator is current only while it
// updates; managed instances may not change before the game starts nor while it draws.

#include <cstdio>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Random.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Input.h"
#include "Files/Rollback/Rollback_Instances.h"
#include "Files/Rollback/Rollback_Listener.h"
#include "Files/Rollback/Rollback_PlayerPrefs.h"
#include "Files/Rollback/Rollback_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Step.h"
#include "Files/Value/Error.h"
#include "Files/Variable/VariableAccess.h"
#include "Host/Timing.h"

namespace {

// Raised while managed instances may not change, with the reason their errors give.
class ManagedChangeGuard {
public:
    // The previous reason is kept in the guard and put back by the destructor, so a guard made
    // inside another hands back the outer reason. The lock is a count rather than a flag, so the
    // inner guard's end does not lift the outer lock.
    explicit ManagedChangeGuard(const char* reason) : m_reason(g_ManagedObjectChecks.reason)
    {
        g_ManagedObjectChecks.reason = reason;
        ++g_RunFrames.managedLockCount;
    }
    ~ManagedChangeGuard()
    {
        --g_RunFrames.managedLockCount;
        g_ManagedObjectChecks.reason = m_reason;
    }
    // A copy would lower the lock count a second time when it is destroyed.
    ManagedChangeGuard(const ManagedChangeGuard&) = delete;
    ManagedChangeGuard& operator=(const ManagedChangeGuard&) = delete;

private:
    const char* m_reason;
};

// Swaps the game's random state with the one outside the game.
class RandomStates {
public:
    // There is one slot for the outside state, so EnterGame and LeaveGame must alternate: a second
    // EnterGame in a row would overwrite the outside state with the game's.
    void EnterGame()
    {
        Random_GetState(&m_outside);
        Random_SetState(&Rollback_State().gameRandom);
        Random_SeedLock = true;
    }
    void LeaveGame()
    {
        // The game's state is stored before the outside one is installed; otherwise the numbers
        // drawn in this step would be forgotten and drawn again in the next.
        Random_GetState(&Rollback_State().gameRandom);
        Random_SetState(&m_outside);
        Random_SeedLock = false;
    }

private:
    RandomState m_outside{};
};

void PostStartEvent(bool firstStart)
{
    RollbackState& state = Rollback_State();
    WZObjectBase* param = Rollback_NewStruct();
    param->AddReal("num_players", state.playerCount, 0);
    param->AddReal("player_id", state.localPlayerId, 0);
    param->AddBool("first_start", firstStart, 0);
    // The event id and parameter are set before the event runs, because the handlers read them
    // while it is performed.
    state.eventId = 0;
    Rollback_SetEventParam(param);
    Event_PerformAll(EVENT_OTHER, ROLLBACK_START_EVENT);
}

void NewPlayersAfterRoomChange()
{
    Rollback_CheckReferences();
    Rollback_CreatePlayerObjects();
}

// Returns the session state to its starting values and removes the step callback. The project's
// own definitions, such as playerObject and playerLayer, are left alone, so a later game can use
// them again.
void ResetSession()
{
    RollbackState& state = Rollback_State();
    DebugConsole->Output("Resetting the game state\n");
    state.session.reset();
    state.firstStart = true;
    state.startEventPosted = false;
    state.created = false;
    state.resetRequested = false;
    state.connected = false;
    state.running = false;
    state.playerCount = 0;
    state.playerInstances.clear();
    state.playerInfo.clear();
    state.readyPlayers.clear();
    // -1 means no local player; the stepper then runs frames without submitting input.
    state.localPlayerId = -1;
    state.randomSeed = 0;
    state.mode = ROLLBACK_MODE_NONE;
    state.currentFrame = 0;
    state.eventId = 0;
    Rollback_SetEventParam(nullptr);
    state.usePreferences = false;
    state.localPreferences = PlayerPrefs{};
    state.playerPreferences.clear();
    Run_SetStepCallback(nullptr);
    Run_SetDeferManagedDestroy(0);
    RollbackInput_Clear();
}

// The members a player object gets from its player's information record.
void SetPlayerMembers(CInstance* instance, int32_t player)
{
    RollbackState& state = Rollback_State();
    const auto info = state.playerInfo.find(player);
    const RollbackPlayerInfo* record = info != state.playerInfo.end() ? &info->second : nullptr;
    // A missing record is accepted with a single player or in the sync test, where player 0
    // becomes "local player 0". Elsewhere it is reported, and an empty name is still added so the
    // member exists.
    if (record != nullptr) {
        instance->AddString("player_name", record->name.c_str(), 0);
    } else if (state.playerCount == 1 || state.mode == ROLLBACK_MODE_SYNC_TEST) {
        instance->AddString("player_name", ("local player " + std::to_string(player)).c_str(), 0);
    } else {
        Error_Raise("Failed to get user info for player_id %d.", player);
        instance->AddString("player_name", "", 0);
    }
    instance->AddReal("player_id", player, 0);
    instance->AddBool("player_local", player == state.localPlayerId, 0);
    instance->AddString("player_avatar_url", record != nullptr ? record->avatarUrl.c_str() : "", 0);
    instance->AddReal("player_avatar_sprite", record != nullptr ? record->avatarSprite : 0, 0);
    instance->AddString("player_type", record != nullptr && record->guest ? "Guest" : "User", 0);
    instance->AddString("player_user_id", record != nullptr ? record->userId.c_str() : "", 0);
    RValue prefs;
    const auto found = state.playerPreferences.find(player);
    if (found != state.playerPreferences.end())
        PlayerPrefs_ToValue(found->second, &prefs);
    else
        prefs.kind = VALUE_UNDEFINED;
    instance->AddValue("player_prefs", &prefs, 0);
}

}  // namespace

void Rollback_LeaveGame()
{
    // Only flags are set here, because game code may call this in the middle of a frame that still
    // uses the session. Rollback_RunFrame stops after the update when it sees the request, and the
    // next Rollback_FrameStepper call does the reset.
    Rollback_State().resetRequested = true;
    Rollback_State().running = false;
}

void Rollback_CreatePlayerObjects()
{
    RollbackState& state = Rollback_State();
    DebugConsole->Output("Creating %d player objects in room.\n", static_cast<int>(state.playerInstances.size()));
    if (state.playerObject == -1) {
        DebugConsole->Output("If player objects are created manually, make sure they are managed or multiplayer may "
                             "not work correctly.\n");
        return;
    }
    if (!Object_Exists(state.playerObject)) {
        DebugConsole->Output("Could not find the provided player object: %d.\n", state.playerObject);
        return;
    }
    CLayer* layer = g_RunRoom != nullptr
        ? Layer_FindByName(&g_RunRoom->layers, state.playerLayer.empty() ? "Instances" : state.playerLayer.c_str())
        : nullptr;
    if (layer == nullptr) {
        Error_Raise("Could not get the layer to create players. You should pass layer name to the "
                    "rollback_define_player function or create Instances layer.");
        return;
    }
    // An empty readyPlayers means everyone. With players 0, 1 and 2 and readyPlayers holding 1,
    // only player 1 gets an instance; with it empty, all three do.
    const bool all = state.readyPlayers.empty();
    for (auto& [player, instanceId] : state.playerInstances) {
        if (!all && state.readyPlayers.count(player) == 0)
            continue;
        CInstance* instance = g_RunRoom->CreateInstanceOnLayer(0, 0, layer->id, layer->depth, state.playerObject);
        if (instance == nullptr)
            continue;
        if ((instance->flags & INSTANCE_FLAG_MANAGED) == 0)
            Error_Raise("Player objects must be managed when running multiplayer games.");
        instanceId = instance->id;
        // The members are set before the Pre-Create and Create events, so both can already read
        // player_id and the rest.
        SetPlayerMembers(instance, player);
        Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
        Event_Perform(instance, instance, EVENT_CREATE, 0);
        instance->flags |= INSTANCE_FLAG_CREATED;
    }
    // Without this, the next frame would create the same players again.
    state.readyPlayers.clear();
}

bool Rollback_RunFrame()
{
    RollbackState& state = Rollback_State();
    if (!state.session)
        return false;
    std::vector<uint8_t>& inputs = RollbackInput_CurrentBlock();
    // When the inputs cannot be read, the frame ends before the game or the frame counter has
    // changed.
    if (state.session->ReadInputs(inputs.data(), static_cast<int32_t>(inputs.size()), nullptr) != ROLLBACK_OK)
        return false;
    RollbackInput_SplitFrame();
    Run_UpdateForRollback(Run_GetStepContext());
    if (state.resetRequested)
        return false;
    if (Run_RoomChangePending()) {
        // A room change needs the back end's agreement first. If that fails the request is dropped
        // and the counter is not raised: at frame 41 the state stays at 41.
        if (state.session->SyncOnFrame(1) != ROLLBACK_OK) {
            DebugConsole->Output("Failed sync_on_frame: %ld, skip changing rooms to %d and rerun the frame.\n",
                static_cast<long>(state.currentFrame), g_RoomChangeCode);
            g_RoomChangeCode = ROOM_CHANGE_NONE;
            return false;
        }
        DebugConsole->Output("Success sync_on_frame: %ld, change room to %d.\n", static_cast<long>(state.currentFrame),
            g_RoomChangeCode);
    }
    // The counter moves on before the room change is applied, so the new room's players and start
    // event already belong to the next frame.
    ++state.currentFrame;
    Run_SetCurrentFrame(state.currentFrame);
    Run_SetDestroyFrame(state.session->GetCurrentFrame());
    if (Run_RoomChangePending()) {
        // A true result ends the frame here, with no new players, start event or AdvanceFrame.
        if (Run_RollbackApplyRoomChange())
            return false;
        NewPlayersAfterRoomChange();
        PostStartEvent(false);
    } else if (!state.readyPlayers.empty()) {
        Rollback_CreatePlayerObjects();
    }
    // This comes last, after the update, the room change and the new players, so that they are all
    // part of the frame being closed.
    state.session->AdvanceFrame();
    return true;
}

void Rollback_FrameStepper(void*)
{
    RollbackState& state = Rollback_State();
    // Tested before the session, so a requested reset is carried out even when no session exists.
    if (state.resetRequested) {
        ResetSession();
        return;
    }
    if (!state.session)
        return;
    RandomStates random;
    random.EnterGame();
    Run_RollbackFrameStart();
    state.session->Poll();
    // A deadline of 0 means no wait. With a deadline of 5000, a step at 4990 polls and collects
    // but takes no input, updates nothing and draws nothing; a step at 5000 clears the deadline
    // and goes on.
    if (state.timeSyncDeadline != 0 && Timing_Time() < state.timeSyncDeadline) {
        Run_RollbackCollect();
        random.LeaveGame();
        return;
    }
    state.timeSyncDeadline = 0;
    Run_RollbackInput();
    bool goOn = true;
    if (!state.running) {
        ManagedChangeGuard guard("Managed object can't be changed before the game has started");
        Run_UpdateForRollback(Run_GetStepContext());
    } else {
        if (!state.startEventPosted) {
            // Set before the event is performed, so the first start is announced once per session.
            state.startEventPosted = true;
            PostStartEvent(true);
            // If a start handler asks for another room, this step creates no players and runs no
            // frame. firstStart stays true, so the next running step creates them.
            goOn = !Run_RoomChangePending();
        }
        if (goOn && state.firstStart) {
            state.firstStart = false;
            NewPlayersAfterRoomChange();
        }
        if (goOn) {
            if (state.localPlayerId == -1) {
                Rollback_RunFrame();
            } else {
                const std::vector<uint8_t>& local = RollbackInput_PackLocal();
                // A frame runs only when the back end accepts the local input. Otherwise the game
                // stands still for this step, but is still drawn.
                if (state.session
                    && state.session->SubmitLocalInput(state.localPlayerId, local.data(), static_cast<int32_t>(local.size()))
                        == ROLLBACK_OK)
                    Rollback_RunFrame();
            }
        }
    }
    // Drawing uses the outside random state, so numbers drawn there do not shift the game's own
    // sequence, which must be the same for all players.
    random.LeaveGame();
    {
        ManagedChangeGuard guard("Managed object can't be changed during the draw event");
        Run_RollbackDraw();
    }
    random.EnterGame();
    Run_RollbackCollect();
    random.LeaveGame();
}
