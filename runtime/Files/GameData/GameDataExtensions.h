#pragma once
// The extension packages of the "EXTN" chunk, read by the pre-scan and kept for the run; the
// binding of native functions happens later, from these records. Texts point into the kept file
// (null when the chunk has none).
//
// Chunk body: package count, one offset per package record (0 = no package).
// Package: {owner text, name, third text, offset of the file list, offset of the option list}.
// File list and option list: {count, one offset per record (0 = defaults)}.
// File: {name, finalisation function, initialisation function, kind, function count, offsets}.
// Function: {name, index, calling code, return type, external name, argument count, types}.
// Option: {name, value as base64 text, type}.

#include <cstdint>
#include <vector>

constexpr int EXTENSION_MAX_ARGUMENT_TYPES = 16;

struct ExtensionFunctionRecord {
    const char* name = nullptr;
    const char* externalName = nullptr;
    int32_t callingCode = 0;
    int32_t index = 0;
    int32_t argumentCount = -1;
    int32_t argumentTypes[EXTENSION_MAX_ARGUMENT_TYPES] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t returnType = 2;  // 1 text, 2 number
};

struct ExtensionFileRecord {
    const char* fileName = nullptr;
    int32_t kind = 0;
    const char* initialisationFunction = nullptr;
    const char* finalisationFunction = nullptr;
    std::vector<ExtensionFunctionRecord> functions;
};

struct ExtensionOptionRecord {
    const char* name = nullptr;
    const char* value = nullptr;  // base64
    int32_t type = 0;             // 0 bool, 1 number, 2 text
};

struct ExtensionPackageRecord {
    bool present = false;  // false for a table position whose offset is 0
    const char* owner = nullptr;
    const char* name = nullptr;
    const char* thirdText = nullptr;
    std::vector<ExtensionFileRecord> files;
    std::vector<ExtensionOptionRecord> options;
};

// The packages of the game data in use, in chunk order.
const std::vector<ExtensionPackageRecord>& GameData_Extensions();
