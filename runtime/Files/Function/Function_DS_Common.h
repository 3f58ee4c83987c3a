#pragma once
// Argument and result helpers shared by the data-structure built-ins.

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/Function/Function_DS.h"
#include "Files/Value/Error.h"

// The container named by argument `index`; a bad id raises the family's error and gives null.
template <typename Container>
Container* DsArgument(DsTable<Container>& table, RValue* args, int index)
{
    Container* container = table.Get(WZGI32(args, index));
    if (container == nullptr)
        Error_Raise("%s", DS_ERROR_NO_INDEX);
    return container;
}

// The copy built-ins: argument 1's contents replace argument 0's; a bad id of either raises and copies nothing.
template <typename Container>
void DsCopy(DsTable<Container>& table, RValue* args)
{
    Container* destination = DsArgument(table, args, 0);
    Container* source = destination != nullptr ? DsArgument(table, args, 1) : nullptr;
    if (source != nullptr)
        destination->Assign(source);
}

// The destroy of the kinds whose free slot raises the error too (stack, queue, grid, priority).
template <typename Container>
void DsDestroyChecked(DsTable<Container>& table, RValue* args)
{
    int id = WZGI32(args, 0);
    if (!table.Valid(id)) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    table.Destroy(id);
}

// The destroy of lists and maps: only an id outside the table raises; a free slot does nothing.
template <typename Container>
void DsDestroyLenient(DsTable<Container>& table, int id)
{
    if (id < 0 || id >= table.length) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    if (table.slots[id] != nullptr)
        table.Destroy(id);
}

// A container text into the result; the text is freed.
inline void DsResultText(RValue& result, char* text)
{
    RValue::SetString(&result, text);
    MEM_FREE(text);
}

// The legacy flag of the read built-ins: a third argument whose integer is above 0.
inline bool DsLegacyFlag(int argc, RValue* args) { return argc > 2 && WZGI32(args, 2) > 0; }

inline void DsResultUndefined(RValue& result)
{
    result.FreeOwned();
    result.v64 = 0;
    result.kind = VALUE_UNDEFINED;
}

inline void DsResultBool(RValue& result, bool flag) { result = flag; }

// A copy of a held value into the result, marks cleared; undefined for no value.
inline void DsResultCopy(RValue& result, const RValue* held)
{
    if (held == nullptr)
        DsResultUndefined(result);
    else
        DS_CopyOut(&result, held);
}

// A held value moved into the result (its slot left empty); undefined for no value.
inline void DsResultMove(RValue& result, RValue* held)
{
    if (held == nullptr)
        DsResultUndefined(result);
    else
        DS_MoveOut(&result, held);
}

extern const DsBuiltin g_DsStackBuiltins[];
extern const int g_DsStackBuiltinCount;
extern const DsBuiltin g_DsQueueBuiltins[];
extern const int g_DsQueueBuiltinCount;
extern const DsBuiltin g_DsListBuiltins[];
extern const int g_DsListBuiltinCount;
extern const DsBuiltin g_DsMapBuiltins[];
extern const int g_DsMapBuiltinCount;
extern const DsBuiltin g_DsPriorityBuiltins[];
extern const int g_DsPriorityBuiltinCount;
extern const DsBuiltin g_DsGridBuiltins[];
extern const int g_DsGridBuiltinCount;

// The machine-bound map files (Function_DS_MapSecure.cpp).
void ds_map_secure_save(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ds_map_secure_load(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ds_map_secure_load_buffer(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void ds_map_secure_save_buffer(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
