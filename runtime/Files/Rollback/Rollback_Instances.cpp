/*
 * Turns the managed instances of the current room into a counted run of records and brings the
 * room back to such a run. Saving writes the records in the order of the room's active list and
 * returns an id list in that same order; loading walks the list and the records in step, so the
 * two must come from the same save. Records can also be read into instances outside the room,
 * which stay rooted until they are released. A separate check walks the variables of persistent
 * instances and looks up each reference among the ids of the section.
 */
#include "Files/Rollback/Rollback_Instances.h"

#include <unordered_set>

#include "Files/Base/GC.h"
#include "Files/Base/OpenHashMap.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Deserializer.h"
#include "Files/Rollback/Rollback_Serializer.h"
#include "Files/Rollback/Rollback_Stream.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Step.h"
#include "Files/Value/Array.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// The least an instance record takes: its fixed fields without path state (the s16 and f32 after it
// included), and its variable count.
constexpr int INSTANCE_RECORD_BYTES = INSTANCE_FIXED_FIELD_BYTES + 2 + 4 + 4;
// Of the 194 bytes, 10 are added here, so the fixed fields take 184. A change to them stops the
// build here.
static_assert(INSTANCE_RECORD_BYTES == 194);

// Narrower than the test in Rollback_LoadInstances, which looks at managed instances whether or
// not they are live.
bool InSection(const CInstance* instance) { return (instance->flags & INSTANCE_FLAG_MANAGED) != 0 && instance->IsLive(); }

// A placeholder instance in the room, given its object by the record read into it; destroyed again
// when the record cannot be read.
bool ReadIntoNewInstance(BufferCheckedReader& read, RollbackDeserializer& reader)
{
    CInstance* instance = g_RunRoom->CreateInstance(0, 0, g_Objects.internalObjectIndex);
    if (reader.ReadInstance(read, instance, true))
        return true;
    Game_DestroyInstances(instance, instance, instance->id, false, true);
    return false;
}

// The instance goes back on the layer its id names when that layer exists and holds it no longer.
void RestoreLayer(CInstance* instance)
{
    if (instance->layer == -1)
        return;
    CLayer* layer = Layer_FindByID(&g_RunRoom->layers, instance->layer);
    // Asking first keeps an instance that never left its layer from being inserted a second time.
    if (layer != nullptr && Layer_GetInstanceLayerID(&g_RunRoom->layers, instance->id) != instance->layer)
        Layer_InsertInstance(&g_RunRoom->layers, layer, instance);
}

// ---- Reference check ----

class ReferenceWalk {
public:
    explicit ReferenceWalk(const std::vector<CInstance*>& instances)
    {
        // Taken once, so each reference met later costs one hash lookup instead of a walk through
        // the room.
        for (const CInstance* instance : instances)
            m_liveIds.insert(instance->id);
    }

    // m_visited lasts across calls, so an array or struct shared by two instances is walked once
    // and its bad references are reported once, under the variable that reached it first.
    void WalkVariables(const WZObjectBase* object)
    {
        std::vector<RollbackVariable> variables;
        Rollback_SetVariables(object, &variables);
        for (const RollbackVariable& variable : variables)
            WalkValue(variable.value, variable.slot, 0);
    }

private:
    void WalkValue(const RValue* value, int32_t slot, int depth)
    {
        // Bounds the recursion for long chains of distinct containers; cycles are already ended by
        // m_visited.
        if (depth > ROLLBACK_MAX_NESTING)
            return;
        switch (value->Kind()) {
        case VALUE_ARRAY: {
            const RefDynamicArrayOfRValue* array = value->pRefArray;
            if (array == nullptr || !m_visited.insert(array).second)
                return;
            // Elements carry the slot of the variable that holds the array, so a warning names
            // that variable. Struct members below pass their own slot instead.
            for (int32_t i = 0; i < array->length; ++i)
                WalkValue(&array->items[i], slot, depth + 1);
            return;
        }
        case VALUE_OBJECT: {
            const WZObjectBase* object = value->pObj;
            // Stops at instances: the variables of one are walked only when the caller passes it
            // to WalkVariables.
            if (object == nullptr || object->objectKind == OBJECT_KIND_INSTANCE || !m_visited.insert(object).second)
                return;
            std::vector<RollbackVariable> members;
            Rollback_SetVariables(object, &members);
            for (const RollbackVariable& member : members)
                WalkValue(member.value, member.slot, depth + 1);
            return;
        }
        case VALUE_REF:
            if (m_liveIds.count(static_cast<int32_t>(value->v64)) == 0)
                DebugConsole->Output("Warning! Object referenced in variable '%s' does not exist in the current room. "
                                     "Likely caused by creating the object in a different room. This reference will "
                                     "be replaced with 'undefined' in Rollback state.\n",
                    Variable_GetName(slot));
            return;
        default:
            return;
        }
    }

    std::unordered_set<const void*> m_visited;
    std::unordered_set<int32_t> m_liveIds;
};

}  // namespace

std::vector<CInstance*> Rollback_SectionInstances()
{
    std::vector<CInstance*> instances;
    if (g_RunRoom == nullptr)
        return instances;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext)
        if (InSection(instance))
            instances.push_back(instance);
    return instances;
}

bool Rollback_SaveInstances(IBuffer* buffer, std::vector<int32_t>* ids)
{
    const std::vector<CInstance*> instances = Rollback_SectionInstances();
    // The count leads the list: instances 100005 and 100009 give {2, 100005, 100009}.
    ids->assign(1, static_cast<int32_t>(instances.size()));
    for (const CInstance* instance : instances)
        ids->push_back(instance->id);
    RollbackSerializer writer(instances);
    BufferTypedWriter{buffer}.S32(static_cast<int32_t>(instances.size()));
    for (CInstance* instance : instances) {
        // A failure leaves the buffer partly written and ids already filled, so the caller has to
        // discard both.
        if (!writer.WriteInstance(buffer, instance))
            return false;
    }
    return true;
}

bool Rollback_LoadInstances(BufferCheckedReader& read, const int32_t* ids, int32_t idCount)
{
    if (g_RunRoom == nullptr)
        return false;
    std::vector<int32_t> saved;
    // The count must be below idCount because it takes up one entry itself: {2, a, b} has idCount
    // 3. A list that fails this leaves saved empty.
    if (ids != nullptr && idCount > 0 && ids[0] >= 0 && ids[0] < idCount)
        saved.assign(ids + 1, ids + 1 + ids[0]);
    // Each saved id with the live managed instance that keeps it, null where none does. An open table
    // of the runtime's: a load runs every frame, and a node per instance would be allocated each time.
    HashMap<CInstance*> kept(static_cast<int>(saved.size()) * 2);
    // Entered with null first, so that the walk below can tell a saved id from one that is not in
    // the state.
    for (int32_t id : saved)
        kept.Insert(id, nullptr);
    std::vector<CInstance*> surplus;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
        if ((instance->flags & INSTANCE_FLAG_MANAGED) == 0)
            continue;
        // An instance outside the saved set is surplus unless its destruction is already due by
        // the current frame. When frame 100 is loaded, one marked for destruction at 103 is
        // surplus and one marked at 98 is left alone. The caller must therefore set the current
        // frame before loading.
        if (auto* entry = kept.Find(instance->id))
            entry->value = instance;
        else if ((instance->flags & INSTANCE_FLAG_DESTROY_PENDING) == 0 || instance->destroyFrame > Run_GetCurrentFrame())
            surplus.push_back(instance);
    }
    // Done after the walk, so destroying an instance cannot disturb the roomNext chain being
    // followed.
    for (CInstance* instance : surplus)
        Game_DestroyInstances(instance, instance, instance->id, false, true);

    RollbackDeserializer reader(saved);
    const int32_t count = read.Count(INSTANCE_RECORD_BYTES);
    if (!read.ok)
        return false;
    // With an id list, the list decides how many records are read and in which order; count steers
    // only the full load. A full load of zero records also comes here and loops over nothing.
    if (ids != nullptr || count == 0) {
        for (int32_t id : saved) {
            // Find cannot miss, because every saved id was inserted above; a null value means that
            // no managed instance has the id any more.
            CInstance* live = kept.Find(id)->value;
            if (live == nullptr) {
                if (!ReadIntoNewInstance(read, reader))
                    return false;
                continue;
            }
            if (!reader.ReadInstance(read, live, false))
                return false;
            RestoreLayer(live);
        }
    } else {
        for (int32_t i = 0; i < count; ++i) {
            if (!ReadIntoNewInstance(read, reader))
                return false;
        }
    }
    // Waits until the last record is read, when the whole set is in the room; a failed record
    // returns before it.
    reader.ResolveInstanceFixups();
    return true;
}

bool Rollback_ReadDetachedInstances(BufferCheckedReader& read, std::vector<CInstance*>* out)
{
    RollbackDeserializer reader({});
    const int32_t count = read.Count(INSTANCE_RECORD_BYTES);
    for (int32_t i = 0; i < count; ++i) {
        auto* instance = new CInstance(0, 0, 0, g_Objects.internalObjectIndex, false);
        // Held as a root: nothing else holds it, and the next instance made may start a collection.
        GC_AddRoot(instance);
        // Added before its record is read, so an instance whose record fails is still released
        // with the others.
        out->push_back(instance);
        if (!reader.ReadDetachedInstance(read, instance))
            return false;
    }
    return read.ok;
}

void Rollback_FreeDetachedInstances(std::vector<CInstance*>* instances)
{
    // With the collector on it owns instances and takes these once they are no longer roots.
    for (CInstance* instance : *instances) {
        // The root goes first, so the collector is never left with a root to deleted memory.
        GC_RemoveRoot(instance);
        if (!g_GCEnabled)
            delete instance;
    }
    instances->clear();
}

void Rollback_CheckReferences()
{
    const std::vector<CInstance*> instances = Rollback_SectionInstances();
    ReferenceWalk walk(instances);
    for (const CInstance* instance : instances) {
        // Only persistent instances are walked, but their references are checked against every
        // instance of the section.
        if ((instance->flags & INSTANCE_FLAG_PERSISTENT) != 0)
            walk.WalkVariables(instance);
    }
}
