/*
 * Resolves a caller's table of functions from a library opened by bare name, stopping at the first
 * failure with its message in *error.
 */
#include "Host/SystemLibrary.h"

#include <dlfcn.h>

#include <cstring>

bool SystemLibrary_Open(const char* soname, std::initializer_list<SystemLibrarySymbol> symbols, std::string* error)
{
    // A name with a slash would be opened as a path, outside the loader's search.
    if (std::strchr(soname, '/') != nullptr) {
        *error = std::string("the library name ") + soname + " is a path";
        return false;
    }
    // RTLD_NOW reports unresolved functions here rather than at a later call.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        *error = std::string(soname) + " could not be loaded (" + (reason ? reason : "not found")
            + "); install it with the system's package manager";
        return false;
    }
    for (const SystemLibrarySymbol& symbol : symbols) {
        void* address = dlsym(library, symbol.name);
        if (address == nullptr) {
            *error = std::string(soname) + " has no function " + symbol.name;
            dlclose(library);
            return false;
        }
        *symbol.pointer = address;
    }
    // The handle is not closed on success: the stored pointers stay valid only while the library
    // is loaded.
    return true;
}
