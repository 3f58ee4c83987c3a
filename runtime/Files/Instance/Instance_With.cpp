/*
 * Turns a target code into a list of live instances. The "all" code walks the current room's
 * active chain, an instance id is looked up directly, and an object index gathers its matches in
 * the shared list g_Instances.withList before copying them to the targets. Since that list is
 * shared, it is cleared before and after each use. A code that fits none of these adds nothing.
 */
#include "Files/Instance/Instance_With.h"

#include "Files/Code/With.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {
constexpr int TARGET_ALL = -3;

bool ObjectIsOrDescends(const CInstance* instance, int32_t objectIndex)
{
    // Starts at the instance's own object and climbs the parents, so an exact match counts too; an
    // instance without an object matches nothing.
    for (const CObject* object = instance->object; object != nullptr; object = object->parent) {
        if (object->index == objectIndex)
            return true;
    }
    return false;
}

// Links the live instances of the array whose object is the target or one of its descendants.
void LinkChanged(const InstanceArray& array, int32_t objectIndex)
{
    for (int index = 0; index < array.Count(); ++index) {
        CInstance* instance = array[index];
        if (instance->IsLive() && ObjectIsOrDescends(instance, objectIndex))
            instance->LinkToWithList();
    }
}

void CollectObject(int32_t objectIndex, WithTargets* targets)
{
    const CObject* object = Object_GetDefinition(objectIndex);
    if (object == nullptr)
        return;
    InstanceList& list = g_Instances.withList;
    list.Clear();
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item->IsLive())
            node->item->LinkToWithList();
    }
    // Unlike the family list, these two arrays are not sorted by object, so LinkChanged tests the
    // parent chain of each entry.
    LinkChanged(g_Instances.changedObjects, objectIndex);
    LinkChanged(g_Instances.activationChanges, objectIndex);
    // The list is a ring whose head holds no instance, so the walk ends on coming back to it.
    for (InstanceListNode* node = list.head.next; node != &list.head; node = node->next)
        targets->Add(node->instance);
    list.Clear();
}
}  // namespace

void Instance_CollectWithTargets(int targetCode, WithTargets* targets)
{
    if (targetCode == TARGET_ALL) {
        if (g_RunRoom == nullptr)
            return;
        for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
            if (instance->IsLive())
                targets->Add(instance);
        }
    } else if (targetCode >= INSTANCE_ID_FIRST) {
        // Ids are tested before object indices because both are non-negative; in the other order
        // an id would be taken for an object.
        CInstance* instance = Instance_FindById(targetCode);
        if (instance != nullptr && instance->IsLive())
            targets->Add(instance);
    } else if (targetCode >= 0) {
        CollectObject(targetCode, targets);
    }
}
