// show_debug_message and its _ext form, show_debug_overlay and debug_event.

#include "Files/Function/Function_Debug.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/GCThread.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_String.h"
#include "Files/Services/BuiltinLibraryServices.h"
#include "Files/Services/EngineFrameServices.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Services/ScriptCoreServices.h"
#include "Files/Value/TextBuilder.h"

bool g_ExtendedFeatures = false;
bool g_ExternalFunctionsOff = false;
bool g_RuntimeQuiet = false;
uint32_t g_DebugOverlayFlags = 0;

namespace {

// A text of exactly 1024 characters still goes out in one call; at 1025 the split starts, and the
// first piece is then 1023 characters long.
constexpr int WHOLE_MESSAGE_LIMIT = 1024;
constexpr int MESSAGE_PIECE = 1023;

// Both flags must agree: the extended features turn the copy on and the quiet flag overrules them.
// PrintText and F_Debug_Event share this test, so messages and commands reach the debugger log
// under the same condition.
bool CopiesToDebugger() { return g_ExtendedFeatures && !g_RuntimeQuiet; }

// A text over WHOLE_MESSAGE_LIMIT characters goes out in MESSAGE_PIECE-character pieces, the last of
// them (the rest, never more than a piece) with the line end.
void PrintText(const char* text)
{
    const size_t length = strlen(text);
    size_t printed = 0;
    if (length > static_cast<size_t>(WHOLE_MESSAGE_LIMIT)) {
        // Subtracting 1 before dividing keeps the rest from being empty, so the line end always
        // follows some text. With 2046 characters, 2045 / 1023 gives 1 full piece and a rest of
        // 1023; with 2047 it gives 2 full pieces and a rest of 1.
        const size_t pieces = (length - 1) / MESSAGE_PIECE;
        for (; printed < pieces * MESSAGE_PIECE; printed += MESSAGE_PIECE)
            OutputConsole->Output("%.*s", MESSAGE_PIECE, text + printed);
    }
    // For a short text printed is still 0, so this one call prints all of it. An empty text gives
    // a bare line end.
    OutputConsole->Output("%.*s\n", static_cast<int>(length - printed), text + printed);
    // The debugger log gets the text whole and without the added line end; the splitting applies
    // to the console alone.
    if (CopiesToDebugger())
        g_NetworkServices.debuggerLog(1, text);
}

// ---- debug_event ----

struct DebugCommand {
    const char* name;
    // How many leading characters of the name must match. The comparison is a case-sensitive
    // prefix test: with 6, "DumpMe" already selects DumpMemory, and characters after the compared
    // ones are ignored.
    size_t compared;
    void (*run)(WZObjectBase* result, bool silent);
};

void SetSwitch(InterpreterSwitch which, bool on) { g_ScriptCoreServices.setInterpreterSwitch(which, on); }

// Callback for MemoryManager_ReportStats. The userData pointer must be the result struct that the
// DumpMemory entry hands over together with this function, because the cast is unchecked.
void AddStat(void* userData, const char* key, int64_t value)
{
    static_cast<WZObjectBase*>(userData)->AddInt64(key, value, 7);
}

// The process's private bytes: the private pages of its mappings.
int64_t PrivateBytes()
{
    // Where the kernel does not offer this file the open fails and the caller gets -1, which
    // scripts then see as usedMem.
    FILE* file = fopen("/proc/self/smaps_rollup", "r");
    if (file == nullptr)
        return -1;
    int64_t total = 0;
    // Tells a true total of 0 from a file in which neither line was found, which answers -1.
    bool found = false;
    char line[256];
    while (fgets(line, sizeof line, file) != nullptr) {
        long long kilobytes = 0;
        // sscanf returns 1 only when the literal label matched and a number followed, so the other
        // lines of the file fall through. A line "Private_Dirty: 12 kB" adds 12 * 1024 = 12288
        // bytes.
        if (sscanf(line, "Private_Clean: %lld kB", &kilobytes) == 1
            || sscanf(line, "Private_Dirty: %lld kB", &kilobytes) == 1) {
            total += kilobytes * 1024;
            found = true;
        }
    }
    fclose(file);
    return found ? total : -1;
}

// F_Debug_Event runs the first entry that matches, so a new name must not share its compared
// characters with an earlier one. On and Off pairs need a length that reaches the letter where
// they differ: MultithreadGCOn and MultithreadGCOff part at the 15th. The gg_callback entry is
// recognised but does nothing.
const DebugCommand DEBUG_COMMANDS[] = {
    {"DumpMemory", 6, [](WZObjectBase* result, bool silent) { MemoryManager_ReportStats(AddStat, result, silent); }},
    {"CrashNow", 8, [](WZObjectBase*, bool) { g_EngineFrameServices.crash(); }},
    {"gg_callback", 11, [](WZObjectBase*, bool) {}},
    {"VMTraceOn", 9, [](WZObjectBase*, bool) { SetSwitch(InterpreterSwitch::Trace, true); }},
    {"VMTraceOff", 10, [](WZObjectBase*, bool) { SetSwitch(InterpreterSwitch::Trace, false); }},
    {"VMBadRefsIgnore", 15, [](WZObjectBase*, bool) { SetSwitch(InterpreterSwitch::BadReferencesIgnored, true); }},
    {"VMBadRefsCrash", 14, [](WZObjectBase*, bool) { SetSwitch(InterpreterSwitch::BadReferencesIgnored, false); }},
    {"MultithreadGCOn", 15, [](WZObjectBase*, bool) { GC_SetMultithreaded(true); }},
    {"MultithreadGCOff", 15, [](WZObjectBase*, bool) { GC_SetMultithreaded(false); }},
    {"OutputDebugOn", 13, [](WZObjectBase*, bool) { Console_Settings().systemDebugMirror = true; }},
    {"OutputDebugOff", 14, [](WZObjectBase*, bool) { Console_Settings().systemDebugMirror = false; }},
    {"BreakOnError", 12, [](WZObjectBase*, bool) { SetSwitch(InterpreterSwitch::BreakOnError, true); }},
    {"ResourceCounts", 14,
        [](WZObjectBase* result, bool silent) { g_BuiltinLibraryServices.resourceCounts(result, silent); }},
    {"GetUsedMem", 10, [](WZObjectBase* result, bool) { result->AddInt64("usedMem", PrivateBytes(), 7); }},
};

}  // namespace

void Debug_PrintValue(const RValue& value)
{
    if (value.Kind() == VALUE_STRING) {
        // A string value can carry a null text pointer; it prints as an empty line, since
        // PrintText calls strlen on what it gets.
        const char* text = RValue::GetText(&value);
        PrintText(text != nullptr ? text : "");
        return;
    }
    TextBuilder text;
    text.AppendValue(value);
    PrintText(text.Text());
}

void F_Debug_ShowMessage(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1)
        return;
    // Placeholders are filled only when a string comes first and at least one value follows.
    // Otherwise just the first argument is printed and the others are ignored.
    if (argc < 2 || args[0].Kind() != VALUE_STRING) {
        Debug_PrintValue(args[0]);
        return;
    }
    // The views own no characters, so the texts behind them have to stay alive until
    // String_FormatPlaceholders has returned.
    std::vector<std::string_view> values;
    for (int i = 1; i < argc; ++i)
        values.emplace_back(WZGS(args, i));
    PrintText(String_FormatPlaceholders(WZGS(args, 0), values).c_str());
}

void F_Debug_ShowMessageExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    std::string text;
    // When the formatting reports failure nothing is printed, not even a line end.
    if (String_FormatFromArray(args, "string_build_ext", &text))
        PrintText(text.c_str());
}

void F_Debug_ShowOverlay(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Only the one bit is set or cleared, so other overlay flags keep their state.
    if (WZGB(args, 0))
        g_DebugOverlayFlags |= DEBUG_OVERLAY_FPS;
    else
        g_DebugOverlayFlags &= ~DEBUG_OVERLAY_FPS;
}

// The result is a struct whatever the command is. Commands that report numbers add members to it;
// the switches and unknown commands leave it as Struct_Init made it.
void F_Debug_Event(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const char* command = argc > 0 ? WZGS(args, 0) : "";
    const bool silent = argc > 1 && WZGB(args, 1);
    // The command goes in as an argument of "%s", so percent signs in script text are not read as
    // format directives.
    MemoryManager_LogEvent("%s", command);
    // Whatever result held must be released before pObj is overwritten, or the reference to it
    // would be lost. Struct_Init receives the value and not the object, so the pointer and kind
    // are filled in first.
    result.FreeOwned();
    result.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    result.flags = 0;
    result.kind = VALUE_OBJECT;
    Struct_Init(&result);
    for (const DebugCommand& candidate : DEBUG_COMMANDS) {
        if (strncmp(command, candidate.name, candidate.compared) == 0) {
            candidate.run(result.pObj, silent);
            break;
        }
    }
    // Placed after the loop, so commands that matched no entry are logged too.
    if (CopiesToDebugger())
        g_NetworkServices.debuggerLog(1, command);
}
