#pragma once
// The buffer built-ins: one list gives each registered name, its argument count and its function,
// in registration order. Arguments are numbered from 0; an id argument is read with WZGI32, and a
// built-in whose row takes a buffer raises "Illegal Buffer Index %d" for an id without a buffer
// unless its function says otherwise. Results are reals unless a function says otherwise.
//
// The surface and vertex-buffer built-ins of the family are registered with the graphics built-ins.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

class IBuffer;

#define BUFFER_BUILTINS(X)                                                                                             \
    X("buffer_create", 3, F_BUFFER_Create)                                                                             \
    X("buffer_delete", 1, F_BUFFER_Delete)                                                                             \
    X("buffer_write", 3, F_BUFFER_Write)                                                                               \
    X("buffer_read", 2, F_BUFFER_Read)                                                                                 \
    X("buffer_poke", 4, F_BUFFER_Poke)                                                                                 \
    X("buffer_peek", 3, F_BUFFER_Peek)                                                                                 \
    X("buffer_seek", 3, F_BUFFER_Seek)                                                                                 \
    X("buffer_tell", 1, F_BUFFER_Tell)                                                                                 \
    X("buffer_get_size", 1, F_BUFFER_Get_Size)                                                                         \
    X("buffer_resize", 2, F_BUFFER_Resize)                                                                             \
    X("buffer_set_used_size", 2, F_BUFFER_Set_Used_Size)                                                               \
    X("buffer_exists", 1, F_BUFFER_Exists)                                                                             \
    X("buffer_get_type", 1, F_BUFFER_Get_Type)                                                                         \
    X("buffer_get_alignment", 1, F_BUFFER_Get_Alignment)                                                               \
    X("buffer_get_address", 1, F_BUFFER_Get_Address)                                                                   \
    X("buffer_sizeof", 1, F_BUFFER_Sizeof)                                                                             \
    X("buffer_fill", 5, F_BUFFER_Fill)                                                                                 \
    X("buffer_copy", 5, F_BUFFER_Copy)                                                                                 \
    X("buffer_save", 2, F_BUFFER_Save)                                                                                 \
    X("buffer_save_ext", 4, F_BUFFER_Save_Ext)                                                                         \
    X("buffer_load", 1, F_BUFFER_Load)                                                                                 \
    X("buffer_load_ext", 3, F_BUFFER_Load_Ext)                                                                         \
    X("buffer_load_partial", 5, F_BUFFER_Load_Partial)                                                                 \
    X("buffer_save_async", 4, F_BUFFER_Save_Async)                                                                     \
    X("buffer_load_async", 4, F_BUFFER_Load_Async)                                                                     \
    X("buffer_async_group_begin", 1, F_BUFFER_Async_Group_Begin)                                                       \
    X("buffer_async_group_end", 0, F_BUFFER_Async_Group_End)                                                           \
    X("buffer_async_group_option", 2, F_BUFFER_Async_Group_Option)                                                     \
    X("buffer_md5", 3, F_BUFFER_MD5)                                                                                   \
    X("buffer_sha1", 3, F_BUFFER_SHA1)                                                                                 \
    X("buffer_crc32", 3, F_BUFFER_CRC32)                                                                               \
    X("buffer_base64_encode", 3, F_BUFFER_Base64_Encode)                                                               \
    X("buffer_base64_decode", 1, F_BUFFER_Base64_Decode)                                                               \
    X("buffer_base64_decode_ext", 3, F_BUFFER_Base64_Decode_Ext)                                                       \
    X("buffer_compress", 3, F_BUFFER_Compress)                                                                         \
    X("buffer_decompress", 1, F_BUFFER_Decompress)

BUFFER_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Creates "g_pBufferMutex" (once) and registers the built-ins above, in the list's order.
void Buffer_InitFunctions();

// ---- Shared by the built-in files ----

// The buffer named by argument index; raises "Illegal Buffer Index %d" and gives null when there is none.
IBuffer* BufferBuiltin_Argument(RValue* args, int index);
