/*
 * Fills the table of function addresses through which a native extension library calls back into
 * the runtime. Most of the code is thin adapters that turn member functions, globals and calls
 * with a different argument order into plain functions of a fixed signature, and
 * Extension_FillRunnerInterface places them by number. A library sees only these addresses, so the
 * position and the signature of an entry belong together. Adapters that touch a buffer by its id
 * hold the buffer mutex while they do; the ones for files and paths work on the state of the
 * sandbox.
 */
#include "Files/Extension/Extension_Runner.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/Extension/Extension_Records.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_DS.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Dialog.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/Http_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Script/Script.h"
#include "Files/Services/AssetServices.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableNames.h"
#include "Host/Mutex.h"
#include "Host/Timing.h"

namespace {

// The limit for debug and error texts: 1023 characters and the NUL, with the rest cut off.
constexpr int DEBUG_OUTPUT_LIMIT = 1024;
// Three seconds; a longer request is shortened to this.
constexpr int64_t LONGEST_SLEEP = 3000000;  // microseconds
constexpr uint32_t HEADER_EXTENSION_FLAG = 0x10000;
// Given to every member that the StructAdd functions below create.
constexpr uint32_t STRUCT_MEMBER_FLAGS = 7;

// A word that stays 0 for libraries that read it; the runtime never touches it.
int32_t s_reservedWord = 0;

// ---- Logging and errors ----

void DebugOutput(const char* format, ...)
{
    char text[DEBUG_OUTPUT_LIMIT];
    va_list list;
    va_start(list, format);
    vsnprintf(text, sizeof text, format, list);
    va_end(list);
    // The finished text goes through "%s", so a percent sign in it is not read as a format again.
    DebugConsole->Output("%s", text);
}

// Has no length limit, unlike DebugOutput: one pass measures the text and a second one writes it.
void Output(const char* format, ...)
{
    va_list list;
    va_start(list, format);
    va_list again;
    // The measuring pass uses up the list, so the writing pass needs a copy taken before it.
    va_copy(again, list);
    const int length = vsnprintf(nullptr, 0, format, list);
    va_end(list);
    // A text of 5 characters gets 6 bytes. If measuring fails with a negative length, one zero
    // byte remains and an empty text is printed.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    OutputConsole->Output("%s", text.data());
}

// Formats on the stack with the same limit as DebugOutput and passes the text on through "%s" for
// the same reason.
void RaiseError(const char* format, ...)
{
    char text[DEBUG_OUTPUT_LIMIT];
    va_list list;
    va_start(list, format);
    vsnprintf(text, sizeof text, format, list);
    va_end(list);
    Error_Raise("%s", text);
}

void ShowMessage(const char* text) { Dialog_Backend().Run({platform::DialogKind::Message, "", text ? text : "", ""}); }

// ---- Memory ----

void* Allocate(int size) { return Mem_Alloc(static_cast<size_t>(size > 0 ? size : 0)); }
// As in Allocate, a negative size becomes 0; cast directly, -1 would turn into the largest size_t.
void* Reallocate(void* block, int size) { return Mem_Realloc(block, static_cast<size_t>(size > 0 ? size : 0)); }

// ---- Values ----

bool ValueToBool(RValue* value) { return value->ToBool(); }
// A member function has no plain address that a table of pointers could hold, so each of these
// wraps one call. They use the value unchecked, so it must not be null.
double ValueToReal(RValue* value) { return value->ToReal(); }
int64_t ValueToPointer(RValue* value) { return value->ToPtr(); }
int64_t ValueToInt64(RValue* value) { return value->ToInt64(); }
int32_t ValueToInt32(RValue* value) { return value->ToInt32(); }
uint32_t ValueHash(RValue* value) { return value->Hash(); }
void ValueCopy(RValue* destination, const RValue* source) { *destination = *source; }
uint32_t ValueKind(RValue* value) { return value->Kind(); }
// Leaves an undefined value behind, not one that still points at released content, so the caller
// may go on using the variable. The result is always 0.
int ValueFree(RValue* value)
{
    value->FreeOwned();
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNDEFINED;
    return 0;
}
void ValueSetString(RValue* value, const char* text) { RValue::SetString(value, text); }
// out becomes a new array holding the numbers in order; a count of 0 or less leaves it empty.
void CreateRealArray(RValue* out, int count, const double* numbers)
{
    Array_CreateResult(*out);
    for (int i = 0; i < count; ++i)
        Array_Append(*out, RValue(numbers[i]));
}
void* ArgumentPointer(RValue* args, int index) { return Arg_GetPtr(args, index); }
const char* ValueKindName(RValue* value) { return RValue::KindName(value); }
// -1 stands for a value that is not an array, which differs from the 0 of an empty one.
int ArrayLength(RValue* value)
{
    return value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr ? Array_Length(value->pRefArray) : -1;
}

// ---- Scripts and HTTP ----

bool FindFunction(const char* name, int* index) { return Function_Find(name, index); }

// The unnamed int is accepted and ignored. It has to stay in the signature, because libraries pass
// their arguments by position.
HTTP_REQ_CONTEXT_FULL* HttpGet(const char* url, int, AsyncCompletion completion, AsyncCleanup cleanup, void* user)
{
    return LoadSave_HttpGet(url, completion, cleanup, user);
}

// Splits a header block at each CR or LF and drops empty lines. "A: 1\r\nB: 2" gives "A: 1" and
// "B: 2": the CR ends the first line, and the LF then finds nothing collected. Null gives no
// lines.
std::vector<std::string> HeaderLines(const char* text)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char* at = text != nullptr ? text : ""; *at != '\0'; ++at) {
        if (*at != '\r' && *at != '\n') {
            line += *at;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    }
    // The last line may come without a line break.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The body length arrives last here but follows the body in LoadSave_HttpRequest, so the arguments
// are reordered and not just passed on.
HTTP_REQ_CONTEXT_FULL* HttpRequest(const char* url, const char* method, const char* headers, const void* body,
    AsyncCompletion completion, AsyncCleanup cleanup, void* user, int bodyLength)
{
    return LoadSave_HttpRequest(url, method, HeaderLines(headers), body, bodyLength, false, completion, cleanup, user);
}

// Sprites made from downloaded data belong to the sprite table, a higher layer.
void* PrepareSpriteLoad(int* sprite, int xorigin, int yorigin, int frames, int flags)
{
    // Goes through the service table, so this layer does not depend on the sprite code; the three
    // sprite entries must be set before a library uses them.
    return g_AssetServices.spriteLoadPrepare(sprite, xorigin, yorigin, frames, flags);
}
int CompleteSpriteLoad(HTTP_REQ_CONTEXT* request, void* record, int* map)
{
    return g_AssetServices.spriteLoadComplete(request, record, map);
}
void CleanupSpriteLoad(HTTP_REQ_CONTEXT* request, void* record) { g_AssetServices.spriteLoadCleanup(request, record); }

// ---- Time and locks ----

void Sleep(int64_t microseconds, bool pump)
{
    // Only the upper end is limited: 5000000 becomes 3000000, while smaller values pass unchanged.
    Timing_Sleep(microseconds < LONGEST_SLEEP ? microseconds : LONGEST_SLEEP, pump);
}
// The name is ignored. The library owns the mutex and has to give it back through DestroyLock,
// which matches the new here.
Mutex* CreateLock(const char*) { return new Mutex(); }
void DestroyLock(Mutex* lock) { delete lock; }
// Entering and leaving use the pointer unchecked, so it must come from CreateLock and not be
// destroyed yet.
bool EnterLock(Mutex* lock) { return lock->Lock(); }
void LeaveLock(Mutex* lock) { lock->Unlock(); }

// ---- Buffers ----

bool BufferCopyOut(int buffer, void** data, int* size)
{
    // Held over the look-up and the copy, so that another thread taking the same mutex cannot
    // change the buffer in between.
    ScopedLock guard(*g_pBufferMutex);
    IBuffer* found = Buffer_Get(buffer);
    if (found == nullptr)
        return false;
    *data = nullptr;
    *size = 0;
    if (found->usedSize > 0) {
        *data = Mem_Alloc(static_cast<size_t>(found->usedSize));
        memcpy(*data, found->data, static_cast<size_t>(found->usedSize));
        *size = found->usedSize;
    }
    return true;
}

// Returns -1 for an unknown buffer id, otherwise the result of IBuffer_CopyMemory. The mutex
// covers both the look-up and the copy.
int BufferCopyIn(int buffer, int destinationOffset, const void* source, int size, bool grow, bool wrap)
{
    ScopedLock guard(*g_pBufferMutex);
    IBuffer* found = Buffer_Get(buffer);
    if (found == nullptr)
        return -1;
    return IBuffer_CopyMemory(
        found, static_cast<const uint8_t*>(source), size, 0, size, destinationOffset, grow, wrap, false);
}

// This and BufferData take the pointer that Buffer_Get, entry 85, returns, not an id. They neither
// lock nor check it for null.
int BufferPosition(IBuffer* buffer) { return buffer->position; }
uint8_t* BufferData(IBuffer* buffer) { return buffer->data; }

// ---- Files of the sandbox ----

bool BundlePath(char* out, int size, const char* name)
{
    // An empty name is accepted here, while SavePath refuses it. Both leave out untouched when
    // they return false.
    if (name == nullptr)
        return false;
    LoadSave_BundlePath(out, size, name);
    return true;
}

bool SavePath(char* out, int size, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    LoadSave_SavePath(out, size, name);
    return true;
}

bool Base64Encode(const void* data, size_t length, char* out, size_t outSize)
{
    // Every 3 bytes or part of them become 4 characters, and one more group of 4 is kept free for
    // the NUL. 5 bytes need 2 groups: an outSize of 12 gives 12 / 4 - 1 = 2 and passes, while 11
    // gives 1 and fails. The test for less than 4 comes first, because 0 - 1 would wrap to a huge
    // unsigned number.
    if (outSize < 4 || outSize / 4 - 1 < (length + 2) / 3)
        return false;
    Base64_EncodeToBuffer(data, static_cast<int>(length), out, outSize);
    return true;
}

// Adds the path only when the list does not cover it yet, so repeated grants do not make the list
// grow. True means that the path is allowed now, whether it was added or already there; only a
// null path gives false.
bool Grant(AllowedPath** list, const char* path, bool folder)
{
    if (path == nullptr)
        return false;
    // A folder is compared with the folder entries alone, a file with the list as a whole.
    const bool allowed = folder ? AllowedPaths_HasFolderFor(*list, path) : AllowedPaths_Contains(*list, path);
    if (!allowed)
        AllowedPaths_Add(list, path, folder);
    return true;
}
bool AllowReadFolder(const char* folder) { return Grant(&Sandbox_State().readList, folder, true); }
bool AllowReadFile(const char* file) { return Grant(&Sandbox_State().readList, file, false); }
bool AllowWriteFolder(const char* folder) { return Grant(&Sandbox_State().writeList, folder, true); }
bool AllowWriteFile(const char* file) { return Grant(&Sandbox_State().writeList, file, false); }
bool ReadFolderCovers(const char* path) { return AllowedPaths_HasFolderFor(Sandbox_State().readList, path); }
bool WriteListAllows(const char* path) { return AllowedPaths_Contains(Sandbox_State().writeList, path); }
// Adds the entry without first looking for one that covers it, unlike the Allow functions.
void AddReadEntry(const char* path, bool folder) { AllowedPaths_Add(&Sandbox_State().readList, path, folder); }
// Points into the sandbox's own string, so it is valid only until the save folder is changed.
const char* SaveFolder() { return Sandbox_State().saveFolder.c_str(); }

// ---- Maps, lists and structs ----

void MapAddValue(int map, const char* key, const RValue* value)
{
    // A null key or an unknown map is ignored without an error.
    if (key == nullptr || DsMap_Get(map) == nullptr)
        return;
    RValue keyValue;
    RValue::SetString(&keyValue, key);
    DsMap_AddValue(map, &keyValue, value);
}

void CreateStruct(RValue* out) { Struct_Create(out); }
// The value must already hold a struct, such as one from CreateStruct: pObj is used unchecked here
// and in the other StructAdd functions.
void StructAddBool(RValue* value, const char* name, bool flag)
{
    value->pObj->AddBool(name, flag, STRUCT_MEMBER_FLAGS);
}
void StructAddReal(RValue* value, const char* name, double number)
{
    value->pObj->AddReal(name, number, STRUCT_MEMBER_FLAGS);
}
// The int is stored as a real, which holds every 32-bit integer exactly. The table lists this
// function twice, as entries 78 and 89.
void StructAddInt(RValue* value, const char* name, int number)
{
    value->pObj->AddReal(name, number, STRUCT_MEMBER_FLAGS);
}
void StructAddValue(RValue* value, const char* name, const RValue* member)
{
    value->pObj->AddValue(name, member, STRUCT_MEMBER_FLAGS);
}
void StructAddString(RValue* value, const char* name, const char* text)
{
    value->pObj->AddString(name, text, STRUCT_MEMBER_FLAGS);
}
// Stored as a 64-bit integer, because a real loses exactness above 2 to the power of 53.
void StructAddInt64(RValue* value, const char* name, int64_t number)
{
    value->pObj->AddInt64(name, number, STRUCT_MEMBER_FLAGS);
}
RValue* StructFindMember(RValue* value, const char* name) { return value->pObj->FindMember(name); }

// count is the room in names on entry and the number of names stored on return; the result is the
// number of members in the struct. With room for 2 and 5 members, two names are stored, count
// becomes 2 and the result is 5, so a caller can see that it needs more room. With a null count
// the room is 0 and names is not touched.
int StructMemberNames(RValue* value, const char** names, int* count)
{
    const int room = count != nullptr ? *count : 0;
    // A struct may have no variable map yet; it then counts as one without members.
    const VariableMap* variables = value->pObj != nullptr ? value->pObj->variables : nullptr;
    int stored = 0;
    if (variables != nullptr) {
        for (const VariableMap::Entry entry : *variables) {
            if (stored < room)
                names[stored++] = Variable_GetName(entry.key);
        }
    }
    if (count != nullptr)
        *count = stored;
    return variables != nullptr ? variables->Used() : 0;
}

// Returns the argument itself, not a copy, or null after raising the error. The index starts at 0
// while the message counts from 1, so index 0 is reported as argument 1. The index is not compared
// with the number of arguments.
RValue* StructArgument(RValue* args, int index)
{
    RValue* value = &args[index];
    if (value->Kind() == VALUE_OBJECT)
        return value;
    Error_Raise("%s argument %d incorrect type (%s) expecting a struct (object)", g_CurrentBuiltinName, index + 1,
        RValue::KindName(value));
    return nullptr;
}

// ---- Extension options ----

void OptionValueByName(RValue* result, const char* package, const char* option)
{
    // An unknown package gives -1, for which the look-up leaves the result undefined.
    Extension_GetOptionValue(Extension_FindPackage(package), option, result);
}

const char* OptionTextByName(const char* package, const char* option)
{
    // Static so that the returned text outlives the call. The next call overwrites the value, so a
    // caller that needs the text for longer has to copy it.
    static RValue s_value;
    OptionValueByName(&s_value, package, option);
    return WZGS(&s_value, 0);
}

double OptionNumberByName(const char* package, const char* option)
{
    RValue value;
    OptionValueByName(&value, package, option);
    // A missing option reads as 0. val is read without conversion, so the option has to be a bool
    // or a number.
    return value.Kind() == VALUE_UNDEFINED ? 0.0 : value.val;
}

bool HeaderExtensionFlag() { return (GameData_State().windowFlags & HEADER_EXTENSION_FLAG) != 0; }

// Turns a function address into the table's pointer type, which POSIX platforms allow. The
// signature is lost here, so a library has to cast the entry back to exactly the type of the
// function.
template <class Function>
const void* Entry(Function function)
{
    return reinterpret_cast<const void*>(function);
}

}  // namespace

void Extension_QueueMapEvent(int map, int event) { Async_QueueMapEvent(map, event); }

// Takes count groups of three arguments: key, number, text. A count of 2 reads six arguments after
// it; 0 or less reads none.
int Extension_CreateMapWithPairs(int count, ...)
{
    std::vector<DsMapPair> pairs(static_cast<size_t>(count > 0 ? count : 0));
    va_list list;
    va_start(list, count);
    for (DsMapPair& pair : pairs) {
        pair.key = va_arg(list, const char*);
        // The number must be passed as a double: a plain 1 arrives as an int, and reading it as a
        // double is undefined. The three reads must stay in this order.
        pair.number = va_arg(list, double);
        pair.text = va_arg(list, const char*);
    }
    va_end(list);
    return DsMap_CreateWithPairs(static_cast<int>(pairs.size()), pairs.data());
}

void Extension_FillRunnerInterface(WZRunnerInterface* out)
{
    // A library finds an entry by its position alone, so moving, removing or inserting one would
    // make it call the wrong function. A replacement has to keep the signature as well. Entries 54
    // and 55 are addresses of data, not functions, and 31 is null. Too many entries for
    // RUNNER_ENTRY_COUNT do not compile, but too few go unnoticed and leave null at the end.
    const void* const entries[RUNNER_ENTRY_COUNT] = {
        Entry(DebugOutput),                    // 0
        Entry(Output),                         // 1
        Entry(ShowMessage),                    // 2
        Entry(RaiseError),                     // 3
        Entry(Allocate),                       // 4
        Entry(Reallocate),                     // 5
        Entry(Mem_Free),                       // 6
        Entry(String_Duplicate),               // 7
        Entry(WZGB),                           // 8
        Entry(WZGF),                           // 9
        Entry(WZGR),                           // 10
        Entry(WZGI32),                         // 11
        Entry(WZGU32),                         // 12
        Entry(Arg_GetInt64),                   // 13
        Entry(ArgumentPointer),                // 14
        Entry(Arg_GetPtrOrNumber),             // 15
        Entry(WZGS),                           // 16
        Entry(ValueToBool),                    // 17
        Entry(ValueToReal),                    // 18
        Entry(ValueToPointer),                 // 19
        Entry(ValueToInt64),                   // 20
        Entry(ValueToInt32),                   // 21
        Entry(ValueHash),                      // 22
        Entry(Array_SetValue),                 // 23
        Entry(Array_GetValue),                 // 24
        Entry(ValueCopy),                      // 25
        Entry(ValueKind),                      // 26
        Entry(ValueFree),                      // 27
        Entry(ValueSetString),                 // 28
        Entry(CreateRealArray),                // 29
        Entry(Script_FindIndex),               // 30
        nullptr,                               // 31
        Entry(FindFunction),                   // 32
        Entry(HttpGet),                        // 33
        Entry(LoadSave_HttpPost),              // 34
        Entry(HttpRequest),                    // 35
        Entry(CompleteSpriteLoad),             // 36
        Entry(CleanupSpriteLoad),              // 37
        Entry(PrepareSpriteLoad),              // 38
        Entry(Timing_Time),                    // 39
        Entry(Sleep),                          // 40
        Entry(CreateLock),                     // 41
        Entry(DestroyLock),                    // 42
        Entry(EnterLock),                      // 43
        Entry(LeaveLock),                      // 44
        Entry(Extension_QueueMapEvent),        // 45
        Entry(Async_QueueMapEventWithBuffer),  // 46
        Entry(Extension_CreateMapWithPairs),   // 47
        Entry(DsMap_AddNumber),                // 48
        Entry(DsMap_AddString),                // 49
        Entry(DsMap_AddInt64),                 // 50
        Entry(BufferCopyOut),                  // 51
        Entry(BufferCopyIn),                   // 52
        Entry(Buffer_Create),                  // 53
        &s_reservedWord,                       // 54
        Async_NextIdAddress(),                 // 55
        Entry(DsList_Create),                  // 56
        Entry(DsMap_AddList),                  // 57
        Entry(DsList_AddMap),                  // 58
        Entry(DsMap_Clear),                    // 59
        Entry(DsList_Clear),                   // 60
        Entry(LoadSave_BundleFileExists),      // 61
        Entry(BundlePath),                     // 62
        Entry(LoadSave_SaveFileExists),        // 63
        Entry(SavePath),                       // 64
        Entry(Base64Encode),                   // 65
        Entry(DsList_AddInt64),                // 66
        Entry(AllowReadFolder),                // 67
        Entry(AllowReadFile),                  // 68
        Entry(AllowWriteFolder),               // 69
        Entry(AllowWriteFile),                 // 70
        Entry(ValueKindName),                  // 71
        Entry(DsMap_AddBool),                  // 72
        Entry(MapAddValue),                    // 73
        Entry(DsMap_Destroy),                  // 74
        Entry(CreateStruct),                   // 75
        Entry(StructAddBool),                  // 76
        Entry(StructAddReal),                  // 77
        Entry(StructAddInt),                   // 78
        Entry(StructAddValue),                 // 79
        Entry(StructAddString),                // 80
        Entry(ReadFolderCovers),               // 81
        Entry(WriteListAllows),                // 82
        Entry(AddReadEntry),                   // 83
        Entry(File_DirectoryExists),           // 84
        Entry(Buffer_Get),                     // 85
        Entry(BufferPosition),                 // 86
        Entry(BufferData),                     // 87
        Entry(SaveFolder),                     // 88
        Entry(StructAddInt),                   // 89
        Entry(StructAddInt64),                 // 90
        Entry(StructFindMember),               // 91
        Entry(StructMemberNames),              // 92
        Entry(StructArgument),                 // 93
        Entry(OptionValueByName),              // 94
        Entry(OptionTextByName),               // 95
        Entry(OptionNumberByName),             // 96
        Entry(HeaderExtensionFlag),            // 97
        Entry(ArrayLength),                    // 98
    };
    // Copies the addresses into the caller's structure, whose array must have room for
    // RUNNER_ENTRY_COUNT pointers; the local table ends with this call.
    memcpy(out->entries, entries, sizeof entries);
}
