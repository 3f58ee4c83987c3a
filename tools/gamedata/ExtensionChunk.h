#pragma once
// "EXTN": u32 package count, one offset per package record (0: no package).
// Package: {owner text, name, third text, offset of the file list, offset of the option list}.
// File list: {count, offsets}; file: {name, finalisation function, initialisation function, kind,
// function count, one offset per function}. Function: {name, index, calling code, return type,
// external name, argument count, one argument type per argument}. Option list: {count, offsets};
// option: {name, value as base64 text, type}.

#include "Writer.h"

namespace gamedata {

enum class ExtensionValueType : int32_t { Text = 1, Number = 2 };
enum class ExtensionOptionType : int32_t { Bool = 0, Number = 1, Text = 2 };

struct ExtensionFunction {
    std::string name;
    std::optional<std::string> externalName;
    int32_t index = 0;  // scripts call it as function number 500000 + index
    int32_t callingCode = 12;
    ExtensionValueType returnType = ExtensionValueType::Number;
    std::vector<ExtensionValueType> argumentTypes;
};

struct ExtensionFile {
    std::string fileName;
    std::optional<std::string> initialisationFunction;
    std::optional<std::string> finalisationFunction;
    int32_t kind = 1;
    std::vector<ExtensionFunction> functions;
};

struct ExtensionOption {
    std::string name;
    std::string value;  // plain text; the chunk holds it as base64
    ExtensionOptionType type = ExtensionOptionType::Text;
};

struct ExtensionPackage {
    std::optional<std::string> owner;
    std::string name;
    std::optional<std::string> thirdText;
    std::vector<ExtensionFile> files;
    std::vector<ExtensionOption> options;
};

// A slot without a value is written as offset 0.
void AddExtensionChunk(GameDataWriter& writer, std::span<const std::optional<ExtensionPackage>> packages);

// Standard base64 with '=' padding.
std::string Base64Encode(std::string_view text);

}  // namespace gamedata
