// The built libsorvex.so opened the way the editor's binding opens it, with its three exports.
#pragma once

#include <string>

namespace sorvex::test {

struct LoadedLibrary {
    LoadedLibrary();
    ~LoadedLibrary();
    void* handle = nullptr;
    double (*has)() = nullptr;
    double (*dump)(const char*) = nullptr;
    double (*load)(const char*) = nullptr;
};

// The text a command prints, for nm and readelf.
std::string CommandOutput(const std::string& command);

}  // namespace sorvex::test
