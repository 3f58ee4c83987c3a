// Registration of the data-structure family and its two family-wide built-ins.

#include "Files/Function/Function_DS.h"

#include "Files/Function/Function_DS_Common.h"
#include "Files/Support/Support_Various.h"

namespace {

void ds_set_precision(RValue&, CInstance*, CInstance*, int, RValue* args) { DS_SetPrecision(WZGR(args, 0)); }

// Never reports: any id or kind that names nothing gives 0.
void ds_exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsLockGuard hold;
    int id = WZGI32(args, 0);
    bool exists = false;
    switch (WZGI32(args, 1)) {
    case DS_KIND_MAP:
        exists = g_DsMaps.Valid(id);
        break;
    case DS_KIND_LIST:
        exists = g_DsLists.Valid(id);
        break;
    case DS_KIND_STACK:
        exists = g_DsStacks.Valid(id);
        break;
    case DS_KIND_QUEUE:
        exists = g_DsQueues.Valid(id);
        break;
    case DS_KIND_GRID:
        exists = g_DsGrids.Valid(id);
        break;
    case DS_KIND_PRIORITY:
        exists = g_DsPriorities.Valid(id);
        break;
    default:
        break;
    }
    result = exists ? 1.0 : 0.0;
}

const DsBuiltin s_familyBuiltins[] = {
    {"ds_set_precision", ds_set_precision, 1},
    {"ds_exists", ds_exists, 2},
};

struct DsBuiltinGroup {
    const DsBuiltin* builtins;
    const int* count;
};

// The family in registration order.
const DsBuiltinGroup s_groups[] = {
    {s_familyBuiltins, nullptr},
    {g_DsStackBuiltins, &g_DsStackBuiltinCount},
    {g_DsQueueBuiltins, &g_DsQueueBuiltinCount},
    {g_DsListBuiltins, &g_DsListBuiltinCount},
    {g_DsMapBuiltins, &g_DsMapBuiltinCount},
    {g_DsPriorityBuiltins, &g_DsPriorityBuiltinCount},
    {g_DsGridBuiltins, &g_DsGridBuiltinCount},
};

// Release mode drops the grid checks; the listener passes the new mode.
void FollowReleaseMode(bool release) { DsGrid_SetChecked(!release); }

}  // namespace

void DS_InitFunctions()
{
    DS_InitLock();
    for (const DsBuiltinGroup& group : s_groups) {
        int count = group.count != nullptr ? *group.count
                                           : static_cast<int>(sizeof s_familyBuiltins / sizeof s_familyBuiltins[0]);
        for (int i = 0; i < count; ++i)
            Function_Add(group.builtins[i].name, group.builtins[i].function, group.builtins[i].argumentCount, 0);
    }
    // A registry rebuilt after a restart keeps the one listener.
    static bool s_listening = false;
    if (!s_listening)
        Runner_AddReleaseModeListener(FollowReleaseMode);
    s_listening = true;
}
