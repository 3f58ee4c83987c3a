// A rollback state as the session listener loads it (SessionListener::LoadState), into a room of two
// managed instances: a full load (no id list) or one with the room's id list, by the first byte. A
// state that loads must save again into a state that loads too; a refused one may leave the room
// changed but never broken. The same bytes then go through the sync-test report against the room's
// own state, the state summary and the preference reader.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Base/GCWorld_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Diff.h"
#include "Files/Rollback/Rollback_Listener.h"
#include "Files/Rollback/Rollback_PlayerPrefs.h"
#include "Files/Rollback/Rollback_Instances.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "FuzzCheck.h"
#include "FuzzCollector.h"
#include "FuzzQuiet.h"

namespace {

struct Saved {
    std::vector<uint8_t> state;
    std::vector<uint8_t> ids;
};

Saved Save()
{
    SessionListener* listener = Rollback_GetSessionListener();
    uint8_t* state = nullptr;
    uint8_t* ids = nullptr;
    int32_t length = 0;
    int32_t idsLength = 0;
    FuzzCheck(listener->SaveState(&state, &length, &ids, &idsLength));
    Saved saved{{state, state + length}, {ids, ids + idsLength}};
    listener->FreeBuffer(state);
    listener->FreeBuffer(ids);
    return saved;
}

bool Load(const uint8_t* state, size_t length, const Saved* ids)
{
    return Rollback_GetSessionListener()->LoadState(state, static_cast<int32_t>(length),
        ids != nullptr ? ids->ids.data() : nullptr, ids != nullptr ? static_cast<int32_t>(ids->ids.size()) : 0);
}

CRoom* World()
{
    static CRoom* room = [] {
        // With the root container, which holds the room's instances.
        GCWorld_Start();
        Object_InitTable();
        Object_GetDefinition(Object_Add())->flags |= OBJECT_FLAG_MANAGED;
        g_Objects.internalObjectIndex = Object_Add();
        auto* made = new CRoom();
        Run_SetCurrentRoom(made);
        return made;
    }();
    return room;
}

// Two managed instances with a variable each, whatever the last input left.
void FillRoom(CRoom* room)
{
    room->RemoveManagedInstances();
    room->ProcessDeferredDestroys(false);
    for (int i = 0; i < 2; ++i)
        room->CreateInstance(10.0f * i, 5, 0)->AddReal("hp", i, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    FuzzQuiet_Start();
    CRoom* room = World();
    FillRoom(room);
    const Saved own = Save();
    const bool withIds = (data[0] & 1) != 0;
    const std::vector<uint8_t> state(data + 1, data + size);

    if (Load(state.data(), state.size(), withIds ? &own : nullptr)) {
        room->ProcessDeferredDestroys(false);
        const Saved again = Save();
        FuzzCheck(Load(again.state.data(), again.state.size(), &again));
    }
    room->ProcessDeferredDestroys(false);
    FuzzCheck(g_RunRoom == room);

    RollbackVisitedSet visited;
    Rollback_DiffStates(visited, state.data(), static_cast<int32_t>(state.size()), own.state.data(),
        static_cast<int32_t>(own.state.size()));
    Rollback_DumpStateSummary(state.data(), static_cast<int32_t>(state.size()));
    PlayerPrefs prefs{true, state};
    RValue value;
    PlayerPrefs_ToValue(prefs, &value);
    value.FreeOwned();
    value.kind = VALUE_UNDEFINED;

    room->RemoveManagedInstances();
    room->ProcessDeferredDestroys(false);
    FuzzCollector_FreeGarbage();
    return 0;
}
