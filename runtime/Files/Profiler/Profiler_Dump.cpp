/*
 * Turns the profiler's tree into a text table and writes it to the dump file. Profiler_Report
 * merges the nodes by key, sorts them, resolves their names and prints figures per frame and per
 * call. It only reads g_Profiler, so successive dumps cover a growing span until something else
 * resets the totals. Profiler_DumpAtExit has to run before Profiler_Free, which wipes the mode and
 * file name it tests.
 */
#include "Files/Profiler/Profiler_Dump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Sandbox.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Script/Code.h"
#include "Files/Support/Support_Various.h"
#include "Files/VM/VM_CodeSource.h"

namespace {

constexpr int PLATFORM_COUNT = 19;
// Indexed by osType, so the order matters: 0 prints Win32, and a value outside the table prints a
// question mark.
const char* const PLATFORM_NAMES[PLATFORM_COUNT] = {"Win32", "MacOSX", "PSP", "iOS", "Android", "Symbian", "Linux",
    "WindowsPhone", "Tizen", "Windows8Native", "WiiU", "3DS", "PSVita", "BB10", "PS4", "XboxOne", "PS3", "Xbox360",
    "Windows UWP"};
constexpr float MILLISECONDS_PER_MICROSECOND = 0.001f;

struct DumpEntry {
    uint32_t key;
    uint64_t calls;
    uint64_t time;
};

// The attribute lets the compiler check the arguments against the format string.
void PrintLine(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintLine(std::string& out, const char* format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    // Keeps at most 1022 characters plus the terminator; a longer line is cut but still gets its
    // newline.
    vsnprintf(line, 1023, format, arguments);
    va_end(arguments);
    out += line;
    out += '\n';
}

// Sums the nodes that share a key, whatever path led to them. Node times include their children,
// so the entries overlap: a marker of 25 ms around a code unit of 25 ms yields two entries of 25
// ms, and the column does not add up to the frame total.
std::vector<DumpEntry> MergedEntries()
{
    std::vector<DumpEntry> entries;
    // Starts at 1 to leave out the root, which stands for no measured code.
    for (size_t i = 1; i < g_Profiler.nodes.size(); ++i) {
        const ProfileNode& node = g_Profiler.nodes[i];
        const auto same = std::find_if(
            entries.begin(), entries.end(), [&](const DumpEntry& entry) { return entry.key == node.key; });
        if (same != entries.end()) {
            same->calls += node.calls;
            same->time += node.time;
        } else {
            entries.push_back({node.key, node.calls, node.time});
        }
    }
    // Entries with equal times come out in no particular order, as std::sort is not stable.
    std::sort(entries.begin(), entries.end(), [](const DumpEntry& a, const DumpEntry& b) { return a.time > b.time; });
    return entries;
}

// A listed unit's name, else the name the game data gives the index: a unit that ran as one of its own
// (the game-end code's) is gone from the list by the time of the report.
const char* CodeName(int id)
{
    for (CCode* code = g_pFirstCode; code != nullptr; code = code->next) {
        if (code->index == id && code->name != nullptr)
            return code->name;
    }
    if (const CompiledFunctionEntry* entry = CompiledLink_FunctionAt(id); entry != nullptr && entry->name != nullptr)
        return entry->name;
    if (const VMCodeRecord* record = VM_CodeRecord(id); record != nullptr && record->name != nullptr)
        return record->name;
    return "<?>";
}

// Splits the key into its top four bits (kind) and low 28 bits (id): 0x60000004 is kind 6, id 4,
// and gives "[HandleStep]". Unknown kinds and ids without a name share the "<?>" text but remain
// separate entries.
std::string EntryName(uint32_t key)
{
    const int kind = static_cast<int>(key >> 28);
    const int id = static_cast<int>(key & 0x0FFFFFFFu);
    if (kind == PROFILE_MARKER && id < PROFILER_MARKER_COUNT)
        return std::string("[") + PROFILER_MARKER_NAMES[id] + "]";
    if (kind == PROFILE_CODE)
        return CodeName(id);
    const char* name = nullptr;
    if (kind == PROFILE_BUILTIN && Function_GetInfo(id, &name, nullptr, nullptr) && name != nullptr)
        return name;
    return "<?>";
}

// Totals are divided in double precision and rounded to single precision before the division by
// the frame count, as the report has always printed them.
float PerFrame(uint64_t total, int frames) { return static_cast<float>(static_cast<float>(total / 1000.0) / frames); }

}  // namespace

std::string Profiler_Report(const char* gamePath, int osType)
{
    std::string out;
    const int frames = g_Profiler.frames;
    // The format's own newline and the one PrintLine adds leave a blank line below the title.
    PrintLine(out, "%s (%s)\n", gamePath, osType >= 0 && osType < PLATFORM_COUNT ? PLATFORM_NAMES[osType] : "?");
    PrintLine(out, "%-30s %d", "Frame Count:", frames);
    PrintLine(out, "%-30s %d", "Frame total ms:", static_cast<int>(static_cast<float>(g_Profiler.frameTotal / 1000.0)));
    PrintLine(out, "%-30s %.2f", "Average frame time(ms):", static_cast<double>(PerFrame(g_Profiler.frameTotal, frames)));
    PrintLine(out, "%-30s %.2f", "Average step time(ms):", static_cast<double>(PerFrame(g_Profiler.stepTotal, frames)));
    PrintLine(out, "%s", "");
    PrintLine(out, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const DumpEntry& entry : MergedEntries()) {
        // Times are in microseconds: 25000 over 100 frames is 250 a frame, printed as 0.250. With
        // 50 calls the next figure is 0.500 ms a call, and the last 0.500 calls a frame.
        const auto perFrame = static_cast<float>(static_cast<double>(entry.time) / frames * MILLISECONDS_PER_MICROSECOND);
        const auto perCall = static_cast<float>(
            static_cast<double>(entry.time) / static_cast<double>(entry.calls) * MILLISECONDS_PER_MICROSECOND);
        const auto callsPerFrame = static_cast<float>(static_cast<double>(entry.calls) / frames);
        PrintLine(out, "%-50s %-12.3f %-12.3f %.3f", EntryName(entry.key).c_str(), static_cast<double>(perFrame),
            static_cast<double>(perCall), static_cast<double>(callsPerFrame));
    }
    return out;
}

void Profiler_Dump()
{
    DebugConsole->Output("Dumping profile data to %s\n", g_Profiler.dumpFile.c_str());
    // Mode "w" empties an existing file, so it holds just the latest report.
    FILE* file = LoadSave_OpenFile(g_Profiler.dumpFile.c_str(), "w");
    if (file == nullptr) {
        DebugConsole->Output("...FAILED to open file\n");
        return;
    }
    const std::string report = Profiler_Report(GameData_State().gameFilePath.c_str(), 0);
    std::fwrite(report.data(), 1, report.size(), file);
    std::fclose(file);
}

void Profiler_DumpAtExit()
{
    if (g_Profiler.initialised && g_Profiler.dumpMode && !g_Profiler.dumpFile.empty())
        Profiler_Dump();
}

std::string Profiler_ResolveDumpFile(const char* name)
{
    char* directory = Filename_GetDirectory(name, false);
    const bool bare = directory == nullptr || directory[0] == '\0';
    // The directory string is the caller's to free, so bare is worked out first and the pointer is
    // not used again.
    MemoryManager_Free(directory);
    if (!bare)
        return name;
    char path[1024];
    LoadSave_SavePath(path, sizeof path, name);
    return path;
}
