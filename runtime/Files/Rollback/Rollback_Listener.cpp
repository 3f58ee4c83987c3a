/*
 * Answers the callbacks of the rollback session: it saves, loads, packs, prints and compares
 * states, steps the game and handles session events. A state is the frame number, the room index,
 * the instance section, the previous input block and the random state, with no lengths for the
 * last two; saving, loading and dumping must keep to that order. Buffers handed to the session
 * come from its own AllocBuffer. Events update the shared RollbackState and are then passed to the
 * game as an event with a parameter struct, except for the running and time sync events, which are
 * handled here alone.
 */
#include "Files/Rollback/Rollback_Listener.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Diff.h"
#include "Files/Rollback/Rollback_Input.h"
#include "Files/Rollback/Rollback_Instances.h"
#include "Files/Rollback/Rollback_PlayerPrefs.h"
#include "Files/Rollback/Rollback_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Step.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Host/Timing.h"

namespace {

constexpr int DUMP_BYTES_PER_LINE = 32;
constexpr int64_t MICROSECONDS = 1000000;

// The state buffer over bytes that stay the caller's; reads never write.
struct StateReader {
    Buffer_Standard buffer;
    // Declared after buffer because it holds its address and members are built in declaration
    // order. A copy of the struct would still point into the original, so it is used as a local
    // only.
    BufferCheckedReader read;
    StateReader(const uint8_t* data, int32_t length)
        : buffer(const_cast<uint8_t*>(data), length, buffer_fixed, 1, false), read{&buffer}
    {
    }
};

uint8_t* CopyOut(SessionListener* listener, const void* data, size_t bytes)
{
    // The result belongs to the listener's allocator, unlike the memory that the callers here free
    // themselves.
    uint8_t* out = listener->AllocBuffer(static_cast<int32_t>(bytes));
    std::memcpy(out, data, bytes);
    return out;
}

// A zlib transform of the bytes into a new buffer; false when it gives nothing.
template <typename Transform>
bool Transformed(SessionListener* listener, const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength,
    Transform transform)
{
    Buffer_Standard buffer(length, buffer_fixed, 1);
    if (length > 0)
        std::memcpy(buffer.data, data, static_cast<size_t>(length));
    // The memcpy goes past the buffer's own write methods, so the used size has to be set by hand.
    buffer.usedSize = length;
    int32_t resultLength = 0;
    uint8_t* result = transform(buffer, &resultLength);
    if (result == nullptr || resultLength <= 0) {
        // The transform's result is freed on both paths. On failure the out pointers are left as
        // the caller set them.
        MemoryManager_Free(result);
        return false;
    }
    *out = CopyOut(listener, result, static_cast<size_t>(resultLength));
    *outLength = resultLength;
    MemoryManager_Free(result);
    return true;
}

// The random state is 72 bytes: 16 words, the index (0..15) and the seed.
bool ReadRandomState(BufferCheckedReader& read, RandomState* out)
{
    // Checked before the read, so a short stream leaves *out as it was.
    if (read.BytesLeft() < static_cast<int64_t>(sizeof *out)) {
        read.ok = false;
        return false;
    }
    read.buffer->ReadBytes(out, 1, sizeof *out);
    // An index of 16 or more would point past the 16 words. The bytes are consumed by then and
    // read.ok stays true, so callers must look at the return value.
    return out->index < 16;
}

void PostSessionEvent(int64_t code, WZObjectBase* param)
{
    RollbackState& state = Rollback_State();
    // The id and the parameter are stored before the event is performed, so that its handlers find
    // them in place.
    state.eventId = code;
    Rollback_SetEventParam(param);
    Event_PerformAll(EVENT_OTHER, ROLLBACK_SESSION_EVENT);
}

void RequestReset()
{
    RollbackState& state = Rollback_State();
    // Only raises flags, so the callback that asked for the reset can still finish and post its
    // event.
    state.resetRequested = true;
    state.running = false;
}

void GameRuns()
{
    RollbackState& state = Rollback_State();
    DebugConsole->Output("Game is running! You are player %u.\n", static_cast<unsigned>(state.localPlayerId));
    // -1 means that the player has no instance yet. Other players get their entry when they
    // connect; in a sync test every id below playerCount gets one here.
    state.playerInstances[state.localPlayerId] = -1;
    if (state.mode == ROLLBACK_MODE_SYNC_TEST) {
        for (int32_t player = 0; player < state.playerCount; ++player)
            state.playerInstances[player] = -1;
    }
    state.running = true;
    RollbackInput_SetPlayerCount(state.playerCount);
    // Frame number and random seed start over together, so peers holding the same seed draw the
    // same numbers from frame 0 on.
    state.currentFrame = 0;
    Run_SetCurrentFrame(0);
    Random_SetSeed(static_cast<uint32_t>(state.randomSeed));
    if (g_RunRoom == nullptr)
        return;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
        // Animations restart as well, so the time a peer spent waiting does not carry over into
        // its first state.
        if ((instance->flags & INSTANCE_FLAG_MANAGED) != 0 && !instance->IsGone())
            instance->image_index = 0;
    }
}

}  // namespace

SessionListener* Rollback_GetSessionListener()
{
    // One listener for the whole process, made on the first call; callers must not delete it.
    static RollbackSessionListener listener;
    return &listener;
}

// ---- States ----

bool RollbackSessionListener::SaveState(uint8_t** state, int32_t* length, uint8_t** ids, int32_t* idsLength)
{
    *state = nullptr;
    *ids = nullptr;
    *length = 0;
    *idsLength = 0;
    RollbackState& session = Rollback_State();
    // One growing buffer serves every save: a state of a few hundred kilobytes is written every frame,
    // and growing a new buffer from its first 128 bytes each time costs more than writing it.
    static Buffer_Standard buffer(128, buffer_grow, 1);
    // Rewinding both values makes the new state overwrite the old one while the grown memory is
    // kept. Since the buffer is shared, a save must not start inside another.
    buffer.position = 0;
    buffer.usedSize = 0;
    BufferTypedWriter write{&buffer};
    // Eight bytes of frame and four of room index, so the instance section starts at byte 12.
    write.U64(static_cast<uint64_t>(session.currentFrame));
    write.S32(Run_CurrentRoomIndex());
    const int32_t sectionStart = buffer.position;
    // Leaves as raw int32 values with its length in bytes: three instances give {3, id, id, id},
    // which is 16 bytes. LoadState divides by 4 to get the entry count back.
    std::vector<int32_t> idList;
    // On failure the out values keep the null and zero set at the top, so nothing has to be
    // released.
    if (!Rollback_SaveInstances(&buffer, &idList))
        return false;
    // Reports the byte size of the section, its count included, and the number of instances, which
    // is the first entry of the id list.
    if (session.session)
        session.session->NoteInstanceSection(buffer.position - sectionStart, idList[0]);
    const std::vector<uint8_t>& inputs = RollbackInput_PreviousBlock();
    // Written without a length: the reader takes the size from its own previous block, so both
    // ends need the same input definition and player count.
    buffer.WriteBytes(inputs.data(), 1, static_cast<int>(inputs.size()));
    RandomState random;
    Random_GetState(&random);
    buffer.WriteBytes(&random, 1, sizeof random);

    *length = buffer.position;
    *state = CopyOut(this, buffer.data, static_cast<size_t>(buffer.position));
    // The buffer is not freed; its content stays until the next save overwrites it.
    *idsLength = static_cast<int32_t>(idList.size() * sizeof(int32_t));
    *ids = CopyOut(this, idList.data(), idList.size() * sizeof(int32_t));
    return true;
}

// Works in two ways. With an id list the current room is brought back to the saved set and
// instances that still exist are reused; without one the state is loaded in full, with a room
// change if needed and every instance made anew. Parts take effect as they are read, so a false
// return leaves the earlier ones applied.
bool RollbackSessionListener::LoadState(const uint8_t* state, int32_t length, const uint8_t* ids, int32_t idsLength)
{
    RollbackState& session = Rollback_State();
    StateReader reader(state, length);
    BufferCheckedReader& read = reader.read;
    const auto frame = static_cast<int64_t>(read.U64());
    const int32_t room = read.S32();
    if (!read.ok)
        return false;
    session.currentFrame = frame;
    // Must come before the instances are loaded: Rollback_LoadInstances compares destroy frames
    // with the current frame to decide which instances are surplus.
    Run_SetCurrentFrame(frame);
    std::vector<int32_t> idList(static_cast<size_t>(ids != nullptr ? idsLength / 4 : 0));
    // Copied out because a byte pointer need not be aligned for int32_t.
    if (!idList.empty())
        std::memcpy(idList.data(), ids, idList.size() * sizeof(int32_t));
    if (ids == nullptr) {
        session.readyPlayers.insert(session.localPlayerId);
        if (room != Run_CurrentRoomIndex()) {
            // The index comes from the stream, so it is checked before the switch.
            if (!Room_Exists(room))
                return false;
            Run_SwitchRoom(room);
        }
        // Follows the room switch, so that managed instances the room already has do not stay
        // beside the ones the full load creates.
        if (g_RunRoom != nullptr)
            g_RunRoom->RemoveManagedInstances();
    }
    if (!Rollback_LoadInstances(read, ids != nullptr ? idList.data() : nullptr, static_cast<int32_t>(idList.size())))
        return false;
    std::vector<uint8_t>& inputs = RollbackInput_PreviousBlock();
    // Tested here because ReadBytes is called on the buffer itself and not through the checked
    // reader.
    if (read.BytesLeft() < static_cast<int64_t>(inputs.size()))
        return false;
    read.buffer->ReadBytes(inputs.data(), 1, static_cast<int>(inputs.size()));
    RandomState random;
    if (!ReadRandomState(read, &random))
        return false;
    // Reached only when all 72 bytes were there and the index was in range, so the generator never
    // takes over a broken state.
    Random_SetState(&random);
    return true;
}

bool RollbackSessionListener::CompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength)
{
    // The range is given in full, from 0 to length; an empty or failed result comes back as false.
    return Transformed(this, data, length, out, outLength,
        [length](IBuffer& buffer, int32_t* resultLength) { return buffer.Compress(0, length, resultLength); });
}

bool RollbackSessionListener::DecompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength)
{
    // BUFFER_DECOMPRESS_LIMIT is passed along because the packed input does not show in advance
    // how large its result will be.
    return Transformed(this, data, length, out, outLength,
        [](IBuffer& buffer, int32_t* resultLength) { return buffer.Decompress(resultLength, BUFFER_DECOMPRESS_LIMIT); });
}

bool RollbackSessionListener::LogState(const char*, const uint8_t* data, int32_t length)
{
    DebugConsole->Output("--------------------------\n");
    Rollback_DumpStateSummary(data, length);
    DebugConsole->Output("\n");
    for (int32_t i = 0; i < length; ++i) {
        DebugConsole->Output("%02x ", data[i]);
        // Counts from one, so the break comes after bytes 32, 64 and so on.
        if ((i + 1) % DUMP_BYTES_PER_LINE == 0)
            DebugConsole->Output("\n");
    }
    DebugConsole->Output("\n--------------------------\n");
    return false;
}

bool RollbackSessionListener::CompareStates(
    const uint8_t* first, int32_t firstLength, const uint8_t* second, int32_t secondLength)
{
    RollbackVisitedSet visited;
    Rollback_DiffStates(visited, first, firstLength, second, secondLength);
    // True whatever the comparison finds; the return value says nothing about whether the states
    // are equal.
    return true;
}

bool RollbackSessionListener::AdvanceFrame() { return Rollback_RunFrame(); }

bool RollbackSessionListener::PlayersReady()
{
    RollbackState& state = Rollback_State();
    if (state.running)
        return true;
    // Every player with an instance entry needs a player info and a loaded avatar sprite. With no
    // entries at all the answer is true.
    for (const auto& [player, instance] : state.playerInstances) {
        const auto info = state.playerInfo.find(player);
        if (info == state.playerInfo.end())
            return false;
        const CSprite* sprite = Sprite_Get(info->second.avatarSprite);
        // A sprite of 1 x 1 counts as not loaded yet, so such a player still holds up the start.
        if (sprite == nullptr || (sprite->width == 1 && sprite->height == 1))
            return false;
    }
    return true;
}

void Rollback_DumpStateSummary(const uint8_t* data, int32_t length)
{
    // Reads the parts in the order SaveState writes them, into detached instances, so a dump
    // leaves the room, the inputs and the random state of the running game alone.
    StateReader reader(data, length);
    BufferCheckedReader& read = reader.read;
    DebugConsole->Output("** state summary **\n");
    const uint64_t frame = read.U64();
    const int32_t room = read.S32();
    DebugConsole->Output("current frame: %d, current room: %d\n", static_cast<int>(frame), room);
    DebugConsole->Output("size: %d bytes\n\n", length);
    std::vector<CInstance*> instances;
    // The result is ignored on purpose: after a broken stream the instances read so far are still
    // listed, and then released below.
    Rollback_ReadDetachedInstances(read, &instances);
    DebugConsole->Output("number of instances: %d\n", static_cast<int>(instances.size()));
    for (const CInstance* instance : instances)
        DebugConsole->Output("- %s, x: %4f, y: %4f\n", Object_GetName(instance->object_index), instance->x, instance->y);
    Rollback_FreeDetachedInstances(&instances);
    DebugConsole->Output("\n");
    DebugConsole->Output("\ninput data:\n");
    // The state does not hold the block's size, so the local one is used; the loop ends early once
    // a read fails.
    for (size_t i = 0; i < RollbackInput_PreviousBlock().size() && read.ok; ++i)
        DebugConsole->Output("%02x ", read.U8());
    DebugConsole->Output("\n");
    // Zeroed first, so that a state which ends too early prints zeros and not leftover memory.
    RandomState random{};
    ReadRandomState(read, &random);
    DebugConsole->Output("random state:\n");
    DebugConsole->Output("seed: %d\n", static_cast<int>(random.seed));
    DebugConsole->Output("index: %d\n", static_cast<int>(random.index));
    DebugConsole->Output("state: ");
    for (uint32_t word : random.state)
        DebugConsole->Output("%04x ", word);
    DebugConsole->Output("\n");
}

// ---- Session events ----

bool RollbackSessionListener::OnEvent(const SessionEvent& event)
{
    RollbackState& state = Rollback_State();
    WZObjectBase* param = Rollback_NewStruct();
    // Field 0 is read before the code is known. It is a player id in most cases, but a frame count
    // for time sync, and unused where field 0 is text.
    const int32_t player = event.Int(0);
    switch (event.code) {
    case EVENT_CONNECTED:
        DebugConsole->Output("Connected to player %d.\n", player);
        state.playerInstances[player] = -1;
        param->AddReal("player_id", player, 0);
        break;
    case EVENT_SYNCHRONIZING:
        // Printed only for the first step, so the progress is one step's share: a total of 5 gives
        // 20%. A total of 0 prints 0 and avoids the division.
        if (event.Int(1) == 1)
            DebugConsole->Output("Synchronizing with player %d, progress: %d%%\n", player,
                event.Int(2) != 0 ? 100 / event.Int(2) : 0);
        param->AddReal("player_id", player, 0);
        param->AddReal("count", event.Int(1), 0);
        param->AddReal("total", event.Int(2), 0);
        break;
    case EVENT_SYNCHRONIZED:
        DebugConsole->Output("Synchronized with player %d.\n", player);
        param->AddReal("player_id", player, 0);
        break;
    case EVENT_RUNNING:
        GameRuns();
        // Returning here skips PostSessionEvent, so the game gets no session event for the start.
        return true;
    case EVENT_DISCONNECTED: {
        DebugConsole->Output("Disconnected from player %u.\n", static_cast<unsigned>(player));
        const auto entry = state.playerInstances.find(player);
        if (entry != state.playerInstances.end()) {
            // With -1 there is no instance to destroy. The entry is erased either way, so
            // PlayersReady no longer waits for this player.
            if (entry->second != -1)
                Game_DestroyInstances(nullptr, nullptr, entry->second, true, false);
            state.playerInstances.erase(entry);
        }
        Rollback_SetPlayerStatus(player, "DISCONNECTED");
        param->AddReal("player_id", player, 0);
        break;
    }
    case EVENT_TIME_SYNC:
        // Field 0 is a number of frames here, turned into microseconds: 3 frames at 60 per second
        // give 3 x 1000000 / 60 = 50000. The product is 64-bit, so a large count does not
        // overflow.
        state.timeSyncDeadline
            = Timing_Time() + static_cast<int64_t>(player * MICROSECONDS / GameClock_GetFPS(&g_GameClock));
        return true;
    case EVENT_INTERRUPTED:
        DebugConsole->Output("Connection to player %u interrupted, timeout: %d\n", static_cast<unsigned>(player),
            event.Int(1));
        Rollback_SetPlayerStatus(player, "INTERRUPTED");
        param->AddReal("player_id", player, 0);
        param->AddReal("timeout", event.Int(1), 0);
        break;
    case EVENT_RESUMED:
        DebugConsole->Output("Connection to player %u resumed.\n", static_cast<unsigned>(player));
        Rollback_SetPlayerStatus(player, "RESUMED");
        param->AddReal("player_id", player, 0);
        break;
    case EVENT_GAME_FULL:
        DebugConsole->Output("Game is full!\n");
        RequestReset();
        break;
    case EVENT_PLAYER_ASSIGNED:
        DebugConsole->Output("Server says you are player %d of total %d players.\n", player, event.Int(1));
        // Seeded on assignment and again in GameRuns, so random numbers drawn between the two do
        // not shift the sequence the game starts with.
        Random_SetSeed(static_cast<uint32_t>(state.randomSeed));
        state.localPlayerId = player;
        state.playerCount = event.Int(1);
        state.connected = true;
        // Settings kept in the state are handed to the session at this point, and the local
        // preferences follow only when they are in use and valid.
        if (state.session) {
            state.session->SetInputFrameDelay(state.inputFrameDelay);
            state.session->SetExtraLatency(state.extraNetworkLatency);
            if (state.usePreferences && state.localPreferences.valid)
                state.session->SendCustomData(
                    state.localPreferences.data.data(), static_cast<uint32_t>(state.localPreferences.data.size()));
        }
        param->AddReal("player_id", player, 0);
        param->AddReal("num_players", event.Int(1), 0);
        break;
    case EVENT_CLIENT_UNSUPPORTED:
        DebugConsole->Output("Client version unsupported\n");
        RequestReset();
        break;
    case EVENT_PROTOCOL_UNSUPPORTED:
        DebugConsole->Output("Unsupported protocol version. Error: %s\n", event.Text(1));
        RequestReset();
        break;
    case EVENT_GAME_ENDED:
        DebugConsole->Output("The game has ended. Error: %s\n", event.Text(0));
        // Managed mode is switched off before the reset is requested; the event is still posted
        // afterwards.
        Rollback_SetManagedMode(false);
        RequestReset();
        break;
    case EVENT_CHAT: {
        const int32_t to = event.Int(1);
        const char* text = event.Text(8);
        // -1 as the receiver stands for everyone.
        if (to == -1)
            DebugConsole->Output("Received chat message from player %d to everyone: \"%s\".\n", player, text);
        else
            DebugConsole->Output("Received chat message from player %d to %d: \"%s\".\n", player, to, text);
        param->AddString("message", text, 0);
        param->AddReal("from", player, 0);
        param->AddReal("to", to, 0);
        break;
    }
    case EVENT_CUSTOM_DATA: {
        DebugConsole->Output("Preferences set for player %d.\n", player);
        // The size arrives with the event, so it is clamped before the copy: a negative one
        // becomes 0 and a larger one stops at the limit. The data itself starts 8 bytes in, after
        // the player and the size.
        const auto size = static_cast<size_t>(std::clamp<int32_t>(event.Int(1), 0, ROLLBACK_CUSTOM_DATA_LIMIT));
        PlayerPrefs prefs;
        prefs.valid = true;
        prefs.data.assign(event.fields + 8, event.fields + 8 + size);
        RValue value;
        // Must be converted before the move below, which leaves prefs without its data.
        PlayerPrefs_ToValue(prefs, &value);
        state.playerPreferences[player] = std::move(prefs);
        param->AddValue("preferences", &value, 0);
        param->AddReal("player_id", player, 0);
        break;
    }
    case EVENT_LATENCY_TOO_HIGH:
        DebugConsole->Output("Latency too high, not allowed to join game.\n");
        RequestReset();
        break;
    case EVENT_PLAYER_READY:
        // A set, so a repeated ready event changes nothing.
        state.readyPlayers.insert(player);
        break;
    default:
        break;
    }
    // Codes without a case of their own also arrive here, with an empty parameter struct.
    PostSessionEvent(event.code, param);
    return true;
}

void Rollback_SetPlayerStatus(int32_t playerId, const char* status)
{
    const auto info = Rollback_State().playerInfo.find(playerId);
    // A player without an info entry is skipped; no entry is made just to hold a status.
    if (info != Rollback_State().playerInfo.end())
        info->second.status = status;
}
