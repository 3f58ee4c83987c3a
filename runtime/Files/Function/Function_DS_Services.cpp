// Container services for the runtime's own native code, native extensions and the string-keyed
// tables: asynchronous event maps, map and list adds by id, and the float wrap.

#include <cmath>

#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_DS_Common.h"

namespace {

// An event map holds a few keys: a table of this many buckets keeps their chains short and is taken
// from the small-block pools, where the default's 256 would be a cleared block of the C heap for every
// packet or request an event reports.
constexpr int EVENT_MAP_BUCKETS = 16;

// The map of a live id under the caller's lock; null when the id names none.
CDS_Map* LiveMap(int id) { return g_DsMaps.Get(id); }

bool AddToMap(int id, const char* key, const RValue* value)
{
    DsLockGuard hold;
    CDS_Map* map = LiveMap(id);
    if (map == nullptr || key == nullptr)
        return false;
    RValue keyValue;
    RValue::InitString(&keyValue, key);
    return map->Add(&keyValue, value);
}

}  // namespace

// ---- Asynchronous event maps ----

// The map is private to the builder until it is stored; only the slot reservation and the store
// happen under "DsMutex", so two threads never receive the same slot. Its nodes come in one block,
// and its keys are the shared records of their texts: the same keys come in every event map.
int DsMap_CreateWithPairs(int count, const DsMapPair* pairs)
{
    auto* map = new CDS_Map(EVENT_MAP_BUCKETS, count);
    for (int i = 0; i < count; ++i) {
        RValue value(pairs[i].number);
        if (pairs[i].value != nullptr)
            value = *pairs[i].value;
        else if (pairs[i].text != nullptr)
            RValue::SetString(&value, pairs[i].text);
        map->AddSharedKey(pairs[i].key, &value);
    }
    DsLockGuard hold;
    int id = g_DsMaps.AllocSlot();
    g_DsMaps.slots[id] = map;
    return id;
}

bool DsMap_AddBool(int map, const char* key, bool flag)
{
    RValue value(flag);
    return AddToMap(map, key, &value);
}

bool DsMap_AddReal(int map, const char* key, double number)
{
    RValue value(number);
    return AddToMap(map, key, &value);
}

float Math_WrapFloat(float value, float period)
{
    if (period <= 0)
        return value;
    return std::fmod(std::fmod(value, period) + period, period);
}

// ---- Runner interface for native extensions ----

bool DsMap_AddNumber(int map, const char* key, double number) { return DsMap_AddReal(map, key, number); }

bool DsMap_AddString(int map, const char* key, const char* text)
{
    RValue value;
    RValue::InitString(&value, text);
    return AddToMap(map, key, &value);
}

bool DsMap_AddInt64(int map, const char* key, int64_t number)
{
    RValue value;
    value = number;
    return AddToMap(map, key, &value);
}

int DsList_Create()
{
    DsLockGuard hold;
    return g_DsLists.Add(new CDS_List);
}

void DsMap_AddList(int map, const char* key, int list)
{
    DsLockGuard hold;
    CDS_Map* target = LiveMap(map);
    if (target == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    if (!g_DsLists.Valid(list)) {
        Error_Raise("Invalid list index for value");
        return;
    }
    RValue keyValue;
    RValue::InitString(&keyValue, key);
    RValue marked(static_cast<double>(list));
    marked.kind |= DS_MARK_LIST;
    target->Add(&keyValue, &marked);
}

// The map id is not checked: the mark only says what the number means.
void DsList_AddMap(int list, int map)
{
    DsLockGuard hold;
    CDS_List* target = g_DsLists.Get(list);
    if (target == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    RValue value(static_cast<double>(map));
    target->Add(&value);
    target->items[target->count - 1].kind |= DS_MARK_MAP;
}

void DsMap_Clear(int map)
{
    DsLockGuard hold;
    if (CDS_Map* target = LiveMap(map))
        target->Clear();
    else
        Error_Raise("%s", DS_ERROR_NO_INDEX);
}

void DsList_Clear(int list)
{
    DsLockGuard hold;
    if (CDS_List* target = g_DsLists.Get(list))
        target->Clear();
    else
        Error_Raise("%s", DS_ERROR_NO_INDEX);
}

// Takes no lock: a library that appends from its own thread holds the list privately until it posts it.
void DsList_AddInt64(int list, int64_t number)
{
    CDS_List* target = g_DsLists.Get(list);
    if (target == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    RValue value;
    value = number;
    target->Add(&value);
}
