#pragma once
// A world for tests and benchmarks, free of the test framework: object definitions read from an
// "OBJT" chunk built with the game-data writer, events bound to plain C++ functions through a
// test link record, and a live current room. Instances are freed by the room, not the collector.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Collision/Collision.h"
#include "Files/Code/CompiledLink.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "ObjectChunk.h"

namespace world_test {

using Handler = std::function<void(CInstance* self, CInstance* other)>;
constexpr int HANDLER_COUNT = 8;

inline Handler& HandlerAt(int index)
{
    static Handler handlers[HANDLER_COUNT];
    return handlers[index];
}

// Event function N runs handler N.
template <int N>
void RunHandler(CInstance* self, CInstance* other)
{
    if (HandlerAt(N))
        HandlerAt(N)(self, other);
}

template <int... N>
std::vector<CompiledFunctionEntry> MakeEntries(std::integer_sequence<int, N...>)
{
    return {CompiledFunctionEntry{
        "krl_Object_test_event", reinterpret_cast<CompiledFunctionPointer>(&RunHandler<N>), nullptr}...};
}

using ObjectList = std::vector<std::optional<gamedata::ObjectDefinition>>;

inline gamedata::ObjectDefinition Object(
    const char* name, int32_t parent = -1, std::vector<gamedata::ObjectEvent> events = {})
{
    gamedata::ObjectDefinition definition;
    definition.name = name;
    definition.parent = parent;
    definition.events = std::move(events);
    return definition;
}

class WorldBuilder {
protected:
    // The empty world: no handlers, the collector off, a fresh current room.
    void BeginWorld()
    {
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
        m_entries = MakeEntries(std::make_integer_sequence<int, HANDLER_COUNT>{});
        m_link = CompiledLink{};
        m_link.compiledFunctionCount = HANDLER_COUNT;
        m_link.functions = m_entries.data();
        g_CompiledLink = &m_link;
        for (int index = 0; index < HANDLER_COUNT; ++index)
            HandlerAt(index) = nullptr;
        g_Instances.nextId = INSTANCE_ID_FIRST;
        g_Instances.deletedCount = 0;
        g_Instances.deferredDestroyCount = 0;
        g_EventContext = EventContext{};
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        Collision_ResetTree();
        Collision_State().queryAll = false;
        Collision_State().managedExcluded = false;
        Collision_State().exclusionMask = COLLISION_EXCLUDED_AT_START;
        m_room = new CRoom();
        Run_SetCurrentRoom(m_room);
    }

    void EndWorld()
    {
        Run_SetCurrentRoom(nullptr);
        delete m_room;
        m_room = nullptr;
        g_Instances.activationChanges.Clear();
        g_Instances.changedObjects.Clear();
        Object_FreeAll();
        g_CompiledLink = nullptr;
        g_GCEnabled = m_gcWasEnabled;
    }

    // Reads the objects through an "OBJT" chunk made by the writer; false when either side fails.
    bool LoadObjects(const ObjectList& objects, uint8_t formatVersion = 15)
    {
        gamedata::GameDataWriter writer;
        gamedata::AddObjectChunk(writer, objects, formatVersion);
        const auto image = writer.Write();
        m_bytes = image ? image->bytes : std::vector<uint8_t>{};
        const size_t body = gamedata_test::ChunkBody(m_bytes, "OBJT");
        if (body == 0)
            return false;
        Object_InitTable();
        return Object_Load(GameDataView(m_bytes.data(), m_bytes.size()), static_cast<uint32_t>(body), formatVersion);
    }

    CInstance* Create(int32_t objectIndex, float x = 0, float y = 0)
    {
        return m_room->CreateInstance(x, y, objectIndex);
    }

    CRoom* m_room = nullptr;
    std::vector<uint8_t> m_bytes;

private:
    std::vector<CompiledFunctionEntry> m_entries;
    CompiledLink m_link{};
    bool m_gcWasEnabled = true;
};

}  // namespace world_test
