// List built-ins. Create and clear hold "DsMutex"; destroy takes it inside the list's Clear.

#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS_Common.h"

namespace {

CDS_List* ListArgument(RValue* args) { return DsArgument(g_DsLists, args, 0); }

// The slot at argument 1's position, null outside the list.
RValue* SlotArgument(CDS_List* list, RValue* args) { return list->GetItem(WZGI32(args, 1)); }

void ds_list_create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DsLockGuard hold;
    // The new list is known outside only by its table id, so the id goes back as a real and the
    // other built-ins look the list up by that number.
    result = static_cast<double>(g_DsLists.Add(new CDS_List));
}

void ds_list_destroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsDestroyLenient(g_DsLists, WZGI32(args, 0));
}

void ds_list_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The guard comes before the lookup, so finding the list and emptying it happen under one
    // hold. Clear takes "DsMutex" again while it is held here, so the mutex has to stay
    // re-entrant.
    DsLockGuard hold;
    if (CDS_List* list = ListArgument(args))
        list->Clear();
}

void ds_list_copy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsCopy(g_DsLists, args); }

void ds_list_size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Zero is set before the lookup, so an id that names no list reads as size 0. ds_list_empty
    // has no such default and leaves the result as the caller passed it.
    result = 0.0;
    if (CDS_List* list = ListArgument(args))
        result = static_cast<double>(list->Size());
}

void ds_list_empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        result = list->Size() == 0 ? 1.0 : 0.0;
}

void ds_list_add(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    CDS_List* list = g_DsLists.Get(WZGI32(args, 0));
    // A call with an id but no values fails the same way as one with an unknown list: one error,
    // and nothing added.
    if (argc < 2 || list == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    // Argument 0 is the list, so values start at 1 and are added in the order given. With argc 4,
    // args[1], args[2] and args[3] are added.
    for (int i = 1; i < argc; ++i)
        list->Add(&args[i]);
}

void ds_list_insert(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Insert(WZGI32(args, 1), &args[2]);
}

void ds_list_replace(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Replace(WZGI32(args, 1), &args[2]);
}

void ds_list_delete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Delete(WZGI32(args, 1));
}

void ds_list_find_index(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        result = static_cast<double>(list->FindIndex(&args[1]));
}

void ds_list_find_value(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A position outside the list gives a null slot, which is passed on as it is; DsResultCopy
    // settles what the script gets then.
    if (CDS_List* list = ListArgument(args))
        DsResultCopy(result, SlotArgument(list, args));
}

// There are three outcomes: with no list the result is left alone, a position outside the list
// gives undefined, and any other position gives a bool telling whether the mark's bits are set in
// the slot's kind.
void IsMarked(RValue& result, RValue* args, uint32_t mark)
{
    CDS_List* list = ListArgument(args);
    if (list == nullptr)
        return;
    RValue* slot = SlotArgument(list, args);
    if (slot == nullptr)
        DsResultUndefined(result);
    else
        DsResultBool(result, (slot->kind & mark) != 0);
}

void ds_list_is_map(RValue& result, CInstance*, CInstance*, int, RValue* args) { IsMarked(result, args, DS_MARK_MAP); }

void ds_list_is_list(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IsMarked(result, args, DS_MARK_LIST);
}

void Mark(RValue& result, RValue* args, uint32_t mark)
{
    // Both early returns below rely on this -1. It is overwritten only once a slot has been found
    // and marked.
    result = -1.0;
    CDS_List* list = ListArgument(args);
    if (list == nullptr)
        return;
    RValue* slot = SlotArgument(list, args);
    if (slot == nullptr)
        return;
    // OR keeps the kind the slot already had, and any other mark on it, so marking adds to the
    // value and does not replace it. The copy for the caller is taken afterwards, from the slot as
    // marked.
    slot->kind |= mark;
    DS_CopyOut(&result, slot);
}

void ds_list_mark_as_list(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Mark(result, args, DS_MARK_LIST);
}

void ds_list_mark_as_map(RValue& result, CInstance*, CInstance*, int, RValue* args) { Mark(result, args, DS_MARK_MAP); }

void ds_list_sort(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Sort(WZGB(args, 1));
}

void ds_list_shuffle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Shuffle();
}

void ds_list_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        DsResultText(result, DS_WriteList(list));
}

void ds_list_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // The flag helper gets argc because the flag is optional: the table lists two arguments for
    // this built-in, the list and the text.
    if (CDS_List* list = ListArgument(args))
        DS_ReadList(list, WZGS(args, 1), DsLegacyFlag(argc, args));
}

void ds_list_set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArgument(args);
    if (list == nullptr)
        return;
    int position = WZGI32(args, 1);
    // A negative position is logged and dropped without raising an error, so the script carries
    // on. The upper end is not checked here; Set receives any position from 0 up.
    if (position < 0) {
        Runner_DebugOutput("LIST %d index is negative (%d)\n", WZGI32(args, 0), position);
        return;
    }
    list->Set(position, &args[2]);
}

void ds_list_set_post(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_List* list = ListArgument(args))
        list->Set(WZGI32(args, 1), &args[2], &result);
}

void ds_list_set_pre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_List* list = ListArgument(args);
    if (list == nullptr)
        return;
    list->Set(WZGI32(args, 1), &args[2]);
    // The result is the value argument itself, not read back from the list, so it does not depend
    // on what Set did with the position. With no list the function has already returned and the
    // result is untouched.
    DS_CopyOut(&result, &args[2]);
}

}  // namespace

CDS_List* DsList_Get(int id)
{
    CDS_List* list = g_DsLists.Get(id);
    // The error does not replace the return value: null still goes back, so callers must test for
    // it.
    if (list == nullptr)
        Error_Raise("%s", DS_ERROR_NO_INDEX);
    return list;
}

// The number in each row is how many arguments the handler reads without consulting argc. The -1
// belongs to ds_list_add, which takes any number of values and checks argc itself.
const DsBuiltin g_DsListBuiltins[] = {
    {"ds_list_create", ds_list_create, 0},
    {"ds_list_destroy", ds_list_destroy, 1},
    {"ds_list_clear", ds_list_clear, 1},
    {"ds_list_copy", ds_list_copy, 2},
    {"ds_list_size", ds_list_size, 1},
    {"ds_list_empty", ds_list_empty, 1},
    {"ds_list_add", ds_list_add, -1},
    {"ds_list_insert", ds_list_insert, 3},
    {"ds_list_replace", ds_list_replace, 3},
    {"ds_list_delete", ds_list_delete, 2},
    {"ds_list_find_index", ds_list_find_index, 2},
    {"ds_list_find_value", ds_list_find_value, 2},
    {"ds_list_is_map", ds_list_is_map, 2},
    {"ds_list_is_list", ds_list_is_list, 2},
    {"ds_list_mark_as_list", ds_list_mark_as_list, 2},
    {"ds_list_mark_as_map", ds_list_mark_as_map, 2},
    {"ds_list_sort", ds_list_sort, 2},
    {"ds_list_shuffle", ds_list_shuffle, 1},
    {"ds_list_write", ds_list_write, 1},
    {"ds_list_read", ds_list_read, 2},
    {"ds_list_set", ds_list_set, 3},
    {"ds_list_set_post", ds_list_set_post, 3},
    {"ds_list_set_pre", ds_list_set_pre, 3},
};
const int g_DsListBuiltinCount = sizeof g_DsListBuiltins / sizeof g_DsListBuiltins[0];
