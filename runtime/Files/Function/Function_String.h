#pragma once
// The string built-ins: conversion to text, number formatting, placeholders, positions, editing,
// splitting, joining, trimming, case and iteration.
//
// Texts are NUL-terminated UTF-8; positions and counts are characters (code points, stepped by the
// lead-byte rule of Support_UTF8.h), 1-based, except the byte built-ins. Every text result is a new
// string value. Texts are read with WZGS, numbers with WZGI32 or WZGR.
//
// Each list gives the registered name, the registered argument count, the function and the
// registration flag, in registration order; the maths family registers them (`string` between the
// real and integer conversions, the rest after the maths built-ins).

#include <string>
#include <string_view>
#include <vector>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define STRING_CONVERSION_BUILTINS(X) X("string", -1, F_String_String, 0)

#define STRING_BUILTINS(X)                                                                                             \
    X("string_ext", 2, F_String_Ext, 0)                                                                                \
    X("string_format", 3, F_String_Format, 0)                                                                          \
    X("string_length", 1, F_String_Length, 0)                                                                          \
    X("string_byte_length", 1, F_String_ByteLength, 0)                                                                 \
    X("string_char_at", 2, F_String_CharAt, 0)                                                                         \
    X("string_ord_at", 2, F_String_OrdAt, 0)                                                                           \
    X("string_byte_at", 2, F_String_ByteAt, 0)                                                                         \
    X("string_set_byte_at", 3, F_String_SetByteAt, 0)                                                                  \
    X("ord", 1, F_String_Ord, 0)                                                                                       \
    X("chr", 1, F_String_Chr, 0)                                                                                       \
    X("ansi_char", 1, F_String_AnsiChar, 0)                                                                            \
    X("string_copy", 3, F_String_Copy, 0)                                                                              \
    X("string_delete", 3, F_String_Delete, 0)                                                                          \
    X("string_insert", 3, F_String_Insert, 0)                                                                          \
    X("string_pos", 2, F_String_Pos, 0)                                                                                \
    X("string_pos_ext", 3, F_String_PosExt, 0)                                                                         \
    X("string_last_pos", 2, F_String_LastPos, 0)                                                                       \
    X("string_last_pos_ext", 3, F_String_LastPosExt, 0)                                                                \
    X("string_count", 2, F_String_Count, 0)                                                                            \
    X("string_replace", 3, F_String_Replace, 0)                                                                        \
    X("string_replace_all", 3, F_String_ReplaceAll, 0)                                                                 \
    X("string_repeat", 2, F_String_Repeat, 0)                                                                          \
    X("string_concat", -1, F_String_Concat, 0)                                                                         \
    X("string_concat_ext", -1, F_String_ConcatExt, 0)                                                                  \
    X("string_digits", 1, F_String_Digits, 0)                                                                          \
    X("string_letters", 1, F_String_Letters, 0)                                                                        \
    X("string_lettersdigits", 1, F_String_LettersDigits, 0)                                                            \
    X("string_starts_with", 2, F_String_StartsWith, 0)                                                                 \
    X("string_ends_with", 2, F_String_EndsWith, 0)                                                                     \
    X("string_hash_to_newline", 1, F_String_HashToNewline, 0)                                                          \
    X("string_split", -1, F_String_Split, 0)                                                                           \
    X("string_split_ext", -1, F_String_SplitExt, 0)                                                                    \
    X("string_join", -1, F_String_Join, 0)                                                                             \
    X("string_join_ext", -1, F_String_JoinExt, 0)                                                                      \
    X("string_trim", 1, F_String_Trim, 0)                                                                              \
    X("string_trim_start", 1, F_String_TrimStart, 0)                                                                   \
    X("string_trim_end", 1, F_String_TrimEnd, 0)                                                                       \
    X("string_upper", 1, F_String_Upper, 0)                                                                            \
    X("string_lower", 1, F_String_Lower, 0)                                                                            \
    X("string_foreach", -1, F_String_Foreach, 0)

STRING_CONVERSION_BUILTINS(FUNCTION_DECLARE_BUILTIN)
STRING_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// ---- Routines shared with other families ----
// The format with "{0}", "{1}", ... replaced by the value texts, tried in index order at each
// position; braces that form no placeholder of a given index stay. No values: a copy of the format.
std::string String_FormatPlaceholders(const char* format, const std::vector<std::string_view>& values);
// The text with the first (or every, left to right, without overlaps) occurrence of search replaced;
// an empty search leaves the text unchanged.
std::string String_Replace(const char* text, const char* search, const char* replacement, bool all);
// The byte offset of the first character not removed by repeated leading matches of the array's
// strings (tried in array order, restarting after each match; empty strings never match), or -1 when
// an element is not a string.
int String_TrimStartSet(const char* text, RefDynamicArrayOfRValue* strings);
// The byte length of the text that remains after removing trailing matches the same way, or -1 when
// an element is not a string.
int String_TrimEndSet(const char* text, RefDynamicArrayOfRValue* strings);

// The format in args[0] filled from the texts of the array in args[1]; false after reporting
// "<name> :: argument 0 is not a string" or "<name> :: argument 1 is not an array".
bool String_FormatFromArray(RValue* args, const char* builtinName, std::string* out);

// The result becomes a new string holding the text.
void String_SetResult(RValue& result, std::string_view text);
