/*
 * Starts, changes and ends rooms, and with them the game. A room made on first entry stays in a
 * table slot while it is persistent and is freed at its end otherwise. Requests wait in
 * g_RoomChangeCode until Run_ApplyRoomChange acts on them between events. A change ends the old
 * room, which sets its persistent instances aside as rooted but unlisted, and then starts the
 * next, which takes them in; the two halves must run in that order. A restart is a game end
 * followed by a game start.
 */
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Profiler/Profiler_Dump.h"
#include "Files/Run/Run_Room.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Collision/Collision.h"
#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Extension/Extension_Initialize.h"
#include "Files/Font/Text.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/GameData/GameData.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Input_State.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Option/Option_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Cameras.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Main.h"
#include "Files/Window/Run_Window.h"
#include "Files/Run/Step.h"
#include "Files/Script/Code.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/VariableNames/VariableNames.h"
#include "Host/Timing.h"

namespace {

constexpr int EVENT_OTHER_GAME_START = 2;
constexpr int EVENT_OTHER_GAME_END = 3;
constexpr int EVENT_OTHER_ROOM_START = 4;
constexpr int EVENT_OTHER_ROOM_END = 5;

// Owns the live rooms, one slot for each room index; a slot is null until its room is entered and
// again after a room that is not persistent ends. The pointers keep a room's address stable when
// the table grows.
struct LiveRooms {
    std::vector<std::unique_ptr<CRoom>> rooms;
    int32_t currentIndex = -1;
    // Set at the end of the first room start and left set through room changes and game ends.
    bool roomStarted = false;
    // The layer names carried instances had in the room they left, by instance id.
    std::unordered_map<int32_t, std::string> carriedLayers;
};

// Lives as long as the process: an exit from inside an event (an uncaught exception) must not
// destroy rooms after the instance tables they unlist from are gone.
LiveRooms& s_live = *new LiveRooms;

// A carried instance is out of every list but rooted, since allocations between the room's end and
// the next room's start may run the collector. Dropped, only the collector or this may free it.
void DropCarried(CInstance* instance)
{
    GC_RemoveRoot(instance);
    if (!g_GCEnabled)
        delete instance;
}

void DropAllCarried()
{
    for (CInstance* instance : g_RoomCarriedInstances)
        DropCarried(instance);
    g_RoomCarriedInstances.clear();
}

// Gives null for an instance that has no record in the room, such as one created by code; callers
// then run no per-instance code.
const RoomInstanceRecord* RecordOf(const CRoom* room, int32_t id)
{
    for (const RoomInstanceRecord& record : room->storedInstances) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

void RunInstanceCode(CInstance* instance, int32_t codeIndex)
{
    if (codeIndex < 0)
        return;
    CCode code(codeIndex, 0);
    RValue result;
    Code_Execute(instance, instance, &code, &result, 0);
}

// ---- Room start ----

void ResumeStoredInstances(CRoom* room)
{
    // Undoes StoreRoomInstances: the instances stayed in the room's own list, but must be found by
    // object, by id and by collision again.
    for (CInstance* instance = room->active.first; instance != nullptr; instance = instance->roomNext) {
        if (instance->object != nullptr && !instance->inObjectLists)
            instance->JoinObjectLists(instance->object);
        instance->RebuildPhysicsBody(room);
        g_Instances.ids.Insert(instance->id, instance);
        // The collision tree was reset when the room was stored, so a flag left from that time is
        // no longer true.
        instance->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
        Collision_AddInstance(instance);
    }
    // Deactivated instances get their bodies back but stay out of the id table and the collision
    // tree.
    for (CInstance* instance = room->deactivated.first; instance != nullptr; instance = instance->roomNext) {
        instance->RebuildPhysicsBody(room);
        instance->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    }
    Collision_RebuildTree(false);
}

void TakeInCarried(CRoom* room)
{
    // Each carried instance ends up in one of two ways: merged into an instance of the same id
    // that the room already has, or added to the room as a new member.
    for (CInstance* carried : g_RoomCarriedInstances) {
        CInstance* stored = Instance_FindById(carried->id);
        if (stored != nullptr) {
            // The persistent room kept this instance: the carried one's state takes over its place,
            // on the layer the stored one holds in this room.
            const uint32_t onLayer = stored->flags & INSTANCE_FLAG_ON_LAYER;
            const int32_t layer = stored->layer;
            stored->CopyFrom(carried, false);
            stored->RebuildPhysicsBody(room);
            // CopyFrom brought the flags of the old room along, so the layer bit saved above is
            // put back in place of the copied one. The carried flag keeps RunCreateEvents from
            // creating the instance a second time.
            stored->flags = (stored->flags & ~INSTANCE_FLAG_ON_LAYER) | onLayer | INSTANCE_FLAG_CARRIED;
            stored->layer = layer;
            stored->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
            // The stored object lives on with the copied state, so the carried one is no longer
            // needed.
            DropCarried(carried);
            continue;
        }
        if (carried->object != nullptr && !carried->inObjectLists)
            carried->JoinObjectLists(carried->object);
        carried->flags |= INSTANCE_FLAG_BBOX_DIRTY;
        carried->MarkCollisionDirty();
        carried->RebuildPhysicsBody(room);
        // On no layer yet: the old room's layer ids mean nothing here, its layer names do.
        carried->flags &= ~(INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE);
        carried->layer = -1;
        // With layers switched off, AddInstance treats the room as one without them; the layer is
        // then chosen by the name remembered at the old room's end, and the switch is put back
        // before that.
        const bool layers = Layer_Globals().usesLayers;
        Layer_Globals().usesLayers = false;
        // The room's root is the one the carried instance already holds.
        room->AddInstance(carried);
        Layer_Globals().usesLayers = layers;
        Layer_PlaceCarriedInstance(&room->layers, carried, s_live.carriedLayers[carried->id]);
        carried->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
        carried->flags |= INSTANCE_FLAG_CARRIED;
    }
    // The instances now belong to the room, so none may stay here for DropAllCarried to free.
    g_RoomCarriedInstances.clear();
    s_live.carriedLayers.clear();
}

void RunCreateEvents(CRoom* room)
{
    // The list is taken out first because the events may create instances and add to createdIds,
    // which would upset a walk over it. Ids are kept rather than pointers, since one instance's
    // event may remove another that is still to come.
    std::vector<int32_t> ids;
    ids.swap(room->createdIds);
    for (int32_t id : ids) {
        CInstance* instance = Instance_FindById(id);
        if (instance == nullptr)
            continue;
        // A carried instance had its create events in an earlier room; the mark is used up here.
        if ((instance->flags & INSTANCE_FLAG_CARRIED) != 0) {
            instance->flags &= ~INSTANCE_FLAG_CARRIED;
            continue;
        }
        if (instance->IsGone())
            continue;
        const RoomInstanceRecord* record = RecordOf(room, id);
        // The order is fixed: the object's pre-create event, the record's pre-create code, the
        // create event, the record's creation code. Each step can rely on what the earlier ones
        // set.
        PerformEvent(instance, instance, instance->object_index, EVENT_PRE_CREATE, 0);
        RunInstanceCode(instance, record != nullptr ? record->preCreateCode : -1);
        PerformEvent(instance, instance, instance->object_index, EVENT_CREATE, 0);
        RunInstanceCode(instance, record != nullptr ? record->creationCode : -1);
        instance->flags |= INSTANCE_FLAG_CREATED;
    }
}

// Runs the code on a temporary object instead of an instance, because the room itself is none.
// Variables the code sets on itself are gone afterwards.
void RunRoomCreationCode(CRoom* room)
{
    // The larger of the two counts, so that a slot number from either numbering fits: 120 names
    // and 150 compiled slots give 150.
    const int32_t slots = std::max(Variable_GlobalNameCount(), CompiledLink_InstanceSlotCount());
    WZObjectBase* scratch = WZObjectBase_Alloc(static_cast<uint32_t>(slots), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    // Nothing else refers to the object, so a collection during the code would free it without
    // this root. The pop at the end must match.
    GC_PushTempRoot(scratch);
    // The code may run inside another event's context, which is put back afterwards.
    const EventContext saved = g_EventContext;
    g_EventContext.type = EVENT_TYPE_OUTSIDE_OBJECTS;
    g_EventContext.number = EVENT_NUMBER_ROOM_CREATION;
    g_EventContext.object = -1;
    RValue result;
    Code_Execute(Object_AsInstance(scratch), Object_AsInstance(scratch), room->creationCode.get(), &result, 0);
    g_EventContext.type = saved.type;
    g_EventContext.number = saved.number;
    g_EventContext.object = saved.object;
    GC_PopTempRoots(1);
}

// ---- Room end ----

void CarryPersistentInstances(CRoom* room)
{
    g_RoomCarriedInstances.clear();
    s_live.carriedLayers.clear();
    // The walk only collects; detaching waits for a second loop, because taking an instance out
    // changes the roomNext links the walk follows.
    for (CInstance* instance = room->active.first; instance != nullptr; instance = instance->roomNext) {
        // Bodies belong to the room's world; the next room builds its own.
        Physics_ReleaseInstance(instance);
        if ((instance->flags & INSTANCE_FLAG_PERSISTENT) != 0 && instance->IsLive()) {
            g_RoomCarriedInstances.push_back(instance);
            // The name has to be read while the instance is still on its layer: detaching follows
            // below, and Run_EndRoom releases the room's layers later.
            s_live.carriedLayers[instance->id] = Layer_InstanceLayerName(&room->layers, instance);
        }
    }
    // Out of the room in every case, so that freeing a room that is not persistent keeps them.
    for (CInstance* instance : g_RoomCarriedInstances) {
        room->DetachInstance(instance);
        GC_AddRoot(instance);
    }
}

void StoreRoomInstances(CRoom* room)
{
    for (CInstance* instance = room->active.first; instance != nullptr; instance = instance->roomNext) {
        // The stored instances stay in the room's own list and keep their state; they only stop
        // being found by object or id until ResumeStoredInstances.
        if (!instance->IsLive() || (instance->flags & INSTANCE_FLAG_PERSISTENT) != 0)
            continue;
        instance->LeaveObjectLists();
        g_Instances.ids.Remove(instance->id);
    }
    Collision_ResetTree();
}

}  // namespace

// ---- Game start ----

void Run_Start()
{
    if (!g_Runner.running) {
        // Set before the call because Run_StartGame clears it when the extensions fail or the game
        // is ended early; set afterwards, it would hide that.
        g_Runner.running = true;
        Run_StartGame();
    }
    const RunOptions& options = Options_State();
    const GameDataState& data = GameData_State();
    if (data.quiet == 0) {
        // Kept in a local string so that the pointer handed to Profiler_Init stays valid during
        // the call; no name means a null pointer.
        const std::string dumpFile = options.profileDumpFile.empty() ? std::string()
                                                                     : Profiler_ResolveDumpFile(options.profileDumpFile.c_str());
        Profiler_Init(dumpFile.empty() ? nullptr : dumpFile.c_str(), options.profileSampleCount, data.currentGeneration);
    }
    g_FrameTiming.waitingForDebugger = false;
    if (g_DebugLink.waitForDebugger) {
        OutputConsole->Output("...Waiting for debugger to connect...\n");
        Debug_SetPaused(true);
    }
    Run_StartFrameTiming();
    ProcessMessages();
    OutputConsole->Output("**********************************.\n");
    OutputConsole->Output("Entering main loop.\n");
    OutputConsole->Output("**********************************.\n");
    // Read last, so that the time spent on loading and connecting does not count as part of the
    // first step.
    g_Step.previousStepTime = Timing_Time();
}

// Builds the object lists and the extensions, then enters the first room. It serves both the first
// start and a restart, and clears the running flag when it cannot go on.
void Run_StartGame()
{
    OutputConsole->Output("Done g_EffectsManager.Init()\n");
    OutputConsole->Output("Done RenderStateManager\n");
    ObjectLists_Build();
    OutputConsole->Output("Done ObjectLists\n");
    if (!Extension_Initialize()) {
        g_Runner.running = false;
        return;
    }
    OutputConsole->Output("Done Extension_Initialize\n");
    // Grows the table to the number of rooms but never shrinks it, since shrinking would destroy
    // live rooms.
    s_live.rooms.resize(std::max<size_t>(s_live.rooms.size(), static_cast<size_t>(Room_Count())));
    // The last game's end set its persistent instances aside as any room end does; the new game
    // must not inherit them.
    if (!g_RoomCarriedInstances.empty()) {
        OutputConsole->Output("Doing Persistent Instances\n");
        DropAllCarried();
        OutputConsole->Output("Done Persistent Instances\n");
    }

    int32_t code = g_RoomChangeCode;
    if (Game_EndRequested()) {
        DebugConsole->Output("Game ended before loading first room\n");
        g_Runner.running = false;
        return;
    }
    // After a restart the code still says ROOM_CHANGE_RESTART, because Run_EndRoom put it back, so
    // both cases mean the game's first room.
    if (code == ROOM_CHANGE_RESTART || code == ROOM_CHANGE_NONE)
        code = GameData_FirstRoom();
    OutputConsole->Output("About to startroom\n");
    Run_StartRoom(code, true);
    // The first room's events may already have asked for another room. One such change is made
    // here; a request from that second room waits for Run_ApplyRoomChange.
    if (g_RoomChangeCode >= 0)
        Run_SwitchRoom(g_RoomChangeCode);
}

// ---- Room start and end ----

void Run_StartRoom(int32_t roomIndex, bool first)
{
    // The old request is cleared before any event runs, so that one made during this start
    // survives it.
    g_RoomChangeCode = ROOM_CHANGE_NONE;
    if (roomIndex < 0)
        return;
    // Keys held through loading do not reach the game; later room changes keep them.
    if (first) {
        IO_Clear();
        // The stored rooms get their effects before the first live room copies them.
        EffectsManager_PrepareRooms();
    }
    // The index may lie past the table, so the table grows to hold it: index 7 needs eight slots.
    if (s_live.rooms.size() <= static_cast<size_t>(roomIndex))
        s_live.rooms.resize(static_cast<size_t>(roomIndex) + 1);
    s_live.currentIndex = roomIndex;
    CRoom* room = s_live.rooms[static_cast<size_t>(roomIndex)].get();
    // Decides what the start does: a new room is built from the stored one and runs its create
    // events and creation code, while a persistent one met again only resumes its instances.
    const bool made = room == nullptr;
    if (made) {
        s_live.rooms[static_cast<size_t>(roomIndex)] = std::make_unique<CRoom>();
        room = s_live.rooms[static_cast<size_t>(roomIndex)].get();
        Run_SetCurrentRoom(room);
        if (const CRoom* stored = Room_Get(roomIndex); stored != nullptr)
            room->Instantiate(stored, false, true);
        Run_Cameras_RoomMade(room);
    } else {
        Run_SetCurrentRoom(room);
        ResumeStoredInstances(room);
    }
    Run_Cameras_RoomStart();
    Layer_PrepareRoomStart(&room->layers);
    EffectsManager_CallRoomMethod("room_start", room, false);
    ParticleSystem_RoomStart();
    Effect_Clear();
    GR_Window_Fit_Room();

    // Comes before the create events, so that they can already find the carried instances.
    TakeInCarried(room);
    if (made)
        RunCreateEvents(room);
    Run_EndPhase();
    if (first) {
        Event_PerformAll(EVENT_OTHER, EVENT_OTHER_GAME_START);
        Run_EndPhase();
    }
    if (made && room->creationCode != nullptr)
        RunRoomCreationCode(room);
    // Comes last, so that the room-start event sees created instances and whatever the game-start
    // event and the creation code have set up.
    Event_PerformAll(EVENT_OTHER, EVENT_OTHER_ROOM_START);
    Run_EndPhase();
    s_live.roomStarted = true;
}

// Ending first fills the list of carried instances that the start then takes in. The note is
// written before either, while currentIndex still names the old room.
void Run_SwitchRoom(int32_t roomIndex)
{
    Debug_AddGameNote(2, "Room switch from %s to %s", Room_GetName(s_live.currentIndex), Room_GetName(roomIndex));
    const CRoom* stored = Room_Get(roomIndex);
    MemoryManager_LogEvent("SwitchRoom to %s", stored != nullptr ? stored->name.c_str() : "");
    Run_EndRoom(false);
    Run_StartRoom(roomIndex, false);
}

// Runs the room's last events, sets its persistent instances aside and then stores or frees the
// room. Without a current room it does nothing, so a second call after a freed room is harmless.
void Run_EndRoom(bool gameEnd)
{
    CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    Run_EndPhase();

    // The change has already been decided, so requests made by the room-end and game-end events
    // are dropped: if room 5 is pending and an event asks for 7, 5 is put back.
    const int32_t savedCode = g_RoomChangeCode;
    g_RoomChangeCode = ROOM_CHANGE_NONE;
    Event_PerformAll(EVENT_OTHER, EVENT_OTHER_ROOM_END);
    Run_EndPhase();
    // Virtual keys belong to their room; its room-end events still saw them.
    IO_ClearVirtualKeys();
    if (gameEnd) {
        Event_PerformAll(EVENT_OTHER, EVENT_OTHER_GAME_END);
        room->RunCleanUpPersistent();
        Run_EndPhase();
    }
    g_RoomChangeCode = savedCode;
    Run_Cameras_RoomEnd(room);

    // Pending activations and deactivations are settled first, because the carrying below walks
    // only the active list.
    Run_ApplyActivationChanges();
    CarryPersistentInstances(room);
    ParticleSystem_RoomEnd();
    EffectsManager_CallRoomMethod("room_end", room, false);
    Layer_ReleaseRoom(&room->layers);
    Run_EndPhase();
    // A persistent room keeps its slot and stays the current room until the next start sets
    // another.
    if (room->persistent) {
        StoreRoomInstances(room);
    } else {
        room->Free();
        // The slot is found by address; resetting it destroys the room, so the current-room
        // pointer is cleared right after.
        for (std::unique_ptr<CRoom>& entry : s_live.rooms) {
            if (entry.get() == room)
                entry.reset();
        }
        Run_SetCurrentRoom(nullptr);
    }
    g_Instances.activationChanges.Clear();
}

// ---- Game end and restart ----

void Run_FreeRooms()
{
    // Cleared before the rooms are destroyed, so that it never points at a freed one.
    Run_SetCurrentRoom(nullptr);
    s_live.rooms.clear();
    s_live.currentIndex = -1;
}

// Ends the last room with the game-end events, frees the persistent rooms that Run_EndRoom kept,
// and returns shared systems to their starting state. It is used at the end of a pass and for a
// restart within one.
void Run_EndGame()
{
    Game_ClearQueuedLoad();
    Run_EndRoom(true);
    Run_FreeRooms();
    EffectsManager_Clear();
    // The next game starts with the types of the game data only.
    ParticleSystem_Reset();
    Effect_Reset();
    ParticleAssets_RemakeTypes();
    Run_Cameras_GameEnd();
    Text_Reset();
    if (!Extension_Finalize())
        return;
    Window_SetCursor(0);
    // No voice of this game plays on into the next one.
    Audio_StopAll(true);
    g_RenderStateManager.Init();
    Collision_ResetTree();
    GC_Collect(4);
}

// Carries out the pending request and returns true only when the game is to end. A requested end
// is looked at first and so wins over any room change.
bool Run_ApplyRoomChange()
{
    const int32_t code = g_RoomChangeCode;
    if (Game_EndRequested()) {
        g_Runner.running = false;
        return true;
    }
    switch (code) {
    case ROOM_CHANGE_NONE:
        return false;
    case ROOM_CHANGE_LOAD:
        // game_load queues its save itself (applied before the next step); no file name waits here.
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        IO_Clear();
        return false;
    case ROOM_CHANGE_RESTART:
        Run_EndGame();
        // The old game is over: a game_end of the new one ends it.
        Debug_RestartTaken();
        Gamepad_AnnounceConnected();
        // The new game reports its errors again.
        Error_ClearAbort();
        Run_StartGame();
        Debug_RearmAfterRestart();
        return false;
    default:
        Run_SwitchRoom(code);
        Debug_RearmAfterRestart();
        return false;
    }
}

void Run_FreeCarriedInstances() { DropAllCarried(); }

// Turns a pending "-exit" game into the next pass's arguments: {"/opt/game/run", "-exit", "next"}
// becomes {"/opt/game/run", "-game", "next"}. With no such game the restart flag stays as it was.
void Runner_BuildRestartCommandLine()
{
    std::string& exitGame = Options_State().exitGame;
    if (exitGame.empty())
        return;
    // Copied before the arguments are replaced, since the path is stored in them.
    const std::string program = g_Runner.arguments.empty() ? std::string() : g_Runner.arguments.front();
    g_Runner.arguments = {program, "-game", exitGame};
    g_Runner.restart = true;
    // Used up, so that the next pass does not restart into the same game again.
    exitGame.clear();
}

// Gives null for an index outside the table and also for a room that is not live at the moment.
CRoom* Run_LiveRoom(int32_t roomIndex)
{
    return roomIndex >= 0 && static_cast<size_t>(roomIndex) < s_live.rooms.size()
        ? s_live.rooms[static_cast<size_t>(roomIndex)].get()
        : nullptr;
}

int32_t Run_CurrentRoomIndex() { return s_live.currentIndex; }

// Counts the slots, empty ones included, so it bounds the index for Run_LiveRoom rather than
// telling how many rooms exist.
int32_t Run_LiveRoomCount() { return static_cast<int32_t>(s_live.rooms.size()); }

// Frees the live rooms and takes ownership of the given ones. The index picks the current room;
// one outside the new table, such as 3 for three rooms, gives no current room and index -1.
void Run_ReplaceLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms, int32_t currentIndex)
{
    for (std::unique_ptr<CRoom>& room : s_live.rooms) {
        if (room == nullptr)
            continue;
        // The views let go of their cameras before the room is freed, so Free meets no view that
        // still names one.
        for (RoomView& view : room->views)
            view.cameraId = -1;
        room->Free();
        room.reset();
    }
    s_live.rooms = std::move(rooms);
    const bool inRange = currentIndex >= 0 && static_cast<size_t>(currentIndex) < s_live.rooms.size();
    s_live.currentIndex = inRange ? currentIndex : -1;
    Run_SetCurrentRoom(inRange ? s_live.rooms[static_cast<size_t>(currentIndex)].get() : nullptr);
}

bool Run_RoomStarted() { return s_live.roomStarted; }
