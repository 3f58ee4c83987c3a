/*
 * Walks the extension packages of the game data, defines each native function through DLL_Define
 * and remembers which DLL index belongs to which extension function index. Extension_BindFunctions
 * must run first; it sizes and refills the shared tables, which the call and lookup functions then
 * only read. A call goes from the script's function number to the extension index, then to the DLL
 * index and on to DLL_Call. Extension_PreGraphicsInit stands apart from the tables and calls one
 * library procedure directly by name.
 */
#include "Files/Extension/Extension_Bind.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Extension/Extension_Library.h"
#include "Files/Extension/Extension_Records.h"
#include "Files/Extension/Extension_Runner.h"

namespace {

constexpr const char* ENGINE_MAKER = "WezoGames";
constexpr int CALLING_CODE_PLAIN = 12;
constexpr int BINDING_NATIVE = 0;
constexpr int TYPE_TEXT = 1;

// Two parallel arrays indexed by extension function index and sized together. A kind of -1 marks
// an index with no native binding, such as a script function.
struct BindingTables {
    std::vector<int> dllIndex;
    std::vector<int> kind;
};

BindingTables& Tables()
{
    static BindingTables tables;
    return tables;
}

// A package with a null owner counts as bound; strcmp is reached only with a non-null owner.
bool IsBound(const ExtensionPackageRecord& package)
{
    return package.present && !(package.owner != nullptr && strcmp(package.owner, ENGINE_MAKER) == 0);
}

// A file whose extension starts "krl" holds scripts, which need no binding.
bool IsScriptFile(const char* fileName)
{
    if (fileName == nullptr)
        return false;
    // The last dot decides and only three letters are compared, case-sensitively, so "tools.krl"
    // and "a.b.krlx" both count as scripts. A name without a dot is native.
    const char* dot = strrchr(fileName, '.');
    return dot != nullptr && strncmp(dot + 1, "krl", 3) == 0;
}

void BindFunction(const char* fileName, const ExtensionFunctionRecord& function)
{
    int kinds[EXTENSION_MAX_ARGUMENT_TYPES];
    for (int i = 0; i < EXTENSION_MAX_ARGUMENT_TYPES; ++i)
        kinds[i] = function.argumentTypes[i] == TYPE_TEXT ? DLL_KIND_TEXT : DLL_KIND_NUMBER;
    const int index = DLL_Define(fileName, function.externalName, function.callingCode == CALLING_CODE_PLAIN ? 0 : 1,
        function.argumentCount, kinds, function.returnType == TYPE_TEXT);
    BindingTables& tables = Tables();
    // The tables were sized before binding, so an index outside them is dropped here, though the
    // function already has its DLL record.
    if (function.index < 0 || function.index >= static_cast<int>(tables.kind.size()))
        return;
    // The DLL index may be -1 after a failed define. The kind is still set to native, so a call
    // counts as handled and DLL_Call leaves 0 as its result.
    tables.dllIndex[static_cast<size_t>(function.index)] = index;
    tables.kind[static_cast<size_t>(function.index)] = BINDING_NATIVE;
}

void InitialiseLibrary(const char* fileName)
{
    const int index = DLL_Define(fileName, EXTENSION_INITIALISE_SYMBOL, 0, 0, nullptr, false);
    const DLL_RFunction* record = DLL_GetFunction(index);
    if (record == nullptr || record->module == nullptr)
        return;
    // The interface lives on this stack frame, so the library may use the pointer only during the
    // call and must copy what it wants to keep.
    WZRunnerInterface runner;
    Extension_FillRunnerInterface(&runner);
    using Initialise = void (*)(const WZRunnerInterface*, size_t);
    reinterpret_cast<Initialise>(record->procedure)(&runner, sizeof runner);
}

}  // namespace

void Extension_BindFunctions()
{
    // Indexes run from 0 across every package, so none reaches the count of functions; a damaged
    // index past it stays unbound instead of sizing the tables.
    int64_t count = 0;
    for (const ExtensionPackageRecord& package : GameData_Extensions())
        for (const ExtensionFileRecord& file : package.files)
            count += static_cast<int64_t>(file.functions.size());
    // Starting at -1 gives empty tables when nothing is bound, and negative indexes never raise
    // it. With three functions indexed 0, 1 and 70000, the count is 3, highest becomes 1 and the
    // tables get two entries.
    int highest = -1;
    for (const ExtensionPackageRecord& package : GameData_Extensions()) {
        for (const ExtensionFileRecord& file : package.files) {
            for (const ExtensionFunctionRecord& function : file.functions)
                if (IsBound(package) && function.index < count)
                    highest = std::max(highest, function.index);
        }
    }
    BindingTables& tables = Tables();
    tables.dllIndex.assign(static_cast<size_t>(highest + 1), -1);
    tables.kind.assign(static_cast<size_t>(highest + 1), -1);
    for (const ExtensionPackageRecord& package : GameData_Extensions()) {
        if (!IsBound(package))
            continue;
        for (const ExtensionFileRecord& file : package.files) {
            if (IsScriptFile(file.fileName))
                continue;
            for (const ExtensionFunctionRecord& function : file.functions)
                BindFunction(file.fileName, function);
            // Runs after the file's functions are defined, once per native file, so the library's
            // initialise function sees its callbacks already registered if one of those functions
            // did so.
            InitialiseLibrary(file.fileName);
        }
    }
}

bool Extension_CallByIndex(CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result)
{
    const BindingTables& tables = Tables();
    if (index < 0 || index >= static_cast<int>(tables.kind.size()))
        return false;
    if (tables.kind[static_cast<size_t>(index)] != BINDING_NATIVE)
        return false;
    DLL_Call(self, other, tables.dllIndex[static_cast<size_t>(index)], argc, args, result);
    return true;
}

bool Extension_CallById(CInstance* self, CInstance* other, int id, int argc, RValue* args, RValue* result)
{
    // Number 500003 becomes index 3; a number below the base becomes negative and is rejected by
    // the range check.
    return Extension_CallByIndex(self, other, id - FUNCTION_INDEX_EXTENSION_BASE, argc, args, result);
}

int Extension_BoundDllIndex(int index)
{
    const BindingTables& tables = Tables();
    return index >= 0 && index < static_cast<int>(tables.dllIndex.size()) ? tables.dllIndex[static_cast<size_t>(index)]
                                                                          : -1;
}

int Extension_BindingKind(int index)
{
    const BindingTables& tables = Tables();
    return index >= 0 && index < static_cast<int>(tables.kind.size()) ? tables.kind[static_cast<size_t>(index)] : -1;
}

void Extension_ResetBindings() { Tables() = BindingTables{}; }

bool Extension_PreGraphicsInit(const char* fileList, const char* functionName, const char* argument)
{
    const std::string_view list = fileList != nullptr ? fileList : "";
    size_t start = 0;
    // The `<=` lets the last name be read when find returns npos. For "a.so|b.so" (size 9) the
    // ends are 4 and 9, then start becomes 10 and the loop stops. Empty names between bars are
    // skipped.
    while (start <= list.size()) {
        const size_t end = std::min(list.find('|', start), list.size());
        const std::string name(list.substr(start, end - start));
        start = end + 1;
        if (!name.empty() && Library_ExistsInProgramFolder(name.c_str()))
            return DLL_CallStringFunction(name.c_str(), functionName, argument) == 0;
    }
    DebugConsole->Output("Failed to initialized extension, tried files: %s.\n", fileList != nullptr ? fileList : "");
    return false;
}
