#include "Files/Option/Option_PreGraphics.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "Files/IO/Sandbox.h"
#include "Host/ExecutablePath.h"

namespace {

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

bool IsPlainFileName(const char* name)
{
    return name[0] != 0 && strpbrk(name, "/\\") == nullptr && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

}  // namespace

bool Options_RunPreGraphicsLibrary(const char* fileName, const char* argument)
{
    if (!IsPlainFileName(fileName)) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" refused: only a library in the program's folder may be named\n",
            fileName);
        return false;
    }
    const std::string folder = ProgramFolder();
    const std::string path = folder + fileName;
    struct stat status { };
    if (folder.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" not found in the program's folder\n", fileName);
        return false;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" could not be loaded: %s\n", fileName, dlerror());
        return false;
    }
    using Initialise = void (*)(const char*);
    auto* initialise = reinterpret_cast<Initialise>(dlsym(library, "PreGraphicsInitialisation"));
    if (initialise == nullptr) {
        fprintf(stderr, "PreGraphicsInitFile \"%s\" has no PreGraphicsInitialisation\n", fileName);
        return false;
    }
    // The library stays loaded: what it set up may be used for the rest of the run.
    initialise(argument);
    return true;
}
