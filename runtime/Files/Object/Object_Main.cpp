#include "Files/Object/Object_Main.h"

#include <cstdio>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Value/String.h"
#include "Host/Timing.h"

ObjectTable g_Objects;

namespace {
constexpr const char* INTERNAL_OBJECT_PREFIX = "__WZInternalObject__";

bool LoadObjectChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    return Object_Load(file, chunk.body, GameData_State().formatVersion);
}
}  // namespace

void Object_InitTable()
{
    Object_FreeAll();
    g_Objects.definitions = new ChainedHash<CObject>(OBJECT_TABLE_BUCKETS);
    g_Objects.count = 0;
}

bool Object_RegisterChunkLoader() { return GameData_RegisterChunkLoader("OBJT", LoadObjectChunk); }

bool Object_Load(const GameDataView& data, uint32_t chunk, int formatVersion)
{
    if (g_Objects.definitions == nullptr)
        Object_InitTable();
    uint32_t count = 0;
    if (!data.U32(chunk, &count, "OBJT count")
        || !data.Require(uint64_t(chunk) + 4, uint64_t(count) * 4, "OBJT offsets"))
        return false;
    if (count >= INSTANCE_OBJECT_LIMIT) {
        data.Damage("OBJT count", chunk);
        return false;
    }
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0;
        data.U32(chunk + 4 + 4 * index, &record, "OBJT offset");
        if (record == 0)
            continue;
        auto* object = new CObject(static_cast<int32_t>(index));
        g_Objects.definitions->Insert(object->index, object);
        const char* name = nullptr;
        uint32_t nameOffset = 0;
        if (!data.U32(record, &nameOffset, "object name") || !data.Text(nameOffset, &name, "object name")
            || !object->LoadFromChunk(data, record, formatVersion))
            return false;
        object->SetName(name);
    }
    g_Objects.count = static_cast<int32_t>(count);
    Object_LinkParents();
    g_Objects.internalObjectIndex = Object_Add();
    return true;
}

bool Object_Prepare()
{
    LoaderConsole->Output("Preparing %d objects:\n", g_Objects.count);
    return true;
}

int32_t Object_Add()
{
    const int32_t index = g_Objects.count;
    auto* object = new CObject(index);
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d", INTERNAL_OBJECT_PREFIX, index);
    object->SetName(name);
    g_Objects.definitions->Insert(index, object);
    Object_NamesChanged();
    ++g_Objects.count;
    return index;
}

namespace {
// Nothing may point to a deleted definition: its instances lose their object, its children their
// parent, its parent the child.
void Detach(CObject* object)
{
    // Instances of the descendants leave the family lists above, which they can no longer reach.
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next) {
        for (CObject* ancestor = object->parent; ancestor != nullptr; ancestor = ancestor->parent)
            ancestor->familyInstances.Remove(node->item);
    }
    while (SLinkedList<CInstance>::Node* node = object->ownInstances.First()) {
        CInstance* instance = node->item;
        instance->LeaveObjectLists();
        instance->object = nullptr;
        if (instance->pendingListObject == object)
            instance->pendingListObject = nullptr;
    }
    for (auto& child : object->children)
        child.value->parent = nullptr;
    if (object->parent != nullptr)
        object->parent->children.Remove(object->index);
}
}  // namespace

bool Object_Delete(int32_t index)
{
    CObject* object = g_Objects.definitions != nullptr ? g_Objects.definitions->Remove(index) : nullptr;
    if (object != nullptr) {
        Detach(object);
        delete object;
        Object_NamesChanged();
    }
    return true;
}

void Object_FreeAll()
{
    if (g_Objects.definitions != nullptr) {
        delete g_Objects.definitions->Remove(g_Objects.internalObjectIndex);
        g_Objects.definitions->ForEach([](int32_t, CObject* object) { delete object; });
        delete g_Objects.definitions;
        g_Objects.definitions = nullptr;
    }
    Object_NamesChanged();
    for (CEvent* event : g_Objects.loadedEvents)
        delete event;
    g_Objects.loadedEvents.clear();
    g_Objects.count = 0;
    g_Objects.internalObjectIndex = 0;
}

CObject* Object_GetDefinition(int32_t index)
{
    return g_Objects.definitions != nullptr ? g_Objects.definitions->Find(index) : nullptr;
}

bool Object_Exists(int32_t index) { return Object_GetDefinition(index) != nullptr; }

const char* Object_GetName(int32_t index)
{
    const CObject* object = Object_GetDefinition(index);
    return object != nullptr ? object->name : "<undefined>";
}

int32_t Object_Find(const char* name)
{
    if (g_Objects.definitions == nullptr || name == nullptr)
        return -1;
    if (!g_Objects.byNameKnown) {
        g_Objects.byName.clear();
        g_Objects.definitions->ForEach([](int32_t index, const CObject* object) {
            if (object->name != nullptr)
                g_Objects.byName.emplace(object->name, index);
        });
        g_Objects.byNameKnown = true;
    }
    const auto found = g_Objects.byName.find(name);
    return found != g_Objects.byName.end() ? found->second : -1;
}

void Object_NamesChanged() { g_Objects.byNameKnown = false; }

void Object_ClearAllInstanceLists()
{
    if (g_Objects.definitions != nullptr)
        g_Objects.definitions->ForEach([](int32_t, CObject* object) { object->ClearInstanceLists(); });
}

void Object_LinkParents()
{
    ChainedHash<CObject>* table = g_Objects.definitions;
    table->ForEach([table](int32_t, CObject* object) {
        if (object->parentIndex < 0 || object->parentIndex >= INSTANCE_OBJECT_LIMIT)
            return;
        CObject* parent = table->Find(object->parentIndex);
        if (parent == nullptr)
            return;
        // A parent chain that loops back would make every walk up the family endless: such a
        // parent is treated as none.
        for (const CObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
            if (ancestor == object) {
                object->parentIndex = -1;
                return;
            }
        }
        object->parent = parent;
        parent->children.Insert(object->index, object);
    });
    const int64_t start = Timing_Time();
    table->ForEach([](int32_t, CObject* object) { object->MergeParentEvents(); });
    table->ForEach([](int32_t, CObject* object) { object->ExpandCollisionEvents(); });
    OutputConsole->Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(Timing_Time() - start));
}
