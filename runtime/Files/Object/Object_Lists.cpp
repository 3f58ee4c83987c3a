#include "Files/Object/Object_Lists.h"

#include "Files/Base/MemoryManager.h"
#include "Files/Collision/Collision.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"

namespace {
// Capacity grows 5 entries at a time and is never reduced.
constexpr int LIST_GROWTH = 5;

struct ObjectList {
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t* objects = nullptr;
};

ObjectList s_lists[OBJECT_LISTS_TYPES][OBJECT_LISTS_SUBTYPES];

void Append(ObjectList& list, int32_t objectIndex)
{
    if (list.count == list.capacity) {
        list.capacity += LIST_GROWTH;
        list.objects = static_cast<int32_t*>(MEM_REALLOC(list.objects, sizeof(int32_t) * list.capacity));
    }
    list.objects[list.count++] = objectIndex;
}

void ResetType(int type)
{
    for (ObjectList& list : s_lists[type])
        list.count = 0;
}

// Lists every object with the event, for subtypes 0 .. lastSubtype.
void BuildType(int type, int lastSubtype)
{
    ResetType(type);
    for (int subtype = 0; subtype <= lastSubtype; ++subtype) {
        for (int32_t index = 0; index < g_Objects.count; ++index) {
            const CObject* object = Object_GetDefinition(index);
            if (object != nullptr && object->GetEvent(type, subtype) != nullptr)
                Append(s_lists[type][subtype], index);
        }
    }
}

// Event types with lists and the last subtype listed for each.
struct ListedType {
    int type;
    int lastSubtype;
};
constexpr ListedType LISTED_TYPES[] = {
    {EVENT_CREATE, 0},
    {EVENT_DESTROY, 0},
    {EVENT_PRE_CREATE, 0},
    {EVENT_ALARM, 12},
    {EVENT_STEP, 16},
    {EVENT_KEYBOARD, 128},
    {EVENT_MOUSE, 128},
    {EVENT_OTHER, 128},
    {EVENT_KEY_PRESS, 128},
    {EVENT_KEY_RELEASE, 128},
    {EVENT_GESTURE, 128},
    {EVENT_DRAW, 77},
};
}  // namespace

void ObjectLists_Build()
{
    for (const ListedType& listed : LISTED_TYPES)
        BuildType(listed.type, listed.lastSubtype);
    ResetType(EVENT_COLLISION);
    CreateColPairs();
}

void ObjectLists_Free()
{
    for (auto& lists : s_lists) {
        for (ObjectList& list : lists) {
            MEM_FREE(list.objects);
            list = ObjectList{};
        }
    }
}

int ObjectLists_Count(int type, int subtype)
{
    if (type < 0 || type >= OBJECT_LISTS_TYPES || subtype < 0 || subtype >= OBJECT_LISTS_SUBTYPES)
        return 0;
    return s_lists[type][subtype].count;
}

int32_t ObjectLists_Object(int type, int subtype, int position) { return s_lists[type][subtype].objects[position]; }
