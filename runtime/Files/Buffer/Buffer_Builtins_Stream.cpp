/*
 * Passes typed access on to the buffer named by argument 0 and turns its codes into script
 * results. Write, seek and tell store -1 first, so that answer stands when the lookup has raised
 * its error and given null.
 */
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"

// Built-ins of typed stream and random access.

void F_BUFFER_Write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        result = buffer->Write(WZGI32(args, 1), args[2]);
}

void F_BUFFER_Read(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (!buffer)
        return;
    if (buffer->Read(WZGI32(args, 1), &result) == BUFFER_OK)
        return;
    // A failed Read leaves its code in the result, so the code must be examined before 0 replaces
    // it. Other failures, such as an unknown type, give 0 silently.
    const bool pastTheEnd = result.Kind() == VALUE_REAL && result.val == BUFFER_READ_PAST_END;
    result = 0;
    if (pastTheEnd)
        Error_Raise("Attempting to read from outside the buffer, returning 0");
}

void F_BUFFER_Poke(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Poke(WZGI32(args, 1), WZGI32(args, 2), args[3]);
}

void F_BUFFER_Peek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // No result is stored first here: a missing buffer, or an offset past the end, leaves it
    // undefined instead of -1.
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        buffer->Peek(WZGI32(args, 1), WZGI32(args, 2), &result);
}

void F_BUFFER_Seek(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        result = buffer->Seek(WZGI32(args, 1), WZGI32(args, 2));
}

void F_BUFFER_Tell(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (const IBuffer* buffer = BufferBuiltin_Argument(args, 0))
        result = buffer->position;
}

void F_BUFFER_Sizeof(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = IBuffer_TypeSize(WZGI32(args, 0));
}
