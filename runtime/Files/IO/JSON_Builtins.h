#pragma once
// The JSON built-ins over map containers (json_encode, json_decode) and over plain values
// (json_stringify, json_parse), with the CSV and zip built-ins that share their family list.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define JSON_BUILTINS(X)                                                                                               \
    X("json_encode", -1, F_JsonEncode)                                                                                 \
    X("json_decode", 1, F_JsonDecode)                                                                                  \
    X("json_stringify", -1, F_JsonStringify)                                                                           \
    X("json_parse", 1, F_JsonParse)                                                                                    \
    X("load_csv", 1, F_LoadCsv)                                                                                        \
    X("zip_unzip", 2, F_ZipUnzip)

JSON_BUILTINS(FUNCTION_DECLARE_BUILTIN)
