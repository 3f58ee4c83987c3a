/*
 * Creates, deletes, describes and resizes buffers through the id table. Lookups come in two
 * manners: exists, type and alignment answer quietly for whatever they are given, while address,
 * size, resize and used size raise an error for a bad id. Delete stands between them, silent for a
 * missing buffer but raising for one in use.
 */
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"

// Built-ins that create, delete and describe buffers.

namespace {

constexpr int BUFFER_MAX_ALIGNMENT = 1024;

// The buffer an id argument names, for the built-ins that never raise errors: only numbers, strings,
// bools and refs name buffers, and an argument that does not convert names none.
IBuffer* QuietBufferArgument(RValue* args, int index)
{
    switch (args[index].Kind()) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
    case VALUE_REF:
        break;
    default:
        return nullptr;
    }
    // Both flags are saved and put back, so a query neither reports an error nor hides one that
    // happened earlier. Clearing g_ErrorHappened first means that a true value after the
    // conversion came from this argument; without that check, text that fails to convert could be
    // taken for an id.
    const bool wasSuppressed = g_ErrorsSuppressed;
    const bool hadHappened = g_ErrorHappened;
    g_ErrorsSuppressed = true;
    g_ErrorHappened = false;
    const int id = WZGI32(args, index);
    const bool failed = g_ErrorHappened;
    g_ErrorsSuppressed = wasSuppressed;
    g_ErrorHappened = hadHappened;
    return failed ? nullptr : Buffer_Get(id);
}

}  // namespace

void F_BUFFER_Create(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    const int size = WZGI32(args, 0);
    const int kind = WZGI32(args, 1);
    const int alignment = WZGI32(args, 2);
    if (size < 0) {
        Error_Raise("buffer_create: Illegal size %d", size);
        return;
    }
    if (alignment < 1 || alignment > BUFFER_MAX_ALIGNMENT) {
        Error_Raise("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    // The kind is not checked here; an unknown one is reported further down and also ends as -1.
    result = Buffer_Create(size, kind, alignment);
}

void F_BUFFER_Delete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer)
        return;
    if (buffer->useCount > 0) {
        Error_Raise("Cannot delete buffer, it's in use by %d others", buffer->useCount);
        return;
    }
    Buffer_Free(id);
}

void F_BUFFER_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = QuietBufferArgument(args, 0) != nullptr;
}

void F_BUFFER_Get_Type(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IBuffer* buffer = QuietBufferArgument(args, 0);
    result = buffer ? buffer->kind : -1;
}

void F_BUFFER_Get_Alignment(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const IBuffer* buffer = QuietBufferArgument(args, 0);
    result = buffer ? buffer->alignment : -1;
}

void F_BUFFER_Get_Address(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (!buffer)
        return;
    // The fields below are set by hand, so whatever the result owned has to be released first.
    result.FreeOwned();
    result.ptr = buffer->data;
    result.flags = 0;
    result.kind = VALUE_PTR;
}

void F_BUFFER_Get_Size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (const IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        result = buffer->size;
}

// A negative size empties the buffer (Resize takes it as 0).
void F_BUFFER_Resize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Resize(WZGI32(args, 1));
}

void F_BUFFER_Set_Used_Size(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (!buffer)
        return;
    const int size = WZGI32(args, 1);
    if (size < 0) {
        Error_Raise("Illegal size passed to buffer_set_used_size %d", size);
        return;
    }
    // MarkUsed raises the mark and stops at the buffer's size: with 3 of 6 bytes used, 2 leaves 3
    // and 50 gives 6.
    buffer->MarkUsed(size);
}
