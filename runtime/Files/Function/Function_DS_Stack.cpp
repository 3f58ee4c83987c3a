// Stack and queue built-ins. Main thread only: these tables take no lock.

#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS_Common.h"

namespace {

// ---- Stacks ----

void ds_stack_create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Stack ids and queue ids come from separate tables, so a stack and a queue may both have id
    // 0.
    result = static_cast<double>(g_DsStacks.Add(new CDS_Stack));
}

void ds_stack_destroy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsDestroyChecked(g_DsStacks, args); }

void ds_stack_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        stack->Clear();
}

void ds_stack_copy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsCopy(g_DsStacks, args); }

void ds_stack_size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        result = static_cast<double>(stack->Size());
}

void ds_stack_empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        result = stack->Empty() ? 1.0 : 0.0;
}

void ds_stack_push(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Looks the stack up directly and not through DsArgument, so that a bad id and a push without
    // a value end in the same error below.
    CDS_Stack* stack = g_DsStacks.Get(WZGI32(args, 0));
    // A call with only the id counts as an id error even when the stack exists. ds_queue_enqueue
    // differs: there the same call does nothing and reports nothing.
    if (argc < 2 || stack == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    // Values go on in argument order, so the last one ends on top: pushing 1, 2, 3 in one call
    // pops as 3, 2, 1.
    for (int i = 1; i < argc; ++i)
        stack->Push(&args[i]);
}

void ds_stack_pop(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The popped value leaves the stack, so it is moved into result. An empty stack gives
    // undefined.
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        DsResultMove(result, stack->Pop());
}

void ds_stack_top(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The value stays on the stack and result gets a copy of it. Moving here would strip the entry
    // that a later pop has to return.
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        DsResultCopy(result, stack->Top());
}

void ds_stack_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        DsResultText(result, DS_WriteStack(stack));
}

void ds_stack_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // The stack must already exist: the text is read into it and no new id is handed out.
    // DsLegacyFlag gets argc as well because the registered count of 2 leaves no place for the
    // flag.
    if (CDS_Stack* stack = DsArgument(g_DsStacks, args, 0))
        DS_ReadStack(stack, WZGS(args, 1), DsLegacyFlag(argc, args));
}

// ---- Queues ----

void ds_queue_create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(g_DsQueues.Add(new CDS_Queue));
}

void ds_queue_destroy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsDestroyChecked(g_DsQueues, args); }

void ds_queue_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        queue->Clear();
}

void ds_queue_copy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsCopy(g_DsQueues, args); }

void ds_queue_size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        result = static_cast<double>(queue->Size());
}

void ds_queue_empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        result = queue->Empty() ? 1.0 : 0.0;
}

void ds_queue_enqueue(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Only the id is checked. With no values after it the loop below does not run, and the call
    // ends silently.
    CDS_Queue* queue = DsArgument(g_DsQueues, args, 0);
    if (queue == nullptr)
        return;
    // The first argument ends up nearest the head: enqueueing "a", "b" on an empty queue makes "a"
    // the head and "b" the tail.
    for (int i = 1; i < argc; ++i)
        queue->Enqueue(&args[i]);
}

void ds_queue_dequeue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Moved and not copied, so the queue's old slot keeps no reference to a string or array that
    // has left.
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        DsResultMove(result, queue->Dequeue());
}

void ds_queue_head(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Head is the value the next dequeue would return, and Tail the one added last. Both are
    // copied because they stay queued.
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        DsResultCopy(result, queue->Head());
}

void ds_queue_tail(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        DsResultCopy(result, queue->Tail());
}

void ds_queue_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        DsResultText(result, DS_WriteQueue(queue));
}

void ds_queue_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CDS_Queue* queue = DsArgument(g_DsQueues, args, 0))
        DS_ReadQueue(queue, WZGS(args, 1), DsLegacyFlag(argc, args));
}

}  // namespace

// A count of -1 marks a built-in that takes a varying number of arguments, which is why
// ds_stack_push looks at argc itself. The eleven rows take registry offsets 2 to 12, so inserting
// one shifts the index of every family registered after it.
const DsBuiltin g_DsStackBuiltins[] = {
    {"ds_stack_create", ds_stack_create, 0},
    {"ds_stack_destroy", ds_stack_destroy, 1},
    {"ds_stack_clear", ds_stack_clear, 1},
    {"ds_stack_copy", ds_stack_copy, 2},
    {"ds_stack_size", ds_stack_size, 1},
    {"ds_stack_empty", ds_stack_empty, 1},
    {"ds_stack_push", ds_stack_push, -1},
    {"ds_stack_pop", ds_stack_pop, 1},
    {"ds_stack_top", ds_stack_top, 1},
    {"ds_stack_write", ds_stack_write, 1},
    {"ds_stack_read", ds_stack_read, 2},
};
// A pointer to the table does not carry its length, so the count is published beside it.
const int g_DsStackBuiltinCount = sizeof g_DsStackBuiltins / sizeof g_DsStackBuiltins[0];

// Kept apart from the stack table although both live here. Its twelve rows follow the stack rows
// at offsets 13 to 24, and the list family begins at 25.
const DsBuiltin g_DsQueueBuiltins[] = {
    {"ds_queue_create", ds_queue_create, 0},
    {"ds_queue_destroy", ds_queue_destroy, 1},
    {"ds_queue_clear", ds_queue_clear, 1},
    {"ds_queue_copy", ds_queue_copy, 2},
    {"ds_queue_size", ds_queue_size, 1},
    {"ds_queue_empty", ds_queue_empty, 1},
    {"ds_queue_enqueue", ds_queue_enqueue, -1},
    {"ds_queue_dequeue", ds_queue_dequeue, 1},
    {"ds_queue_head", ds_queue_head, 1},
    {"ds_queue_tail", ds_queue_tail, 1},
    {"ds_queue_write", ds_queue_write, 1},
    {"ds_queue_read", ds_queue_read, 2},
};
// Divides the table's size in bytes by that of one row, which gives 12 here.
const int g_DsQueueBuiltinCount = sizeof g_DsQueueBuiltins / sizeof g_DsQueueBuiltins[0];
