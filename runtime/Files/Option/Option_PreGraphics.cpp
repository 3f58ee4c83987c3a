/*
 * Loads the first library of a list that exists in the program's folder and calls its
 * PreGraphicsInitialisation with the given argument. Options_RunPreGraphicsLibrary splits the list
 * at "|" and passes over entries that are empty, hold a path or are no regular file there. The
 * first one left decides the result through LoadAndCall, so a library that fails to load ends the
 * search.
 */
#include "Files/Option/Option_PreGraphics.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "Files/IO/Sandbox.h"
#include "Host/ExecutablePath.h"

namespace {

// The result is put directly before a file name, so it has to end in a slash:
// "/opt/vornalt/vornalt" gives "/opt/vornalt/". A path without a slash gives an empty folder,
// since npos + 1 is 0, and then no library is loaded.
std::string ProgramFolder()
{
    const std::string& configured = Sandbox_State().programFolder;
    if (!configured.empty())
        return configured;
    const std::string program = Process_ExecutablePath();
    if (program.empty())
        return {};
    return program.substr(0, program.rfind('/') + 1);
}

bool IsPlainFileName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// True when the name is a regular file right in the folder, not a link.
bool ExistsInFolder(const std::string& folder, const std::string& name)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. The type is then checked on the opened file itself.
    const int descriptor = Sandbox_OpenIn(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const bool exists = Sandbox_IsRegularFile(descriptor);
    if (descriptor >= 0)
        close(descriptor);
    return exists;
}

bool LoadAndCall(const std::string& path, const std::string& name, const char* argument)
{
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" could not be loaded: %s\n", name.c_str(), dlerror());
        return false;
    }
    using Initialise = void (*)(const char*);
    auto* initialise = reinterpret_cast<Initialise>(dlsym(library, "PreGraphicsInitialisation"));
    if (initialise == nullptr) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" has no PreGraphicsInitialisation\n", name.c_str());
        return false;
    }
    // The library stays loaded: what it set up may be used for the rest of the run.
    initialise(argument);
    return true;
}

}  // namespace

bool Options_RunPreGraphicsLibrary(const char* fileList, const char* argument)
{
    const std::string folder = ProgramFolder();
    const std::string_view list = fileList;
    size_t start = 0;
    // A missing "|" makes end the list's size, so start moves past it and the loop stops. For
    // "a|b" start runs 0, 2, 4.
    while (start <= list.size()) {
        const size_t end = std::min(list.find('|', start), list.size());
        const std::string name(list.substr(start, end - start));
        start = end + 1;
        if (name.empty())
            continue;
        if (!IsPlainFileName(name)) {
            fprintf(stderr, "PreGraphicsInitFile \"%s\" refused: only a library in the program's folder may be named\n",
                name.c_str());
            continue;
        }
        if (!folder.empty() && ExistsInFolder(folder, name))
            return LoadAndCall(folder + name, name, argument);
    }
    fprintf(stderr, "Failed to initialized extension, tried files: %s.\n", fileList);
    return false;
}
