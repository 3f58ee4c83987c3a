/*
 * Resolves object indexes, instance ids and target numbers to instances, and puts names on the
 * result for messages. Instance_FirstLiveOfObject and Instance_Find read the same three sources
 * with different priority: the first prefers the family list, the second uses that list as a gate
 * and then prefers the step arrays. Naming goes through Instance_ByTarget to the iterator's first
 * object. A failed naming raises g_InstanceNotFound, which the code here never lowers again.
 */
#include "Files/Variable/VariableTarget.h"

#include <cstring>

#include "Files/Code/CompiledCode.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"

bool g_InstanceNotFound = false;

namespace {
const char* const UNKNOWN_OBJECT = "<unknown_object>";

// Matches against the object the instance has now, so one that was just changed to another object
// is found under the new index although its family list does not hold it yet.
CInstance* FirstLiveMatching(const InstanceArray& array, int32_t objectIndex)
{
    for (int position = 0; position < array.Count(); ++position) {
        CInstance* instance = array[position];
        if (instance->IsLive() && Instance_IsOfObject(instance, objectIndex))
            return instance;
    }
    return nullptr;
}

CInstance* FirstLiveInFamily(int32_t objectIndex)
{
    const CObject* object = Object_GetDefinition(objectIndex);
    if (object == nullptr)
        return nullptr;
    // A node can be without an item, so the item is tested before its flags are read.
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item->IsLive())
            return node->item;
    }
    return nullptr;
}

const char* ClassName(const char* classText)
{
    if (classText == nullptr)
        return nullptr;
    // The prefix has 10 characters and one separator follows, hence the 11: "krl_Script_Player"
    // gives "Player". A text of 10 or 11 characters has nothing after that and gives "", which
    // keeps the pointer from passing the terminator.
    if (std::strncmp(classText, "krl_Script", 10) == 0)
        return std::strlen(classText) > 11 ? classText + 11 : "";
    if (std::strncmp(classText, "___struct___", 12) == 0)
        return "struct";
    return classText;
}

const char* ObjectName(WZObjectBase* object)
{
    switch (object->objectKind) {
    case OBJECT_KIND_INSTANCE: {
        // The cast is valid only because objectKind was tested first; other kinds have no object
        // definition to read.
        const CObject* definition = static_cast<CInstance*>(object)->object;
        return definition != nullptr ? definition->name : nullptr;
    }
    case OBJECT_KIND_ACCESSOR_PAIR:
        return "accessor";
    case OBJECT_KIND_METHOD:
        return "function";
    default:
        return ClassName(object->classText);
    }
}
}  // namespace

bool Instance_IsOfObject(const CInstance* instance, int32_t objectIndex)
{
    for (const CObject* object = instance->object; object != nullptr; object = object->parent) {
        if (object->index == objectIndex)
            return true;
    }
    return false;
}

CInstance* Instance_FirstLiveOfObject(int32_t objectIndex)
{
    if (CInstance* instance = FirstLiveInFamily(objectIndex))
        return instance;
    if (CInstance* instance = FirstLiveMatching(g_Instances.changedObjects, objectIndex))
        return instance;
    return FirstLiveMatching(g_Instances.activationChanges, objectIndex);
}

CInstance* Instance_FirstLiveInRoom()
{
    if (g_RunRoom == nullptr)
        return nullptr;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
        if (instance->IsLive())
            return instance;
    }
    return nullptr;
}

const char* Object_NameOrNull(int32_t objectIndex)
{
    const CObject* object = Object_GetDefinition(objectIndex);
    return object != nullptr && object->name != nullptr ? object->name : "(null)";
}

CInstance* Instance_Find(int32_t objectIndexOrId)
{
    if (objectIndexOrId >= 0 && objectIndexOrId < INSTANCE_OBJECT_LIMIT) {
        // The listed instance decides whether the arrays are consulted at all. With one present,
        // an activation entry beats a changed entry, and both beat the listed one; with none,
        // matching array entries are ignored.
        if (CInstance* listed = FirstLiveInFamily(objectIndexOrId)) {
            if (CInstance* activated = FirstLiveMatching(g_Instances.activationChanges, objectIndexOrId))
                return activated;
            if (CInstance* changed = FirstLiveMatching(g_Instances.changedObjects, objectIndexOrId))
                return changed;
            return listed;
        }
    }
    // Also reached by a small number whose family has no live instance, which is then tried as an
    // id. No liveness test follows, so an instance flagged deleted can be returned.
    if (objectIndexOrId >= 0) {
        if (CInstance* instance = Instance_FindById(objectIndexOrId))
            return instance;
    }
    Error_Raise("Unable to find any instance for object index '%d' name '%s'", objectIndexOrId,
        Object_NameOrNull(objectIndexOrId));
    return nullptr;
}

WZObjectBase* Instance_ByTarget(CInstance* self, CInstance* other, int32_t target)
{
    CInstanceIterator instances(target, self, other, false);
    return Instance_AsObject(instances.Current());
}

const char* Variable_TargetName(int32_t target, CInstance* self, CInstance* other)
{
    WZObjectBase* object = Instance_ByTarget(self, other, target);
    const char* name = object != nullptr ? ObjectName(object) : nullptr;
    if (name != nullptr)
        return name;
    // Success leaves the flag as it was, so a caller that wants to read it for one call must clear
    // it beforehand.
    g_InstanceNotFound = true;
    return UNKNOWN_OBJECT;
}
