/*
 * Resolves library names to files in the program folder, explains why a file cannot be loaded, and
 * finds procedures in an open library. The path functions build on each other: the folder comes
 * first, then a plain name is joined to it, then the file is opened through the sandbox to see
 * that it is a regular one. The diagnosis goes from the file's existence and size to its ELF
 * header, and its first finding is the answer. The procedure search works on a handle that the
 * caller has already opened.
 */
#include "Files/Extension/Extension_Library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Host/ExecutablePath.h"

namespace {

// The size of a 64-bit ELF header. The fields read below lie in its first 20 bytes.
constexpr int ELF_HEADER_SIZE = 64;
// The class and the byte order are single bytes and can be read before the byte order is known.
// The machine at offset 18 takes two bytes in the file's own order.
constexpr int ELF_CLASS_OFFSET = 4;
constexpr int ELF_DATA_OFFSET = 5;
constexpr int ELF_MACHINE_OFFSET = 18;
constexpr uint8_t ELF_CLASS_64 = 2;
constexpr uint8_t ELF_DATA_BIG_ENDIAN = 2;
constexpr uint32_t ELF_MAGIC = 0x464c457f;  // 7F 'E' 'L' 'F' read little-endian

struct MachineName {
    int machine;
    const char* name;
    bool common;  // a machine that libraries are often built for: the mismatch is certain
};

constexpr MachineName MACHINE_NAMES[] = {
    {0, "NONE", false},
    {2, "SPARC", false},
    {3, "x86/I386", true},
    {8, "MIPS", false},
    {20, "POWERPC", false},
    {21, "POWERPC64", false},
    {22, "S390", false},
    {40, "ARM", true},
    {43, "SPARCV9", false},
    {50, "IA64", false},
    {62, "x64/AMD64", true},
    {183, "ARM64", true},
    {243, "RISCV", false},
    {258, "LOONGARCH", false},
};

const MachineName* FindMachine(int machine)
{
    for (const MachineName& entry : MACHINE_NAMES) {
        if (entry.machine == machine)
            return &entry;
    }
    return nullptr;
}

// Refusing both kinds of slash and the two dot names keeps folder + name directly inside the
// folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Guesses from the first four bytes what the file is instead, so the caller must have read at
// least four. The text starts with a space because it is appended to a sentence.
std::string Hint(const uint8_t* start)
{
    if (start[0] == 'M' && start[1] == 'Z')
        return " Looks like a Windows binary (DLL).";
    static constexpr uint8_t MAC_MAGICS[][4]
        = {{0xCE, 0xFA, 0xED, 0xFE}, {0xCF, 0xFA, 0xED, 0xFE}, {0xCA, 0xFE, 0xBA, 0xBE}};
    for (const auto& magic : MAC_MAGICS) {
        if (memcmp(start, magic, 4) == 0)
            return " Looks like a Mac binary (DyLib).";
    }
    return "";
}

std::string Format(const char* format, auto... values)
{
    char text[256];
    snprintf(text, sizeof text, format, values...);
    return text;
}

// The header's findings, once the file is open and large enough.
std::string DiagnoseHeader(const uint8_t* header)
{
    // Shifting the bytes together gives the same number on a host of either byte order.
    const uint32_t magic = static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8
        | static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
    if (magic != ELF_MAGIC)
        return Format("The file is not a valid shared library (expected a 0x%08x signature, got 0x%08x).", ELF_MAGIC,
                   magic)
            + Hint(header);
    const bool bigEndian = header[ELF_DATA_OFFSET] == ELF_DATA_BIG_ENDIAN;
    const uint8_t* field = header + ELF_MACHINE_OFFSET;
    // A little-endian file with the bytes 3E 00 gives 0 << 8 | 62 = 62; a big-endian one with 00
    // 15 gives 21.
    const int machine = bigEndian ? (field[0] << 8 | field[1]) : (field[1] << 8 | field[0]);
    const int bits = header[ELF_CLASS_OFFSET] == ELF_CLASS_64 ? 64 : 32;
    if (machine == LIBRARY_PROGRAM_MACHINE && bits == 64)
        return "";
    // The machine matches, so only the class can differ here.
    if (machine == LIBRARY_PROGRAM_MACHINE)
        return "The file is a 32-bit library, the game is 64-bit.";
    const MachineName* known = FindMachine(machine);
    // Machine 183 is marked common and gives "Machine type mismatch - library is type 183 (ARM64),
    // game is type 62 (x64/AMD64)." A machine not in the table gives the "Possible" wording and
    // the name "Unknown".
    return Format("%s mismatch - library is type %d (%s), game is type %d (%s).",
        known != nullptr && known->common ? "Machine type" : "Possible machine type", machine, DLL_MachineName(machine),
        LIBRARY_PROGRAM_MACHINE, DLL_MachineName(LIBRARY_PROGRAM_MACHINE));
}

}  // namespace

std::string Library_ProgramFolder()
{
    const std::string& configured = Sandbox_State().programFolder;
    // A configured folder is returned unchanged, so it must already end in '/': the file name is
    // appended directly to it.
    if (!configured.empty())
        return configured;
    const std::string program = Process_ExecutablePath();
    if (program.empty())
        return {};
    // "/opt/game/run" gives "/opt/game/". Without a slash, npos + 1 wraps to 0 and the result is
    // empty, which callers take as an unknown folder.
    return program.substr(0, program.rfind('/') + 1);
}

std::string Library_PathInProgramFolder(const char* name)
{
    const std::string folder = Library_ProgramFolder();
    if (name == nullptr || folder.empty())
        return {};
    std::string rest = name;
    // With the folder "/g/", "/g/a.so" becomes "a.so" and passes, while "/g/sub/a.so" becomes
    // "sub/a.so" and is refused for its slash.
    if (rest.compare(0, folder.size(), folder) == 0)
        rest.erase(0, folder.size());
    return IsPlainFileName(rest) ? folder + rest : std::string{};
}

bool Library_ExistsInProgramFolder(const char* name)
{
    const std::string path = Library_PathInProgramFolder(name);
    if (path.empty())
        return false;
    const size_t cut = path.rfind('/') + 1;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int descriptor = Sandbox_OpenIn(path.substr(0, cut), path.substr(cut), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const bool exists = Sandbox_IsRegularFile(descriptor);
    if (descriptor >= 0)
        close(descriptor);
    return exists;
}

const char* DLL_MachineName(int machine)
{
    const MachineName* entry = FindMachine(machine);
    return entry != nullptr ? entry->name : "Unknown";
}

std::string DLL_Diagnose(const char* path)
{
    struct stat status { };
    if (path == nullptr || stat(path, &status) != 0)
        return "File doesn't exist.";
    if (S_ISDIR(status.st_mode))
        return "Path points to a directory, not a file.";
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return "Couldn't open the file for inspection.";
    std::string finding;
    uint8_t header[ELF_HEADER_SIZE] = {};
    // Asks again through the descriptor, because the path may name another file by now; the size
    // tested below is that of the opened file. Exactly 64 bytes is still too small, since nothing
    // would follow the header.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        finding = "Couldn't open the file for inspection.";
    else if (status.st_size == 0)
        finding = "The file is empty.";
    else if (status.st_size <= ELF_HEADER_SIZE)
        finding = "The file is too small to be a valid DLL.";
    else if (pread(descriptor, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
        finding = "Couldn't check the ELF signature for the file.";
    else
        finding = DiagnoseHeader(header);
    // The branches above only set the finding, so this one close serves them all.
    close(descriptor);
    return finding;
}

// For "foo" the result is "_Z3fooR6RValueP9CInstanceS2_iPS_"; the 3 is the length of the name.
std::string Library_BuiltinSymbol(const char* name)
{
    // void name(RValue&, CInstance*, CInstance*, int, RValue*): the second CInstance* and the
    // RValue* reuse the names already given (substitutions S2_ and S_).
    return "_Z" + std::to_string(strlen(name)) + name + "R6RValueP9CInstanceS2_iPS_";
}

// nameForm is written only when a procedure is found; after a miss it keeps the caller's value.
void* DLL_FindProc(void* library, const char* path, const char* name, int* nameForm, int argc, const int* kinds)
{
    if (void* found = dlsym(library, name)) {
        *nameForm = NAME_FORM_PLAIN;
        return found;
    }
    // Kind 1 counts 4 bytes and any other kind 8, so the kinds {1, 2} give "_name@12". Null kinds
    // give "@0" whatever argc is.
    int bytes = 0;
    for (int i = 0; kinds != nullptr && i < argc; ++i)
        bytes += kinds[i] == 1 ? 4 : 8;
    char decorated[512];
    snprintf(decorated, sizeof decorated, "_%s@%d", name, bytes);
    if (void* found = dlsym(library, decorated)) {
        *nameForm = NAME_FORM_DECORATED;
        return found;
    }
    if (void* found = dlsym(library, Library_BuiltinSymbol(name).c_str())) {
        *nameForm = NAME_FORM_BUILTIN;
        return found;
    }
    // Without kinds the caller is only probing, and a miss stays silent.
    if (kinds == nullptr)
        return nullptr;
    std::string list;
    for (int i = 0; i < argc; ++i)
        list += (i == 0 ? "" : ", ") + std::to_string(kinds[i]);
    OutputConsole->Output(
        "Could not find function \"%s\" in \"%s\" with argument types [%s].\n", name, path, list.c_str());
    return nullptr;
}
