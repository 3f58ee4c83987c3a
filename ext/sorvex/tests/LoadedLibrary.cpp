/*
 * Opens the built library at run time and looks up its three exports by name, and captures what
 * shell commands print about it. RTLD_NOW makes an unresolved symbol fail in the constructor
 * instead of at a later call. The function pointers hold only until the destructor's dlclose, so
 * they must not outlive the object.
 */
#include "LoadedLibrary.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace sorvex::test {

LoadedLibrary::LoadedLibrary()
{
    handle = dlopen(SORVEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error(dlerror());
    has = reinterpret_cast<double (*)()>(dlsym(handle, "clipboard_has_imgdata"));
    dump = reinterpret_cast<double (*)(const char*)>(dlsym(handle, "clipboard_dump_pngfile"));
    load = reinterpret_cast<double (*)(const char*)>(dlsym(handle, "clipboard_load_pngfile"));
    if (has == nullptr || dump == nullptr || load == nullptr)
        throw std::runtime_error("an export is missing");
}

LoadedLibrary::~LoadedLibrary() { dlclose(handle); }

// Only standard output is captured and the exit status is dropped; a failed popen gives an empty
// string.
std::string CommandOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 4096> buffer;
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    pclose(pipe);
    return out;
}

}  // namespace sorvex::test
