/*
 * Expands the one list of names, argument counts and functions into registrations, and turns an id
 * argument into its buffer, or into a raised error and null that callers must check.
 */
#include "Files/Buffer/Buffer_Builtins.h"

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Value/Error.h"
#include "Host/Mutex.h"

void Buffer_InitFunctions()
{
    if (!g_pBufferMutex)
        g_pBufferMutex = Mutex::Init("g_pBufferMutex");
#define BUFFER_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 1);
    BUFFER_BUILTINS(BUFFER_REGISTER_BUILTIN)
#undef BUFFER_REGISTER_BUILTIN
}

IBuffer* BufferBuiltin_Argument(RValue* args, int index)
{
    const int id = WZGI32(args, index);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer)
        Error_Raise("Illegal Buffer Index %d", id);
    return buffer;
}
