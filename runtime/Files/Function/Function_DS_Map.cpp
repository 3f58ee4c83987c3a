// Map built-ins. Each holds "DsMutex" for its whole run (the secure four aside, see
// Function_DS_MapSecure.cpp), so a map another thread is filling is never seen half built.

#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS_Common.h"
#include "Files/Value/Array.h"

namespace {

CDS_Map* MapArgument(RValue* args) { return DsArgument(g_DsMaps, args, 0); }

void ds_map_create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DsLockGuard hold;
    // The table lists no arguments for this built-in, so argc decides: a first argument, if there
    // is one, is converted to an integer for the constructor, otherwise the default constructor
    // runs.
    auto* map = argc > 0 ? new CDS_Map(WZGI32(args, 0)) : new CDS_Map;
    result = static_cast<double>(g_DsMaps.Add(map));
}

// No guard is needed at this level, because DsMap_Destroy takes the lock itself and native callers
// use the same path.
void ds_map_destroy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsMap_Destroy(WZGI32(args, 0)); }

void ds_map_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        map->Clear();
}

void ds_map_copy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    DsCopy(g_DsMaps, args);
}

void ds_map_size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    // With no map the result stays as the caller passed it, unlike ds_list_size, which reports 0.
    if (CDS_Map* map = MapArgument(args))
        result = static_cast<double>(map->Size());
}

void ds_map_empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        result = map->Size() == 0 ? 1.0 : 0.0;
}

void ds_map_add(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        result = map->Add(&args[1], &args[2]) ? 1.0 : 0.0;
}

void ds_map_set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        map->Set(&args[1], &args[2]);
}

void ds_map_set_pre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    // The value is copied out before the map is looked up, so the script gets it back even when
    // the id names no map. ds_list_set_pre copies last and returns nothing in that case.
    DS_CopyOut(&result, &args[2]);
    if (CDS_Map* map = MapArgument(args))
        map->Set(&args[1], &args[2]);
}

void ds_map_set_post(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        map->Set(&args[1], &args[2], &result);
}

// The third argument must be a plain real naming a live container of the table; the map may name itself.
template <typename Container>
void AddNested(RValue& result, RValue* args, DsTable<Container>& table, uint32_t mark, const char* error)
{
    DsLockGuard hold;
    // Each refusal below leaves this 0, so a script sees the same result for a missing map, a bad
    // id and an Add that returns false.
    result = 0.0;
    CDS_Map* map = MapArgument(args);
    if (map == nullptr)
        return;
    const RValue& id = args[2];
    // The raw kind is compared, so a string holding a number is refused, and so is a real that
    // already carries a mark. The kind test also runs first, so ToInt32 is reached only for a
    // real.
    if (id.kind != VALUE_REAL || !table.Valid(id.ToInt32())) {
        Error_Raise("%s", error);
        return;
    }
    // The mark goes on a copy, which leaves the caller's argument a plain number. The kind can be
    // overwritten whole because only a plain real gets this far; ReplaceNested converts other
    // kinds and so has to keep the low bits.
    RValue marked = id;
    marked.kind = mark;
    result = map->Add(&args[1], &marked) ? 1.0 : 0.0;
}

void ds_map_add_list(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AddNested(result, args, g_DsLists, DS_MARK_LIST, "Invalid list index for value");
}

void ds_map_add_map(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    AddNested(result, args, g_DsMaps, DS_MARK_MAP, "Invalid map index for value");
}

void ds_map_replace(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        result = map->Replace(&args[1], &args[2]) ? 1.0 : 0.0;
}

// The value replaced goes without the cascade: a container it named stays alive, no longer owned.
template <typename Container>
void ReplaceNested(RValue& result, RValue* args, DsTable<Container>& table, uint32_t mark, const char* error)
{
    DsLockGuard hold;
    result = 0.0;
    CDS_Map* map = MapArgument(args);
    if (map == nullptr)
        return;
    int id = WZGI32(args, 2);
    // Only maps need this test. Lists and maps have separate tables, so list 3 and map 3 are
    // different containers and ds_map_replace_list(3, key, 3) is allowed, while
    // ds_map_replace_map(3, key, 3) would make map 3 hold itself.
    if (mark == DS_MARK_MAP && id == WZGI32(args, 0)) {
        Error_Raise("Unable to use same map for replace");
        return;
    }
    if (!table.Valid(id)) {
        Error_Raise("%s", error);
        return;
    }
    RValue marked = args[2];
    // The mask clears the top four bits before the new mark goes in, so nothing left there by an
    // earlier mark is combined with it. A kind of 0x40000001 is first cut to 0x00000001, then
    // given the mark.
    marked.kind = (marked.kind & 0x0FFFFFFFu) | mark;
    result = map->Replace(&args[1], &marked) ? 1.0 : 0.0;
}

void ds_map_replace_list(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ReplaceNested(result, args, g_DsLists, DS_MARK_LIST, "Invalid list index for value");
}

void ds_map_replace_map(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    ReplaceNested(result, args, g_DsMaps, DS_MARK_MAP, "Invalid map index for value");
}

void ds_map_delete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        map->Delete(&args[1]);
}

void ds_map_exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        result = map->Exists(&args[1]) ? 1.0 : 0.0;
}

// Keys or values in iteration order, appended to the array given or to a new one.
void EntriesToArray(RValue& result, int argc, RValue* args, bool keys)
{
    DsLockGuard hold;
    // Undefined is the answer for a missing map and for a second argument that is not an array. It
    // also remains when the map is empty and no array was given, since the loop then never writes
    // an element.
    DsResultUndefined(result);
    CDS_Map* map = MapArgument(args);
    if (map == nullptr)
        return;
    int index = 0;
    if (argc > 1) {
        if (args[1].Kind() != VALUE_ARRAY) {
            Error_Raise("expected array got %s\n", RValue::KindName(&args[1]));
            return;
        }
        result = args[1];
        // Writing starts just past the last element. With an array of length 3 and a map of two
        // entries, the entries land at 3 and 4; an array value with no storage yet starts at 0.
        index = result.pRefArray != nullptr ? result.pRefArray->length : 0;
    }
    // The walk follows live nodes, so the lock has to be held until the last one is copied;
    // otherwise another thread could remove the node that Next is about to step from.
    for (DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
        // A fresh value is declared for each entry, so nothing from the previous key or value is
        // left in it when DS_CopyOut fills it.
        RValue copy;
        DS_CopyOut(&copy, keys ? &node->key : &node->value);
        Array_SetValue(&result, &copy, nullptr, index++);
    }
}

void ds_map_keys_to_array(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    EntriesToArray(result, argc, args, true);
}

void ds_map_values_to_array(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    EntriesToArray(result, argc, args, false);
}

void ds_map_find_value(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args)) {
        DsMapNode* node = map->Find(&args[1]);
        // The null test must come before the member access: a key that is not in the map has no
        // node to take a value from, and DsResultCopy is given null in its place.
        DsResultCopy(result, node != nullptr ? &node->value : nullptr);
    }
}

// This works like the list version but looks up by key: no map leaves the result alone, an absent
// key gives undefined, and a present one gives whether its value carries the mark.
void IsMarked(RValue& result, RValue* args, uint32_t mark)
{
    DsLockGuard hold;
    CDS_Map* map = MapArgument(args);
    if (map == nullptr)
        return;
    DsMapNode* node = map->Find(&args[1]);
    if (node == nullptr)
        DsResultUndefined(result);
    else
        DsResultBool(result, (node->value.kind & mark) != 0);
}

void ds_map_is_map(RValue& result, CInstance*, CInstance*, int, RValue* args) { IsMarked(result, args, DS_MARK_MAP); }

void ds_map_is_list(RValue& result, CInstance*, CInstance*, int, RValue* args) { IsMarked(result, args, DS_MARK_LIST); }

// All four find built-ins below end here, so a search that yields no node, such as one on an empty
// map, is turned into a null key in one place.
void ResultKey(RValue& result, const DsMapNode* node) { DsResultCopy(result, node != nullptr ? &node->key : nullptr); }

void ds_map_find_previous(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        ResultKey(result, map->FindPrevious(&args[1]));
}

void ds_map_find_next(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        ResultKey(result, map->FindNext(&args[1]));
}

void ds_map_find_first(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        ResultKey(result, map->FindFirst());
}

void ds_map_find_last(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        ResultKey(result, map->FindLast());
}

void ds_map_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    if (CDS_Map* map = MapArgument(args))
        DsResultText(result, DS_WriteMap(map));
}

// A third argument is converted and has no effect on maps.
void ds_map_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    DsLockGuard hold;
    CDS_Map* map = MapArgument(args);
    if (map == nullptr)
        return;
    // Arguments are converted only after the map is found, so a call on a missing map never
    // touches the text.
    const char* text = WZGS(args, 1);
    if (argc > 2)
        WZGI32(args, 2);
    DS_ReadMap(map, text);
}

}  // namespace

CDS_Map* DsMap_Get(int id)
{
    DsLockGuard hold;
    // The range test guards the direct read of the slots: with a length of 4, ids 0 to 3 are read,
    // while -1 and 4 give null. Unlike DsList_Get this raises no error, so callers can use it to
    // probe an id. The lock covers the lookup, not later use of the pointer.
    return id >= 0 && id < g_DsMaps.length ? g_DsMaps.slots[id] : nullptr;
}

void DsMap_Destroy(int id)
{
    DsLockGuard hold;
    DsDestroyLenient(g_DsMaps, id);
}

bool DsMap_AddValue(int map, const RValue* key, const RValue* value)
{
    // One hold spans the lookup and the Add, so the map cannot be destroyed by another lock holder
    // between the two.
    DsLockGuard hold;
    CDS_Map* target = g_DsMaps.Get(map);
    if (target == nullptr) {
        Error_Raise("Data structure with index %d, does not exist", map);
        return false;
    }
    // False can therefore mean two things: no such map, with an error raised, or an Add that
    // returned false, with none raised here.
    return target->Add(key, value);
}

// The two rows with -1 take an optional array and check argc themselves. ds_map_create and
// ds_map_read also look at argc for one argument beyond the number listed. The four secure
// handlers have to be visible outside their own file, so they sit outside its unnamed namespace.
const DsBuiltin g_DsMapBuiltins[] = {
    {"ds_map_create", ds_map_create, 0},
    {"ds_map_destroy", ds_map_destroy, 1},
    {"ds_map_clear", ds_map_clear, 1},
    {"ds_map_copy", ds_map_copy, 2},
    {"ds_map_size", ds_map_size, 1},
    {"ds_map_empty", ds_map_empty, 1},
    {"ds_map_add", ds_map_add, 3},
    {"ds_map_set", ds_map_set, 3},
    {"ds_map_set_pre", ds_map_set_pre, 3},
    {"ds_map_set_post", ds_map_set_post, 3},
    {"ds_map_add_list", ds_map_add_list, 3},
    {"ds_map_add_map", ds_map_add_map, 3},
    {"ds_map_replace", ds_map_replace, 3},
    {"ds_map_replace_list", ds_map_replace_list, 3},
    {"ds_map_replace_map", ds_map_replace_map, 3},
    {"ds_map_delete", ds_map_delete, 2},
    {"ds_map_exists", ds_map_exists, 2},
    {"ds_map_keys_to_array", ds_map_keys_to_array, -1},
    {"ds_map_values_to_array", ds_map_values_to_array, -1},
    {"ds_map_find_value", ds_map_find_value, 2},
    {"ds_map_is_map", ds_map_is_map, 2},
    {"ds_map_is_list", ds_map_is_list, 2},
    {"ds_map_find_previous", ds_map_find_previous, 2},
    {"ds_map_find_next", ds_map_find_next, 2},
    {"ds_map_find_first", ds_map_find_first, 1},
    {"ds_map_find_last", ds_map_find_last, 1},
    {"ds_map_write", ds_map_write, 1},
    {"ds_map_read", ds_map_read, 2},
    {"ds_map_secure_save", ds_map_secure_save, 2},
    {"ds_map_secure_load", ds_map_secure_load, 1},
    {"ds_map_secure_load_buffer", ds_map_secure_load_buffer, 1},
    {"ds_map_secure_save_buffer", ds_map_secure_save_buffer, 2},
};
// The count is derived from the array, so a new row needs no second edit.
const int g_DsMapBuiltinCount = sizeof g_DsMapBuiltins / sizeof g_DsMapBuiltins[0];
