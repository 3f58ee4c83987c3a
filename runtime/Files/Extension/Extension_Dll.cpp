/*
 * Loads libraries from the program's folder, keeps one record per defined path and name, and calls
 * the procedures with script values. DLL_Define resolves and loads the library, finds the
 * procedure and returns the record's position in a shared table; DLL_Call takes that position,
 * converts the arguments and goes through Extension_CallShape. Freeing a library keeps its records
 * but clears their module, which is what DLL_Call tests before using a procedure.
 * DLL_CallStringFunction loads and calls without making a record.
 */
#include "Files/Extension/Extension_Dll.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Extension/Extension_CallShapes.h"
#include "Files/Extension/Extension_Library.h"
#include "Files/Extension/Extension_Runner.h"
#include "Files/Function/Function_DS.h"
#include "Files/Option/Option_Main.h"

namespace {

struct DllTable {
    // A record's position is the index given to callers, so single records are never erased.
    // Holding them by pointer keeps the addresses returned by DLL_GetFunction valid while the
    // vector grows.
    std::vector<std::unique_ptr<DLL_RFunction>> functions;
    // The diagnosis of the last path that failed, kept so that repeated failures of the same
    // library do not read its file again.
    std::string diagnosedPath;
    std::string diagnosis;
    int diagnoses = 0;
};

DllTable& Table()
{
    static DllTable table;
    return table;
}

using RegisterCallbacks = void (*)(
    void (*)(int, int), int (*)(int, ...), bool (*)(int, const char*, double), bool (*)(int, const char*, const char*));

// Searches from the newest record back. A null name matches any function of the path, which is how
// DLL_LoadModule finds a loaded module.
int LastRecordOf(const std::string& path, const char* name)
{
    const auto& functions = Table().functions;
    for (int i = static_cast<int>(functions.size()) - 1; i >= 0; --i) {
        const DLL_RFunction& record = *functions[static_cast<size_t>(i)];
        if (record.path == path && (name == nullptr || record.name == name))
            return i;
    }
    return -1;
}

// The library file itself, else the name cut at its first '.' as "lib<base>.so" or "<base>.so"; each
// only as a regular file right in the program's folder.
void* OpenLibrary(const std::string& resolved)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole text is the file
    // name. "/game/foo.dll" yields "foo.dll", "libfoo.so" and "foo.so", tried in that order.
    const size_t cut = resolved.rfind('/') + 1;
    const std::string folder = resolved.substr(0, cut);
    const std::string fileName = resolved.substr(cut);
    std::vector<std::string> names{fileName};
    if (fileName.find('.') != std::string::npos) {
        const std::string base = fileName.substr(0, fileName.find('.'));
        names.push_back("lib" + base + ".so");
        names.push_back(base + ".so");
    }
    for (const std::string& name : names) {
        if (!Library_ExistsInProgramFolder(name.c_str()))
            continue;
        // RTLD_NOW makes unresolved symbols fail here rather than in a later call, and RTLD_LOCAL
        // keeps the library's symbols from resolving those of others. A file that exists but does
        // not load lets the next name be tried.
        if (void* library = dlopen((folder + name).c_str(), RTLD_NOW | RTLD_LOCAL))
            return library;
    }
    return nullptr;
}

// A refused path is never opened: it gets no diagnosis, which would read the file.
void LogLoadFailure(const std::string& resolved, const char* functionName, int code, const char* message, bool refused)
{
    DllTable& table = Table();
    if (refused) {
        // Clearing both keeps an earlier library's diagnosis out of this message.
        table.diagnosedPath.clear();
        table.diagnosis.clear();
    } else if (resolved != table.diagnosedPath) {
        table.diagnosedPath = resolved;
        table.diagnosis = DLL_Diagnose(resolved.c_str());
        ++table.diagnoses;
    }
    OutputConsole->Output("LoadLibraryW(\"%s\") for function \"%s\" failed with error code %d (\"%s\")%s%s\n",
        resolved.c_str(), functionName != nullptr ? functionName : "", code,
        message != nullptr && message[0] != '\0' ? message : "?", table.diagnosis.empty() ? "" : ". ",
        table.diagnosis.c_str());
}

}  // namespace

// The resolved path is written even when loading fails, because callers key their records and
// messages on it.
void* DLL_LoadModule(const char* path, const char* functionName, bool useCache, std::string* resolved)
{
    const std::string inFolder = Library_PathInProgramFolder(path);
    *resolved = inFolder.empty() ? (path != nullptr ? path : "") : inFolder;
    if (useCache) {
        // Reusing the recorded handle avoids another dlopen, which would raise the library's
        // reference count beyond the single dlclose in DLL_Free. A record whose module was freed
        // does not count, and the library is opened again.
        const int last = LastRecordOf(*resolved, nullptr);
        if (last >= 0 && Table().functions[static_cast<size_t>(last)]->module != nullptr)
            return Table().functions[static_cast<size_t>(last)]->module;
    }
    if (inFolder.empty()) {
        // Only the program's folder is searched: anything else fails as a missing library would.
        LogLoadFailure(*resolved, functionName, EACCES, "only libraries in the program's folder are loaded", true);
        return nullptr;
    }
    // Discards any older error, so the dlerror below can only report this attempt. If no candidate
    // file exists there is no message, and the log shows "?".
    dlerror();
    void* library = OpenLibrary(inFolder);
    if (library != nullptr)
        return library;
    const char* message = dlerror();
    // A readable file that did not load is reported as a bad format, anything else as missing.
    LogLoadFailure(*resolved, functionName, access(resolved->c_str(), R_OK) == 0 ? ENOEXEC : ENOENT, message, false);
    return nullptr;
}

int DLL_Define(const char* path, const char* name, int /*callType*/, int argc, const int* kinds, bool textResult)
{
    if (name == nullptr)
        name = "";
    if (argc > EXTENSION_MOST_ARGUMENTS) {
        DebugConsole->Output(
            "ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n", name, argc);
        return -1;
    }
    // These limits match the shapes Extension_CallShape can call, so a bad signature is refused at
    // definition. Four parameters may include texts; with five, a single text is enough for -1.
    for (int i = 0; argc > EXTENSION_MOST_MIXED_ARGUMENTS && kinds != nullptr && i < argc; ++i) {
        if (kinds[i] == DLL_KIND_TEXT) {
            DebugConsole->Output(
                "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n", name);
            return -1;
        }
    }
    std::string resolved;
    void* library = DLL_LoadModule(path, name, true, &resolved);
    if (library == nullptr)
        return -1;
    DllTable& table = Table();
    // Defining the same path and name again keeps the index and skips the symbol search, but the
    // signature below is overwritten for everyone holding that index.
    int index = LastRecordOf(resolved, name);
    if (index < 0) {
        auto record = std::make_unique<DLL_RFunction>();
        record->procedure = DLL_FindProc(library, resolved.c_str(), name, &record->nameForm, argc, kinds);
        if (record->procedure == nullptr)
            return -1;
        record->path = resolved;
        record->module = library;
        record->name = name;
        table.functions.push_back(std::move(record));
        index = static_cast<int>(table.functions.size()) - 1;
    }
    DLL_RFunction& record = *table.functions[static_cast<size_t>(index)];
    // A negative count passes the checks above and is stored as 0.
    record.argumentCount = argc < 0 ? 0 : argc;
    // The entries past argc are reset to numbers, so nothing remains of a longer earlier
    // signature.
    for (int i = 0; i < EXTENSION_MOST_ARGUMENTS; ++i)
        record.argumentKinds[i] = kinds != nullptr && i < argc ? kinds[i] : DLL_KIND_NUMBER;
    record.resultKind = textResult ? DLL_KIND_TEXT : DLL_KIND_NUMBER;
    // Any name containing this text is called at once, on each definition, to hand the library the
    // functions for queuing events and filling maps.
    if (strstr(name, "RegisterCallbacks") != nullptr) {
        const auto registerCallbacks = reinterpret_cast<RegisterCallbacks>(record.procedure);
        registerCallbacks(Extension_QueueMapEvent, Extension_CreateMapWithPairs, DsMap_AddNumber, DsMap_AddString);
    }
    return index;
}

void DLL_Call(CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result)
{
    *result = 0.0;
    const DLL_RFunction* record = DLL_GetFunction(index);
    if (record == nullptr || record->module == nullptr)
        return;
    // This form takes the script values as they are, so the count check and the conversion below
    // do not apply to it.
    if (record->nameForm == NAME_FORM_BUILTIN) {
        using Builtin = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);
        reinterpret_cast<Builtin>(record->procedure)(*result, self, other, argc, args);
        return;
    }
    // The shape is chosen by argument count, so a different count would call the procedure with
    // the wrong signature; the result stays 0.
    if (argc != record->argumentCount)
        return;
    // Only the first argc entries are read, so only they are filled.
    ExtensionCallArguments arguments;
    uint32_t textMask = 0;
    for (int i = 0; i < argc; ++i) {
        const RValue& value = args[i];
        // Both entries get a default because the declared kind, not the value's, decides which is
        // read. A number given for a text parameter arrives as a null pointer, and a text given
        // for a number as 0.0.
        arguments.numbers[i] = 0.0;
        arguments.texts[i] = nullptr;
        switch (value.Kind()) {
        case VALUE_REAL:
            arguments.numbers[i] = value.val;
            break;
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            arguments.numbers[i] = WZGR(args, i);
            break;
        case VALUE_STRING:
            arguments.texts[i] = RValue::GetText(&value);
            break;
        default:
            break;
        }
        if (value.kind == VALUE_PTR)
            arguments.texts[i] = static_cast<const char*>(value.ptr);
        // For parameters declared text, number, text the mask is 1 + 4 = 5.
        if (record->argumentKinds[i] == DLL_KIND_TEXT)
            textMask |= 1u << i;
    }
    if (Options_State().extensionCallsOff)
        return;
    const bool textResult = record->resultKind == DLL_KIND_TEXT;
    ExtensionCallResult answer;
    if (!Extension_CallShape(record->procedure, argc, textMask, textResult, arguments, &answer))
        return;
    // A null answer becomes an empty string, so a text function that was called always yields a
    // string.
    if (textResult)
        RValue::SetString(result, answer.text != nullptr ? answer.text : "");
    else
        *result = answer.number;
}

void DLL_Free(const char* path)
{
    if (path == nullptr)
        return;
    // Records hold the resolved path: the name a script defined with resolves to it again.
    const std::string inFolder = Library_PathInProgramFolder(path);
    const std::string resolved = inFolder.empty() ? path : inFolder;
    bool released = false;
    // Records of one library share its handle, so it is closed once and cleared in each. Three
    // functions of one file mean one dlclose and three null modules, while their indexes stay
    // taken.
    for (auto& record : Table().functions) {
        if (record->path != resolved || record->module == nullptr)
            continue;
        if (!released)
            dlclose(record->module);
        released = true;
        record->module = nullptr;
    }
}

const DLL_RFunction* DLL_GetFunction(int index)
{
    const auto& functions = Table().functions;
    if (index < 0 || index >= static_cast<int>(functions.size()))
        return nullptr;
    return functions[static_cast<size_t>(index)].get();
}

int DLL_Count() { return static_cast<int>(Table().functions.size()); }

int DLL_CallStringFunction(const char* path, const char* name, const char* argument)
{
    std::string resolved;
    // Skipping the cache means dlopen runs even for a library that is already loaded; it then
    // returns the same handle with its reference count raised.
    void* library = DLL_LoadModule(path, name, false, &resolved);
    if (library == nullptr)
        return -1;
    int nameForm = 0;
    const int kinds[] = {DLL_KIND_TEXT};
    void* procedure = DLL_FindProc(library, resolved.c_str(), name, &nameForm, 1, kinds);
    if (procedure == nullptr)
        return -1;
    // Whatever the procedure returns is ignored: 0 only says that it was called, -1 that the
    // library or procedure was not found.
    reinterpret_cast<void (*)(const char*)>(procedure)(argument);
    return 0;
}

// Indexes handed out earlier lose their meaning here, including those in the extension binding
// tables, which have to be rebuilt before further calls. The diagnosis counter keeps running.
void DLL_FreeAll()
{
    DllTable& table = Table();
    table.functions.clear();
    table.diagnosedPath.clear();
    table.diagnosis.clear();
}

int DLL_DiagnosisCount() { return Table().diagnoses; }
