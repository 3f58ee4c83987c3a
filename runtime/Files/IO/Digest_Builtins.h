#pragma once
// The MD5, SHA-1 and base64 built-ins over texts and files. Digest results are lower-case hex texts;
// a file found in neither the save area nor the bundle gives "".
//
// The "unicode" digests hash each code point of the text as 16-bit little-endian units: one unit
// below 0x10000, else its low 16 bits and then the code point shifted right by 16 (not a surrogate
// pair).

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define DIGEST_BUILTINS(X)                                                                                             \
    X("md5_string_utf8", 1, F_MD5_String_UTF8)                                                                         \
    X("md5_string_unicode", 1, F_MD5_String_Unicode)                                                                   \
    X("md5_file", 1, F_MD5_File)                                                                                       \
    X("sha1_string_utf8", 1, F_SHA1_String_UTF8)                                                                       \
    X("sha1_string_unicode", 1, F_SHA1_String_Unicode)                                                                 \
    X("sha1_file", 1, F_SHA1_File)                                                                                     \
    X("base64_encode", 1, F_Base64_Encode)                                                                             \
    X("base64_decode", 1, F_Base64_Decode)

DIGEST_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the built-ins above in the list's order; the platform family's registration calls it.
void Digest_InitFunctions();
