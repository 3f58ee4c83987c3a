// Priority-queue built-ins. Main thread only: this table takes no lock.

#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS_Common.h"

namespace {

void ds_priority_create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The new queue is handed straight to g_DsPriorities, whose Add returns the slot number that
    // becomes the script's id.
    result = static_cast<double>(g_DsPriorities.Add(new CDS_Priority));
}

void ds_priority_destroy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsDestroyChecked(g_DsPriorities, args); }

void ds_priority_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->Clear();
}

void ds_priority_copy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsCopy(g_DsPriorities, args); }

void ds_priority_size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // When DsArgument gives null, nothing is assigned and result stays as the caller set it. The
    // other readers here that do not preset result share this rule.
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        result = static_cast<double>(priority->Size());
}

void ds_priority_empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        result = priority->Size() == 0 ? 1.0 : 0.0;
}

void ds_priority_add(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The value comes first and its priority second, so ds_priority_add(q, "first", 5) queues
    // "first" at priority 5. Swapping the two would still compile, since both are passed as RValue
    // pointers.
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->Add(&args[1], &args[2]);
}

void ds_priority_change_priority(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Takes its arguments in the same order as ds_priority_add: the value to look for, then its
    // new priority.
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->ChangePriority(&args[1], &args[2]);
}

void ds_priority_find_priority(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        DsResultCopy(result, priority->FindPriority(&args[1]));
}

void ds_priority_delete_value(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->DeleteValue(&args[1]);
}

void ds_priority_delete_min(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The preset zero is what an empty queue or an unknown id gives back. ds_priority_find_min has
    // no such preset and gives undefined on an empty queue, so scripts can tell the two calls
    // apart.
    result = 0.0;
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->DeleteMin(&result);
}

void ds_priority_find_min(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The found entry stays in the queue, so its value is copied out and not moved.
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        DsResultCopy(result, priority->FindMin());
}

void ds_priority_delete_max(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The same preset as in ds_priority_delete_min: it has to come before the lookup so that each
    // path leaves a real in result.
    result = 0.0;
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        priority->DeleteMax(&result);
}

void ds_priority_find_max(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        DsResultCopy(result, priority->FindMax());
}

void ds_priority_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        DsResultText(result, DS_WritePriority(priority));
}

// Unlike the other readers, the legacy flag here is a Boolean argument.
void ds_priority_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Only two arguments are registered for this call, so argc is tested before args[2] is read.
    // Without a third argument the flag is false.
    if (CDS_Priority* priority = DsArgument(g_DsPriorities, args, 0))
        DS_ReadPriority(priority, WZGS(args, 1), argc > 2 && WZGB(args, 2));
}

}  // namespace

// Each row holds the script name, the function and its argument count. Row order matters because
// registry indexes follow it: the sixteen rows take offsets 80 to 95, and the grid family starts
// at 96.
const DsBuiltin g_DsPriorityBuiltins[] = {
    {"ds_priority_create", ds_priority_create, 0},
    {"ds_priority_destroy", ds_priority_destroy, 1},
    {"ds_priority_clear", ds_priority_clear, 1},
    {"ds_priority_copy", ds_priority_copy, 2},
    {"ds_priority_size", ds_priority_size, 1},
    {"ds_priority_empty", ds_priority_empty, 1},
    {"ds_priority_add", ds_priority_add, 3},
    {"ds_priority_change_priority", ds_priority_change_priority, 3},
    {"ds_priority_find_priority", ds_priority_find_priority, 2},
    {"ds_priority_delete_value", ds_priority_delete_value, 2},
    {"ds_priority_delete_min", ds_priority_delete_min, 1},
    {"ds_priority_find_min", ds_priority_find_min, 1},
    {"ds_priority_delete_max", ds_priority_delete_max, 1},
    {"ds_priority_find_max", ds_priority_find_max, 1},
    {"ds_priority_write", ds_priority_write, 1},
    {"ds_priority_read", ds_priority_read, 2},
};
// Derived from the table, so a new row is counted without a second edit.
const int g_DsPriorityBuiltinCount = sizeof g_DsPriorityBuiltins / sizeof g_DsPriorityBuiltins[0];
