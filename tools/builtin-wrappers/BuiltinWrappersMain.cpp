// vornalt-builtin-wrappers <header>: registers every built-in family into the registry, as start-up
// does, and writes the header of typed wrappers for what the registry then holds. The file is
// rewritten only when its text changes, so code that includes it rebuilds only then.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Files/Code/Function_Registry.h"
#include "Files/Run/Run_Startup.h"
#include "WrapperHeader.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornalt-builtin-wrappers <header>\n");
        return 2;
    }
    // The families' stage labels go to the loader console, which discards them here.
    Builtins_RegisterAll();
    std::vector<RegisteredBuiltin> builtins;
    for (int index = 0; index < Function_Count(); ++index) {
        const char* name = nullptr;
        int argumentCount = 0;
        Function_GetInfo(index, &name, nullptr, &argumentCount);
        builtins.push_back({name, argumentCount});
    }
    const std::string text = WrapperHeader(builtins);

    std::ifstream existing(argv[1], std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (existing && old == text)
        return 0;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "vornalt-builtin-wrappers: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
