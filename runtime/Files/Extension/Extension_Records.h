#pragma once
// Look-ups over the extension packages of the game data ("EXTN", GameDataExtensions.h): packages by
// name, extension functions by name, and the packages' options decoded by their type. Nothing here
// raises an error: a miss answers -1, null or undefined.

#include "Files/GameData/GameDataExtensions.h"
#include "Files/Value/Value.h"

// The first package, in chunk order, of exactly that name; -1 when none.
int Extension_FindPackage(const char* name);
// The package at the index, or null (outside the table, or a position without a package).
const ExtensionPackageRecord* Extension_Package(int package);
int Extension_PackageCount();

// The first function of that name over the package's files in order; null when none.
const ExtensionFunctionRecord* Extension_FindFunctionIn(const ExtensionPackageRecord& package, const char* name);
// Over the packages in order: the index of the first function of that name with an index of 0 or
// more; -1 when none.
int Extension_FindFunctionId(const char* name);

// The option count, or -1 for an index outside the table.
int Extension_GetOptionCount(int package);
// The option's name ("" for an option without one); null outside the package.
const char* Extension_GetOptionName(int package, int option);
// out becomes the decoded value of the first option of that name; undefined when there is none.
void Extension_GetOptionValue(int package, const char* option, RValue* out);

// An option's value from its base64 text: type 0 a bool (true only for exactly "True"), 1 a number
// (the longest prefix read as a single-precision number, widened), 2 a string; any other type
// leaves out undefined.
void Extension_DecodeOption(const char* base64, int type, RValue* out);
