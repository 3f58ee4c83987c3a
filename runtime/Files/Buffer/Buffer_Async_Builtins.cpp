#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/Error.h"

// The asynchronous save and load built-ins and the open group they fill. Outside a group every call
// is a request of its own in the group "default"; inside one the entries wait for the group's end.

namespace {

struct PendingGroup {
    std::optional<std::string> name;  // the open group
    BufferAsyncEntry* saves = nullptr;
    BufferAsyncEntry* loads = nullptr;
};

PendingGroup s_group;

void Append(BufferAsyncEntry** list, BufferAsyncEntry* entry)
{
    while (*list)
        list = &(*list)->next;
    *list = entry;
}

// Inside a group the entry waits in its list; outside it is submitted at once. The result is the
// request id, or -1 while the entry waits.
int Queue(bool save, BufferAsyncEntry* entry)
{
    if (s_group.name) {
        Append(save ? &s_group.saves : &s_group.loads, entry);
        return -1;
    }
    return BufferAsync_Submit(save, entry, "default", false);
}

bool RaiseIfMixing(const BufferAsyncEntry* otherDirection)
{
    if (!otherDirection)
        return false;
    Error_Raise("mixing async save and loads in the same group");
    return true;
}

bool IsGroupNameCharacter(char character) { return !std::strchr(" \t\r\n\\/", character); }

// Options for platforms with their own save dialogs and slots: accepted and answered, used by
// nothing in this system. "temprloc" is the one that acts.
struct GroupOption {
    const char* name;
    int result;
};

constexpr GroupOption GROUP_OPTIONS[] = {
    {"subtitle", 1},
    {"slottitle", 1},
    {"ps4_titleid", 1},
    {"ps4_fingerprint", 1},
    {"ps5_titleid", 1},
    {"ps5_fingerprint", 1},
    {"showdialog", 1},
    {"ps5_nospace_dialog", 0},
    {"ps5_retrysavewhennospace", 0},
    {"savepadindex", 0},
    {"saveslotsize", 0},
    {"vita_outofspace_msg", 0},
    {"accountindex", 0},
    {"ps_create_backup", 0},
};

// A script may widen the write list only by a folder it can already write to: one inside the save
// area. Anything else would lift the sandbox for every later save and load.
void GrantTemporaryFolder(const char* folder)
{
    if (!Sandbox_IsInSaveArea(Sandbox_FullPath(folder))) {
        DebugConsole->Output("temprloc \"%s\" refused: only a folder inside the save area may be named\n", folder);
        return;
    }
    AllowedPaths_Add(&Sandbox_State().writeList, folder, true);
}

}  // namespace

void F_BUFFER_Save_Async(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (RaiseIfMixing(s_group.loads))
        return;
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (!buffer)
        return;
    const char* fileName = WZGS(args, 1);
    const int used = buffer->usedSize;
    const int offset = std::clamp(WZGI32(args, 2), 0, used);
    int count = WZGI32(args, 3);
    if (count < 0 || count > used - offset)
        count = used - offset;
    result = Queue(true, BufferAsync_NewEntry(WZGI32(args, 0), fileName, buffer->data + offset, count, offset));
}

void F_BUFFER_Load_Async(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1;
    if (RaiseIfMixing(s_group.saves))
        return;
    IBuffer* buffer = BufferBuiltin_Argument(args, 0);
    if (!buffer)
        return;
    const char* fileName = WZGS(args, 1);
    const int offset = WZGI32(args, 2);
    const int count = WZGI32(args, 3);
    ++buffer->useCount;
    result = Queue(false, BufferAsync_NewEntry(WZGI32(args, 0), fileName, nullptr, count, offset));
}

void F_BUFFER_Async_Group_Begin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (s_group.name) {
        Error_Raise("only one buffer group at a time");
        return;
    }
    const char* name = WZGS(args, 0);
    if (!std::all_of(name, name + std::strlen(name), IsGroupNameCharacter)) {
        Error_Raise("Group name should not contain whitespace or slash characters.");
        return;
    }
    s_group.name = name;
}

void F_BUFFER_Async_Group_End(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1;
    if (!s_group.name) {
        Error_Raise("no matching buffer_group_begin");
        return;
    }
    if (!s_group.loads && !s_group.saves) {
        Error_Raise("no content in group to save");
        return;
    }
    // The group is closed before submitting, so a refused submission does not leave it open.
    const bool save = !s_group.loads;
    BufferAsyncEntry* entries = save ? s_group.saves : s_group.loads;
    const std::string name = *s_group.name;
    s_group = PendingGroup{};
    result = BufferAsync_Submit(save, entries, name.c_str(), true);
}

void F_BUFFER_Async_Group_Option(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0;
    const char* option = WZGS(args, 0);
    if (std::strcmp(option, "temprloc") == 0) {
        GrantTemporaryFolder(WZGS(args, 1));
        return;
    }
    for (const GroupOption& known : GROUP_OPTIONS) {
        if (std::strcmp(option, known.name) == 0) {
            result = known.result;
            return;
        }
    }
    DebugConsole->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option);
}
