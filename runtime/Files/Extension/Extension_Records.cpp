/*
 * Answers look-ups over the extension table that GameData_Extensions returns, without changing it.
 * A package index is a position in that table, and a position may hold no package, so the
 * index-based functions go through Extension_Package, which checks both the range and the
 * presence. Option values are stored as base64 text and are decoded anew at each request.
 */
#include "Files/Extension/Extension_Records.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <locale.h>

#include "Files/Support/Support_Base64.h"

namespace {

constexpr int OPTION_BOOL = 0;
constexpr int OPTION_NUMBER = 1;
constexpr int OPTION_TEXT = 2;

// A null on either side never matches, not even another null, so a record without a name cannot be
// found.
bool SameText(const char* stored, const char* wanted)
{
    return stored != nullptr && wanted != nullptr && strcmp(stored, wanted) == 0;
}

// Numbers are read the same whatever the user's locale.
float ReadFloatPrefix(const char* text)
{
    // Created at the first call and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtof_l(text, nullptr, c);
}

// The owned content is released while kind still describes it; the fields are overwritten
// afterwards.
void MakeUndefined(RValue* out)
{
    out->FreeOwned();
    out->v64 = 0;
    out->flags = 0;
    out->kind = VALUE_UNDEFINED;
}

}  // namespace

int Extension_PackageCount() { return static_cast<int>(GameData_Extensions().size()); }

const ExtensionPackageRecord* Extension_Package(int package)
{
    const auto& packages = GameData_Extensions();
    if (package < 0 || package >= static_cast<int>(packages.size()) || !packages[static_cast<size_t>(package)].present)
        return nullptr;
    return &packages[static_cast<size_t>(package)];
}

int Extension_FindPackage(const char* name)
{
    const auto& packages = GameData_Extensions();
    for (size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].present && SameText(packages[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

const ExtensionFunctionRecord* Extension_FindFunctionIn(const ExtensionPackageRecord& package, const char* name)
{
    for (const ExtensionFileRecord& file : package.files) {
        for (const ExtensionFunctionRecord& function : file.functions) {
            if (SameText(function.name, name))
                return &function;
        }
    }
    return nullptr;
}

// Takes the first match of each package. If its index is negative, the search moves on to the next
// package.
int Extension_FindFunctionId(const char* name)
{
    for (const ExtensionPackageRecord& package : GameData_Extensions()) {
        if (!package.present)
            continue;
        const ExtensionFunctionRecord* function = Extension_FindFunctionIn(package, name);
        if (function != nullptr && function->index >= 0)
            return function->index;
    }
    return -1;
}

int Extension_GetOptionCount(int package)
{
    const ExtensionPackageRecord* record = Extension_Package(package);
    // A package without options gives 0, which differs from the -1 for no package.
    return record != nullptr ? static_cast<int>(record->options.size()) : -1;
}

const char* Extension_GetOptionName(int package, int option)
{
    const ExtensionPackageRecord* record = Extension_Package(package);
    if (record == nullptr || option < 0 || option >= static_cast<int>(record->options.size()))
        return nullptr;
    const char* name = record->options[static_cast<size_t>(option)].name;
    return name != nullptr ? name : "";
}

void Extension_GetOptionValue(int package, const char* option, RValue* out)
{
    // Set before any look-up, so that both a missing package and a missing option leave out
    // undefined.
    MakeUndefined(out);
    const ExtensionPackageRecord* record = Extension_Package(package);
    if (record == nullptr)
        return;
    for (const ExtensionOptionRecord& entry : record->options) {
        if (SameText(entry.name, option)) {
            Extension_DecodeOption(entry.value, entry.type, out);
            return;
        }
    }
}

void Extension_DecodeOption(const char* base64, int type, RValue* out)
{
    MakeUndefined(out);
    const char* text = base64 != nullptr ? base64 : "";
    // Room for the decoded bytes and a NUL, whatever the text holds.
    std::vector<char> decoded(3 * strlen(text) / 4 + 4, '\0');
    // The buffer starts zero-filled, so the decoded text ends in a NUL for the string functions
    // below. A text of 8 characters decodes to at most 6 bytes and gets 3 * 8 / 4 + 4 = 10.
    Base64_DecodeToBuffer(text, decoded.size(), decoded.data(), true);
    switch (type) {
    case OPTION_BOOL:
        *out = strcmp(decoded.data(), "True") == 0;
        break;
    case OPTION_NUMBER:
        // A number option is single precision: one tenth reads as the float nearest to it.
        *out = static_cast<double>(ReadFloatPrefix(decoded.data()));
        break;
    case OPTION_TEXT:
        RValue::SetString(out, decoded.data());
        break;
    // out is still undefined from the first line of the function.
    default:
        break;
    }
}
